<?php
// Sign-in posted by index.html (fields "email" and "senha").
require_once __DIR__ . '/global.php';
require_once __DIR__ . '/lib/core/login.php';
require_once __DIR__ . '/lib/core/page.php';

kit_iniciar_sessao();
kit_cabecalhos_seguranca();
if (($_SERVER['REQUEST_METHOD'] ?? 'GET') !== 'POST') {
    header('Location: /index.html', true, 303);
    exit;
}
$email = kit_texto($_POST['email'] ?? '');
$ip = kit_ip_cliente();
$minutos = kit_entrada_bloqueada($email, $ip);
if ($minutos > 0) {
    header('Retry-After: ' . ($minutos * 60));
    kit_formulario_entrada(429, 'Muitas tentativas de entrada sem sucesso. Tente novamente em ' . $minutos
        . ($minutos === 1 ? ' minuto.' : ' minutos.'), $email);
}
try {
    $pdo = kit_conectar();
    $usuario = kit_autenticar($pdo, $email, $_POST['senha'] ?? '');
} catch (KitRecusa $recusa) {
    kit_formulario_entrada($recusa->getCode() >= 400 ? $recusa->getCode() : 400, $recusa->getMessage(), $email);
} catch (PDOException $e) {
    error_log('Falha no login: ' . $e->getMessage());
    kit_formulario_entrada(503, 'Não foi possível verificar o acesso agora. Tente novamente.', $email);
}
if ($usuario === null) {
    // Slows down password guessing: a little always, more with each failure.
    $espera = kit_registrar_falha_entrada($email, $ip);
    usleep(random_int(200000, 400000) + min($espera, 5) * 1000000);
    kit_formulario_entrada(401, 'E-mail ou senha inválidos.', $email);
}
kit_limpar_falhas_entrada($email, $ip);
kit_abrir_sessao_usuario($pdo, $usuario);
header('Location: /principal.php?banner=S&sistema=' . $_SESSION['IDSISTEMA'], true, 303);
