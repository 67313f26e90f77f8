<?php
// Chart reports drawn in the browser by Chart.js (served by the site from
// /assets/chartjs, never from a CDN), with the values also printed as a legend
// table, so a printed page carries the numbers too.
require_once __DIR__ . '/format.php';

const KIT_CORES = ['#0d6efd', '#dc3545', '#198754', '#ffc107', '#6f42c1', '#fd7e14', '#20c997', '#d63384', '#0dcaf0', '#6c757d'];
const KIT_SCRIPT_CHARTJS = '/assets/chartjs/chart.min.js';

// [[label, value], ...] from the first of the three row sets that has rows.
function kit_pontos_grafico(array $fontes, string $rotulo, string $valor): array
{
    foreach ($fontes as $fonte) {
        $linhas = kit_linhas($fonte);
        if ($linhas === []) {
            continue;
        }
        $pontos = [];
        foreach ($linhas as $linha) {
            [, $texto] = kit_coluna_da_linha($linha, $rotulo);
            [, $numero] = kit_coluna_da_linha($linha, $valor);
            $pontos[] = [kit_texto($texto), kit_numero($numero) ?? 0.0];
        }
        return $pontos;
    }
    return [];
}

// The canvas a chart draws on: the page writes "cvs" for pies (800 x 300) and
// bars (950 x 250); a line chart brings its own.
function kit_grafico(string $tipo, $tabela, $tabela2, $tabela3, $rotulo, $valor): string
{
    $pontos = kit_pontos_grafico([$tabela, $tabela2, $tabela3], kit_texto($rotulo), kit_texto($valor));
    if ($pontos === []) {
        return '<div class="alert alert-warning kit-grafico">Nenhum dado para o gráfico.</div>';
    }
    $tela = 'cvs';
    $html = '<figure class="kit-grafico kit-grafico-' . $tipo . ' text-center">';
    if ($tipo === 'linha') {
        $tela = 'cvs-linha';
        $html .= '<div class="kit-grafico-area"><canvas id="cvs-linha" width="950" height="250">[No canvas support]</canvas></div>';
    }
    $configuracao = kit_configuracao_grafico($tipo, $pontos, kit_texto($valor));
    $json = json_encode($configuracao, JSON_HEX_TAG | JSON_HEX_AMP | JSON_HEX_APOS | JSON_HEX_QUOT | JSON_INVALID_UTF8_SUBSTITUTE);
    $html .= '<script type="application/json" class="kit-grafico-dados" data-canvas="' . $tela . '">' . $json . '</script>';
    $html .= '<script>(function () { var s = document.currentScript.previousElementSibling;'
        . ' var c = document.getElementById(s.getAttribute("data-canvas"));'
        . ' if (!c || typeof Chart === "undefined") { return; }'
        . ' var g = new Chart(c.getContext("2d"), JSON.parse(s.textContent));'
        . ' window.addEventListener("beforeprint", function () { g.resize(); }); })();</script>';
    return $html . kit_legenda_grafico($pontos, $tipo === 'pizza') . '</figure>';
}

function kit_configuracao_grafico(string $tipo, array $pontos, string $serie): array
{
    $rotulos = array_map(static function ($p) {
        return $p[0];
    }, $pontos);
    $valores = array_map(static function ($p) {
        return $p[1];
    }, $pontos);
    $cores = [];
    foreach ($pontos as $i => $p) {
        $cores[] = KIT_CORES[$i % count(KIT_CORES)];
    }
    $conjunto = ['label' => $serie, 'data' => $valores];
    if ($tipo === 'linha') {
        $conjunto += ['borderColor' => KIT_CORES[0], 'backgroundColor' => KIT_CORES[0], 'tension' => 0.2, 'fill' => false];
    } else {
        $conjunto += ['backgroundColor' => $cores];
    }
    return [
        'type' => ['pizza' => 'pie', 'barras' => 'bar', 'linha' => 'line'][$tipo] ?? 'bar',
        'data' => ['labels' => $rotulos, 'datasets' => [$conjunto]],
        // No animation and a fixed size, so that the printed page shows the finished chart.
        'options' => ['animation' => false, 'responsive' => false, 'plugins' => ['legend' => ['display' => $tipo === 'pizza']]],
    ];
}

function kit_legenda_grafico(array $pontos, bool $percentual): string
{
    $total = array_sum(array_map(static function ($p) {
        return $p[1];
    }, $pontos));
    $html = '<figcaption><table class="table table-sm w-auto mx-auto kit-legenda"><tbody>';
    foreach ($pontos as $i => [$texto, $numero]) {
        $html .= '<tr><td><span style="display:inline-block;width:12px;height:12px;background:' . KIT_CORES[$i % count(KIT_CORES)] . '"></span></td>'
            . '<td class="text-start">' . kit_h($texto) . '</td><td class="text-end">' . kit_formata_numero($numero, 2) . '</td>'
            . ($percentual && $total > 0 ? '<td class="text-end">' . kit_formata_numero($numero / $total * 100, 1) . '%</td>' : '') . '</tr>';
    }
    return $html . '</tbody></table></figcaption>';
}
