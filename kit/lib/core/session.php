<?php
// Session handling of the support pages: the same guard the generated pages
// carry, cookie settings, and the per-session token that protects changes.
require_once __DIR__ . '/html.php';

function kit_https(): bool
{
    return (!empty($_SERVER['HTTPS']) && $_SERVER['HTTPS'] !== 'off')
        || (($_SERVER['SERVER_PORT'] ?? '') === '443');
}

// Starts the session with a cookie scripts cannot read, not sent by other
// sites' forms, and never on an id the server did not make.
function kit_iniciar_sessao(): void
{
    if (session_status() !== PHP_SESSION_NONE) {
        return;
    }
    ini_set('session.use_strict_mode', '1');
    ini_set('session.cookie_httponly', '1');
    ini_set('session.cookie_samesite', 'Lax');
    ini_set('session.use_only_cookies', '1');
    session_set_cookie_params([
        'lifetime' => 0,
        'path' => '/',
        'secure' => kit_https(),
        'httponly' => true,
        'samesite' => 'Lax',
    ]);
    session_start();
}

// What the generated pages load: the site itself (every library is served
// from the site's own copies) and the inline scripts and styles every
// generated page carries.
const KIT_POLITICA_CONTEUDO = "default-src 'self'; "
    . "script-src 'self' 'unsafe-inline'; "
    . "style-src 'self' 'unsafe-inline'; "
    . "font-src 'self' data:; "
    . "img-src 'self' data: blob:; connect-src 'self'; media-src 'self' blob:; "
    . "object-src 'none'; base-uri 'self'; form-action 'self'; frame-ancestors 'none'";

// The headers of every page: the three of the session guard, the content
// policy, no referrer outside the site, and no word on the server's PHP.
function kit_cabecalhos_seguranca(): void
{
    if (headers_sent()) {
        return;
    }
    header_remove('X-Powered-By');
    header('Strict-Transport-Security: max-age=31536000; includeSubDomains');
    header('X-Frame-Options: DENY');
    header('X-Content-Type-Options: nosniff');
    header('Referrer-Policy: same-origin');
    header('Content-Security-Policy: ' . KIT_POLITICA_CONTEUDO);
}

function kit_ip_cliente(): string
{
    return $_SERVER['REMOTE_ADDR'] ?? '127.0.0.1';
}

function kit_sessao_valida(): bool
{
    if (empty($_SESSION['IDUSUARIO'])) {
        return false;
    }
    return !isset($_SESSION['IP']) || $_SESSION['IP'] === kit_ip_cliente();
}

function kit_encerrar_sessao(): void
{
    if (session_status() !== PHP_SESSION_ACTIVE) {
        return;
    }
    $_SESSION = [];
    if (!headers_sent() && ini_get('session.use_cookies')) {
        $p = session_get_cookie_params();
        setcookie(session_name(), '', [
            'expires' => time() - 42000, 'path' => $p['path'], 'domain' => $p['domain'],
            'secure' => $p['secure'], 'httponly' => true, 'samesite' => 'Lax',
        ]);
    }
    session_destroy();
}

// The guard of every support page. JSON callers get 401 instead of a redirect.
function kit_exigir_sessao(bool $json = false): int
{
    kit_iniciar_sessao();
    kit_cabecalhos_seguranca();
    if (!kit_sessao_valida()) {
        kit_encerrar_sessao();
        if ($json) {
            kit_responder_json(401, ['success' => false, 'error' => 'Sessão expirada. Entre novamente.']);
        }
        header('Location: /index.html');
        exit;
    }
    return (int) $_SESSION['IDUSUARIO'];
}

function kit_responder_json(int $status, array $corpo): void
{
    http_response_code($status);
    header('Content-Type: application/json; charset=UTF-8');
    echo json_encode($corpo, JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE);
    exit;
}

function kit_token_csrf(): string
{
    if (empty($_SESSION['CSRF']) || !is_string($_SESSION['CSRF'])) {
        $_SESSION['CSRF'] = bin2hex(random_bytes(32));
    }
    return $_SESSION['CSRF'];
}

function kit_token_valido($token): bool
{
    return is_string($token) && !empty($_SESSION['CSRF']) && is_string($_SESSION['CSRF'])
        && hash_equals($_SESSION['CSRF'], $token);
}

// Token sent by a form field or, for scripts, by the X-CSRF-Token header.
function kit_token_da_requisicao(): ?string
{
    $token = $_POST['csrf'] ?? ($_SERVER['HTTP_X_CSRF_TOKEN'] ?? null);
    return is_string($token) ? $token : null;
}

// A return address taken from the request is used only when it stays on this site.
function kit_retorno_local($endereco, string $padrao = '/principal.php'): string
{
    if (!is_string($endereco) || $endereco === '') {
        return $padrao;
    }
    $partes = parse_url($endereco);
    if ($partes === false) {
        return $padrao;
    }
    if (isset($partes['host']) && strcasecmp($partes['host'], (string) parse_url('http://' . ($_SERVER['HTTP_HOST'] ?? ''), PHP_URL_HOST)) !== 0) {
        return $padrao;
    }
    $caminho = $partes['path'] ?? '/';
    if ($caminho === '' || $caminho[0] !== '/' || strpos($caminho, '//') === 0 || preg_match('/[\x00-\x1f\\\\]/', $caminho)) {
        return $padrao;
    }
    return $caminho . (isset($partes['query']) ? '?' . $partes['query'] : '');
}
