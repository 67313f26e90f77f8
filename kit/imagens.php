<?php
// A picture kept in a blob column:
// imagens.php?campo=C&tipo=JPG&tabela=T&chave=K&registro=N. The table must be in
// the site's allow-list and the column must be a blob of it; without a picture
// the placeholder is shown.
require_once __DIR__ . '/lib/core/session.php';
require_once __DIR__ . '/lib/core/photos.php';

$usuario = kit_exigir_sessao();
try {
    $pdo = kit_conectar();
    [$alvo, $coluna, $id] = kit_pedido_foto($pdo, $usuario, $_GET['tabela'] ?? null, $_GET['campo'] ?? null, $_GET['registro'] ?? null, false);
    $dados = kit_ler_foto($pdo, $alvo, $coluna, $id);
} catch (KitRecusa $recusa) {
    http_response_code($recusa->getCode());
    exit;
} catch (PDOException $e) {
    error_log('Imagem indisponível: ' . $e->getMessage());
    http_response_code(500);
    exit;
}
$tipo = $dados === null ? null : kit_tipo_imagem($dados);
if ($tipo === null) {
    header('Location: /imagens/semfoto.svg', true, 302);
    exit;
}
header('Content-Type: ' . $tipo);
header('Content-Length: ' . strlen($dados));
header('Cache-Control: private, no-cache');
echo $dados;
