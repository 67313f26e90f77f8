<?php
// Stores a picture sent by a script as a data URL (field "imagem"), e.g. from the
// camera; answers JSON. Needs the session token (field "csrf" or X-CSRF-Token).
require_once __DIR__ . '/global.php';
require_once __DIR__ . '/lib/core/session.php';
require_once __DIR__ . '/lib/core/photos.php';

$usuario = kit_exigir_sessao(true);
try {
    if (($_SERVER['REQUEST_METHOD'] ?? 'GET') !== 'POST') {
        header('Allow: POST');
        throw new KitRecusa('Método não permitido.', 405);
    }
    if (!kit_token_valido(kit_token_da_requisicao())) {
        throw new KitRecusa('Requisição inválida: recarregue a página e tente novamente.', 403);
    }
    $pdo = kit_conectar();
    [$alvo, $coluna, $id] = kit_pedido_foto($pdo, $usuario, $_POST['tabela'] ?? null, $_POST['campo'] ?? null, $_POST['registro'] ?? null, true);
    $imagem = $_POST['imagem'] ?? '';
    if (!is_string($imagem) || !preg_match('#^data:image/[a-z.+-]+;base64,([A-Za-z0-9+/=\s]+)$#D', $imagem, $m)) {
        throw new KitRecusa('Nenhuma imagem foi enviada.', 400);
    }
    $dados = base64_decode($m[1], true);
    kit_gravar_foto($pdo, $alvo, $coluna, $id, $dados === false ? '' : $dados);
    kit_responder_json(200, ['success' => true]);
} catch (KitRecusa $recusa) {
    kit_recusar($recusa, true);
} catch (PDOException $e) {
    error_log('Foto não gravada: ' . $e->getMessage());
    kit_recusar(new KitRecusa(handleFirebirdException($e), 500), true);
}
