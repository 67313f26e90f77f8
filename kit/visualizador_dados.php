<?php
// Viewing stamp of the record a form shows (USERVISUALIZADOR, DATAVISUALIZADOR,
// IP3, VERSAO3), from the page's $nometab, $chaveprimaria and $atitude.
require_once __DIR__ . '/global.php';
require_once __DIR__ . '/lib/core/session.php';

if (kit_pdo() !== null && (int) ($atitude ?? 0) !== 0 && !empty($_SESSION['IDUSUARIO'])
    && kit_identificador_valido($nometab ?? null) && kit_identificador_valido($chaveprimaria ?? 'ID')) {
    try {
        $kitVisto = kit_pdo()->prepare('UPDATE ' . $nometab . ' SET USERVISUALIZADOR = ?, DATAVISUALIZADOR = CURRENT_TIMESTAMP, IP3 = ?, VERSAO3 = ? WHERE '
            . ($chaveprimaria ?? 'ID') . ' = ?');
        $kitVisto->execute([(int) $_SESSION['IDUSUARIO'], kit_ip_cliente(), $_SESSION['VERSAO'] ?? VERSAO_SITE, (int) $atitude]);
    } catch (PDOException $e) {
        error_log('Registro de visualização falhou: ' . $e->getMessage());
    }
    unset($kitVisto);
}
