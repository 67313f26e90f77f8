<?php
// Audit stamps of one record: auditoria.php?id=N&tabela=T&chaveprimaria=K&titulo=...
// The key column is the one the site's allow-list gives for the table.
require_once __DIR__ . '/global.php';
require_once __DIR__ . '/lib/core/session.php';
require_once __DIR__ . '/lib/core/records.php';

$usuario = kit_exigir_sessao();
try {
    $pdo = kit_conectar();
    $alvo = kit_alvo_requisicao($_GET['tabela'] ?? null);
    $chave = kit_registro_requisicao($_GET['id'] ?? null, $alvo);
    $id = implode('-', $chave);
    $chavePedida = kit_texto($_GET['chaveprimaria'] ?? '');
    if ($chavePedida !== '' && strcasecmp(str_replace(' ', '', $chavePedida), $alvo['chave']) !== 0) {
        throw new KitRecusa('Chave primária inválida para esta tabela.', 400);
    }
    kit_exigir_direito($pdo, $usuario, $alvo, ['VER', 'ALTERAR'], 'Você não tem permissão para consultar registros desta tabela.');
    $grupos = kit_auditoria_registro($pdo, $alvo, $chave);
    $eventos = kit_eventos_auditoria($pdo, $alvo, $chave);
    if ($grupos === null && $eventos === []) {
        throw new KitRecusa('Registro não encontrado.', 404);
    }
} catch (KitRecusa $recusa) {
    kit_recusar($recusa);
} catch (PDOException $e) {
    error_log('Auditoria falhou: ' . $e->getMessage());
    kit_recusar(new KitRecusa(handleFirebirdException($e), 500));
}
$titulo = kit_texto($_GET['titulo'] ?? '');
kit_pagina_inicio('Auditoria');
?>
<h1 class="h4 kit-auditoria-titulo">Auditoria<?= $titulo === '' ? '' : ' - ' . kit_h($titulo) ?></h1>
<p class="text-muted">Tabela <?= kit_h($alvo['tabela']) ?>, registro <?= kit_h($id) ?></p>
<?php if ($grupos === null) { ?>
<div class="alert alert-warning">O registro não existe mais.</div>
<?php } elseif ($grupos === []) { ?>
<div class="alert alert-info">Esta tabela não guarda dados de auditoria.</div>
<?php } else { ?>
<table class="table table-bordered table-sm kit-auditoria">
    <thead class="table-light"><tr><th>Evento</th><th>Usuário</th><th>Data</th><th>IP</th><th>Versão</th></tr></thead>
    <tbody>
<?php foreach ($grupos as $evento => $g) { ?>
        <tr><th scope="row"><?= kit_h($evento) ?></th><td><?= kit_h($g['usuario']) ?></td><td><?= FormatTimeStamp($g['data']) ?></td>
            <td><?= kit_h($g['ip']) ?></td><td><?= kit_h($g['versao']) ?></td></tr>
<?php } ?>
    </tbody>
</table>
<?php } ?>
<?php if ($eventos !== []) { ?>
<h2 class="h5">Histórico</h2>
<table class="table table-bordered table-sm kit-auditoria-historico">
    <thead class="table-light"><tr><th>Operação</th><th>Usuário</th><th>Data</th><th>IP</th><th>Versão</th></tr></thead>
    <tbody>
<?php foreach ($eventos as $e) { ?>
        <tr><td><?= kit_h($e['operacao']) ?></td><td><?= kit_h($e['usuario']) ?></td><td><?= FormatTimeStamp($e['data']) ?></td>
            <td><?= kit_h($e['ip']) ?></td><td><?= kit_h($e['versao']) ?></td></tr>
<?php } ?>
    </tbody>
</table>
<?php } ?>
<button type="button" class="btn btn-secondary" onclick="history.back()">Voltar</button>
<?php
kit_pagina_fim();
