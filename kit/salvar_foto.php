<?php
// Stores an uploaded picture (multipart field "foto") into the record's blob column.
require_once __DIR__ . '/global.php';
require_once __DIR__ . '/lib/core/session.php';
require_once __DIR__ . '/lib/core/photos.php';

$usuario = kit_exigir_sessao();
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
    $arquivo = $_FILES['foto'] ?? null;
    if (!is_array($arquivo) || ($arquivo['error'] ?? UPLOAD_ERR_NO_FILE) !== UPLOAD_ERR_OK || !is_uploaded_file($arquivo['tmp_name'])) {
        throw new KitRecusa(($arquivo['error'] ?? null) === UPLOAD_ERR_INI_SIZE ? 'A imagem deve ter até 5 MB.' : 'Nenhuma imagem foi enviada.', 400);
    }
    if ((int) $arquivo['size'] > KIT_TAMANHO_MAXIMO_FOTO) {
        throw new KitRecusa('A imagem deve ter até 5 MB.', 413);
    }
    kit_gravar_foto($pdo, $alvo, $coluna, $id, (string) file_get_contents($arquivo['tmp_name']));
} catch (KitRecusa $recusa) {
    kit_recusar($recusa);
} catch (PDOException $e) {
    error_log('Foto não gravada: ' . $e->getMessage());
    kit_recusar(new KitRecusa(handleFirebirdException($e), 500));
}
header('Location: ' . kit_retorno_local($_POST['retorno'] ?? '', '/principal.php'), true, 303);
