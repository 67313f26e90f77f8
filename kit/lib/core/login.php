<?php
// Sign-in of the application's users: e-mail and a one-way password hash in USUARIOS.
require_once __DIR__ . '/session.php';
require_once __DIR__ . '/html.php';
require_once __DIR__ . '/sitetables.php';

// The user's row when the e-mail and password match an active account, else null.
// A missing account costs the same hash check, so timing does not tell which
// e-mails exist.
function kit_autenticar(PDO $pdo, $email, $senha): ?array
{
    $email = mb_strtolower(kit_texto($email), 'UTF-8');
    $senha = is_string($senha) ? $senha : '';
    $linha = false;
    if ($email !== '' && strlen($email) <= 254) {
        $consulta = $pdo->prepare('SELECT ID, NOME, SENHA, ATIVO, IDEMPRESA, IDSISTEMA FROM USUARIOS WHERE LOWER(EMAIL) = ?');
        $consulta->execute([$email]);
        $linha = $consulta->fetch(PDO::FETCH_ASSOC);
        $consulta->closeCursor();
    }
    $hash = $linha === false ? '' : kit_texto($linha['SENHA']);
    // Only real hashes are compared: a password kept as plain text never signs in.
    $valido = password_get_info($hash)['algo'] !== null;
    $confere = password_verify($senha, $valido ? $hash : kit_hash_ficticio());
    if ($linha === false || !$valido || !$confere || $senha === '' || !kit_sim($linha['ATIVO'])) {
        return null;
    }
    if (password_needs_rehash($hash, PASSWORD_DEFAULT)) {
        $comando = $pdo->prepare('UPDATE USUARIOS SET SENHA = ? WHERE ID = ?');
        $comando->execute([password_hash($senha, PASSWORD_DEFAULT), (int) $linha['ID']]);
    }
    return $linha;
}

// A hash of a random text nobody knows, checked when there is no account.
function kit_hash_ficticio(): string
{
    return '$2y$10$kUPjeN9J6crkkuHDufPXZ.3dEOHjMKjMZxdWO0veEwioV7m8/x08i';
}

// A new session id for the signed-in user and the values the pages read.
function kit_abrir_sessao_usuario(PDO $pdo, array $usuario): void
{
    $sistema = is_numeric($usuario['IDSISTEMA'] ?? null) ? (int) $usuario['IDSISTEMA'] : 1;
    kit_iniciar_sessao();
    session_regenerate_id(true);
    $_SESSION = [];
    $idEmpresa = is_numeric($usuario['IDEMPRESA'] ?? null) ? (int) $usuario['IDEMPRESA'] : 0;
    $cnpj = '';
    if ($idEmpresa > 0) {
        $consulta = $pdo->prepare('SELECT CNPJ FROM EMPRESAS WHERE ID = ?');
        $consulta->execute([$idEmpresa]);
        $cnpj = kit_texto($consulta->fetchColumn() ?: '');
        $consulta->closeCursor();
    }
    $_SESSION['IDUSUARIO'] = (int) $usuario['ID'];
    $_SESSION['USUARIO'] = (int) $usuario['ID'];
    $_SESSION['NOMEUSUARIO'] = kit_texto($usuario['NOME'] ?? '');
    $_SESSION['IP'] = kit_ip_cliente();
    $_SESSION['IDSISTEMA'] = $sistema > 0 ? $sistema : 1;
    $_SESSION['VERSAO'] = defined('VERSAO_SITE') ? VERSAO_SITE : 'Palomir-1.0';
    $_SESSION['IDEMPRESA'] = $idEmpresa;
    $_SESSION['CNPJ'] = $cnpj;
    foreach (['latitude' => 'LATITUDE', 'longitude' => 'LONGITUDE'] as $campo => $chave) {
        $valor = $_POST[$campo] ?? '';
        if (is_string($valor) && is_numeric($valor)) {
            $_SESSION[$chave] = (float) $valor;
        }
    }
    kit_token_csrf();
}

// Failed sign-ins are counted per account (e-mail) and per client address.
// From the third failure of an account the answer waits a little longer each
// time; from the fifth (or the twentieth from one address, which may be an
// office behind one router) sign-in is refused for 15 minutes without
// checking the password. A success clears the account's count.
const KIT_ENTRADA_ESPERA_A_PARTIR = 3;
const KIT_ENTRADA_BLOQUEIO_CONTA = 5;
const KIT_ENTRADA_BLOQUEIO_ENDERECO = 20;
const KIT_ENTRADA_JANELA = 900;

function kit_pasta_tentativas(): string
{
    $pasta = sys_get_temp_dir() . '/palomir-entradas-' . substr(hash('sha256', kit_raiz_site()), 0, 16);
    if (!is_dir($pasta)) {
        @mkdir($pasta, 0700, true);
    }
    return $pasta;
}

