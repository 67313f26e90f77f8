<?php
// Sign-out: a POST carrying the session's token (the menu's "Sair" form), so
// no other site can end a user's session with a link or an image.
require_once __DIR__ . '/lib/core/session.php';
require_once __DIR__ . '/lib/core/page.php';

kit_iniciar_sessao();
kit_cabecalhos_seguranca();
if (($_SERVER['REQUEST_METHOD'] ?? 'GET') !== 'POST') {
    header('Allow: POST');
    kit_recusar(new KitRecusa('Método não permitido: use o botão Sair do menu.', 405));
}
if (kit_sessao_valida() && !kit_token_valido(kit_token_da_requisicao())) {
    kit_recusar(new KitRecusa('Requisição inválida: recarregue a página e tente novamente.', 403));
}
kit_encerrar_sessao();
header('Location: /index.html', true, 303);
