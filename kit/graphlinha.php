<?php
// Chart report drawing: grafico(rows, rows2, rows3, label column, value column).
require_once __DIR__ . '/lib/core/charts.php';

if (!function_exists('grafico')) {
    function grafico($tabela, $tabela2, $tabela3, $rotulo, $valor): string
    {
        return kit_grafico('linha', $tabela, $tabela2, $tabela3, $rotulo, $valor);
    }
}
