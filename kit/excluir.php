<?php
// Exclusion of one record: excluir.php?id=N&tabela=T asks for confirmation; the
// confirmation is a POST carrying the session's token. Only tables of the site's
// allow-list, and only for users with the exclusion right on their routine.
require_once __DIR__ . '/global.php';
require_once __DIR__ . '/lib/core/session.php';
require_once __DIR__ . '/lib/core/records.php';

$usuario = kit_exigir_sessao();
$metodo = $_SERVER['REQUEST_METHOD'] ?? 'GET';
try {
    if ($metodo !== 'GET' && $metodo !== 'POST') {
        header('Allow: GET, POST');
        throw new KitRecusa('Método não permitido.', 405);
    }
    $pdo = kit_conectar();
    $origem = $metodo === 'POST' ? $_POST : $_GET;
    [$alvo, $chave] = kit_pedido_exclusao($pdo, $usuario, $origem['tabela'] ?? null, $origem['id'] ?? null);
    if ($metodo === 'POST') {
        if (!kit_token_valido(kit_token_da_requisicao())) {
            throw new KitRecusa('Requisição inválida: recarregue a página e tente novamente.', 403);
        }
        if (!kit_excluir_registro($pdo, $alvo, $chave)) {
            throw new KitRecusa('Registro não encontrado.', 404);
        }
        $retorno = kit_retorno_local($_POST['retorno'] ?? '', '/principal.php');
        header('Location: ' . $retorno, true, 303);
        exit;
    }
} catch (KitRecusa $recusa) {
    kit_recusar($recusa);
} catch (PDOException $e) {
    error_log('Exclusão falhou: ' . $e->getMessage());
    kit_recusar(new KitRecusa(handleFirebirdException($e), 500));
}

// GET: the confirmation form. The return address is the page that asked.
$id = implode('-', $chave);
$retorno = kit_retorno_local($_SERVER['HTTP_REFERER'] ?? '', '/principal.php');
kit_pagina_inicio('Confirmar exclusão');
?>
<div class="card mx-auto kit-exclusao" style="max-width: 32rem">
    <div class="card-body">
        <h1 class="h5 card-title">Confirmar exclusão</h1>
        <p>Tem certeza que deseja excluir o registro <strong><?= kit_h($id) ?></strong> de <strong><?= kit_h($alvo['tabela']) ?></strong>?</p>
        <form method="post" action="/excluir.php">
            <input type="hidden" name="csrf" value="<?= kit_h(kit_token_csrf()) ?>">
            <input type="hidden" name="tabela" value="<?= kit_h($alvo['tabela']) ?>">
            <input type="hidden" name="id" value="<?= kit_h($id) ?>">
            <input type="hidden" name="retorno" value="<?= kit_h($retorno) ?>">
            <button type="submit" class="btn btn-danger">Excluir</button>
            <a class="btn btn-secondary" href="<?= kit_h($retorno) ?>">Cancelar</a>
        </form>
    </div>
</div>
<?php
kit_pagina_fim();
