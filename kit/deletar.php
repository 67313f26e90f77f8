<?php
// Exclusion for scripts: POST tabela, id and the session token (field "csrf" or
// header X-CSRF-Token); answers JSON. Same checks as excluir.php.
require_once __DIR__ . '/global.php';
require_once __DIR__ . '/lib/core/session.php';
require_once __DIR__ . '/lib/core/records.php';

$usuario = kit_exigir_sessao(true);
try {
    if (($_SERVER['REQUEST_METHOD'] ?? 'GET') !== 'POST') {
        header('Allow: POST');
        throw new KitRecusa('Método não permitido.', 405);
    }
    $pdo = kit_conectar();
    [$alvo, $chave] = kit_pedido_exclusao($pdo, $usuario, $_POST['tabela'] ?? null, $_POST['id'] ?? null);
    if (!kit_token_valido(kit_token_da_requisicao())) {
        throw new KitRecusa('Requisição inválida: recarregue a página e tente novamente.', 403);
    }
    if (!kit_excluir_registro($pdo, $alvo, $chave)) {
        throw new KitRecusa('Registro não encontrado.', 404);
    }
    kit_responder_json(200, ['success' => true]);
} catch (KitRecusa $recusa) {
    kit_recusar($recusa, true);
} catch (PDOException $e) {
    error_log('Exclusão falhou: ' . $e->getMessage());
    kit_recusar(new KitRecusa(handleFirebirdException($e), 500), true);
}
