<?php
// Letterhead of the reports and record sheets: the signed-in user's company.
require_once __DIR__ . '/lib/core/format.php';
require_once __DIR__ . '/lib/core/session.php';

kit_iniciar_sessao();
$kitEmpresa = [];
if (kit_pdo() !== null && !empty($_SESSION['IDEMPRESA'])) {
    try {
        $kitConsulta = kit_pdo()->prepare('SELECT * FROM EMPRESAS WHERE ID = ?');
        $kitConsulta->execute([(int) $_SESSION['IDEMPRESA']]);
        $kitEmpresa = $kitConsulta->fetch(PDO::FETCH_ASSOC) ?: [];
        $kitConsulta->closeCursor();
    } catch (PDOException $e) {
        error_log('Empresa do cabeçalho indisponível: ' . $e->getMessage());
    }
}
$kitCampoEmpresa = static function (string $coluna) use ($kitEmpresa) {
    [, $valor] = kit_coluna_da_linha($kitEmpresa, $coluna);
    return kit_texto($valor);
};
$kitEndereco = trim(implode(', ', array_filter([$kitCampoEmpresa('ENDERECO'), $kitCampoEmpresa('NUMERO'), $kitCampoEmpresa('BAIRRO')])));
$kitCidade = trim(implode(' - ', array_filter([$kitCampoEmpresa('CIDADE'), $kitCampoEmpresa('UF')])));
?>
<div class="kit-cabecalho-relatorio d-flex align-items-center gap-3 border-bottom pb-2 mb-2">
    <img src="/imagens/logo.png" width="64" height="64" alt="">
    <div class="flex-grow-1">
        <div class="fw-bold fs-5"><?= kit_h($kitCampoEmpresa('NOME')) ?></div>
<?php if ($kitCampoEmpresa('CNPJ') !== '') { ?>
        <div class="small">CNPJ: <?= formatarCnpj($kitCampoEmpresa('CNPJ')) ?></div>
<?php } ?>
<?php if ($kitEndereco !== '' || $kitCidade !== '') { ?>
        <div class="small"><?= kit_h(trim($kitEndereco . ($kitCidade === '' ? '' : ' — ' . $kitCidade), ' —')) ?></div>
<?php } ?>
    </div>
    <div class="small text-end text-muted">Emitido em <?= date('d/m/Y H:i') ?><br><?= kit_h($_SESSION['NOMEUSUARIO'] ?? '') ?></div>
</div>
<?php
unset($kitEmpresa, $kitConsulta, $kitCampoEmpresa, $kitEndereco, $kitCidade);