// The counters of one sign-in: ['conta' => key, 'endereco' => key].
function kit_chaves_tentativa(string $email, string $ip): array
{
    return [
        'conta' => 'c' . hash('sha256', mb_strtolower(trim($email), 'UTF-8')),
        'endereco' => 'e' . hash('sha256', $ip),
    ];
}

// Reads and changes one counter under a lock: $mudar gets and returns
// ['falhas' => n, 'ultima' => time]; a count older than the window restarts.
function kit_contador_tentativas(string $pasta, string $chave, ?callable $mudar = null): array
{
    $arquivo = $pasta . '/' . $chave;
    $vazio = ['falhas' => 0, 'ultima' => 0];
    $f = @fopen($arquivo, 'c+');
    if ($f === false) {
        return $vazio;
    }
    flock($f, LOCK_EX);
    $dados = json_decode((string) stream_get_contents($f), true);
    $dados = is_array($dados) ? $dados + $vazio : $vazio;
    if (time() - (int) $dados['ultima'] > KIT_ENTRADA_JANELA) {
        $dados = $vazio;
    }
    if ($mudar !== null) {
        $dados = $mudar($dados);
        ftruncate($f, 0);
        rewind($f);
        fwrite($f, json_encode($dados));
    }
    flock($f, LOCK_UN);
    fclose($f);
    return $dados;
}

// Minutes left of a block on this sign-in, 0 when it may be tried.
function kit_entrada_bloqueada(string $email, string $ip, ?string $pasta = null): int
{
    $pasta = $pasta ?? kit_pasta_tentativas();
    $chaves = kit_chaves_tentativa($email, $ip);
    $conta = kit_contador_tentativas($pasta, $chaves['conta']);
    $endereco = kit_contador_tentativas($pasta, $chaves['endereco']);
    $ultima = 0;
    if ($conta['falhas'] >= KIT_ENTRADA_BLOQUEIO_CONTA) {
        $ultima = max($ultima, (int) $conta['ultima']);
    }
    if ($endereco['falhas'] >= KIT_ENTRADA_BLOQUEIO_ENDERECO) {
        $ultima = max($ultima, (int) $endereco['ultima']);
    }
    return $ultima === 0 ? 0 : max(1, (int) ceil(($ultima + KIT_ENTRADA_JANELA - time()) / 60));
}

// Counts a failure; answers the seconds the answer should wait.
function kit_registrar_falha_entrada(string $email, string $ip, ?string $pasta = null): int
{
    $pasta = $pasta ?? kit_pasta_tentativas();
    $mais = static function (array $d): array {
        return ['falhas' => (int) $d['falhas'] + 1, 'ultima' => time()];
    };
    $chaves = kit_chaves_tentativa($email, $ip);
    $conta = kit_contador_tentativas($pasta, $chaves['conta'], $mais);
    kit_contador_tentativas($pasta, $chaves['endereco'], $mais);
    return max(0, $conta['falhas'] - KIT_ENTRADA_ESPERA_A_PARTIR + 1);
}

function kit_limpar_falhas_entrada(string $email, string $ip, ?string $pasta = null): void
{
    $pasta = $pasta ?? kit_pasta_tentativas();
    @unlink($pasta . '/' . kit_chaves_tentativa($email, $ip)['conta']);
}

// A refused sign-in answers with the sign-in form itself (the site's
// index.html) with the message above the fields and the e-mail typed, so the
// person tries again where they are; status tells why (401, 429, 503).
function kit_formulario_entrada(int $status, string $mensagem, string $email = ''): void
{
    http_response_code($status);
    $aviso = '<div class="alert alert-danger kit-recusa" role="alert">' . kit_h($mensagem) . '</div>';
    $arquivo = kit_raiz_site() . '/index.html';
    $pagina = is_file($arquivo) ? (string) file_get_contents($arquivo) : '';
    if ($pagina !== '' && preg_match('/<form\b[^>]*>/i', $pagina, $m, PREG_OFFSET_CAPTURE)) {
        // The page keeps the project's charset; the message follows it.
        if (preg_match('/<meta\s+charset="([^"]+)"/i', $pagina, $c) && strcasecmp($c[1], 'UTF-8') !== 0
            && in_array(strtoupper($c[1]), array_map('strtoupper', mb_list_encodings()), true)) {
            $aviso = mb_convert_encoding($aviso, $c[1], 'UTF-8');
            $email = mb_convert_encoding($email, $c[1], 'UTF-8');
        }
        $fim = $m[0][1] + strlen($m[0][0]);
        $pagina = substr($pagina, 0, $fim) . $aviso . substr($pagina, $fim);
        if ($email !== '') {
            $pagina = preg_replace('/(<input\b[^>]*\bname="email")/i', '$1 value="' . str_replace('$', '&#36;', kit_h($email)) . '"', $pagina, 1);
        }
        header('Content-Type: text/html');
        echo $pagina;
        exit;
    }
    require_once __DIR__ . '/page.php';
    kit_pagina_inicio('Entrar');
    echo $aviso . '<a class="btn btn-primary" href="/index.html">Voltar</a>';
    kit_pagina_fim();
    exit;
}
