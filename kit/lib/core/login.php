<?php
// Sign-in of the application's users: e-mail and a one-way password hash in USUARIOS.
require_once __DIR__ . '/session.php';
require_once __DIR__ . '/html.php';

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
