<?php
// Sign-in of the designer's local preview. The designer's PHP server loads
// this file before every page (auto_prepend_file) from the designer's own
// temporary folder; it is never part of a generated site. The server's
// environment carries a random token made for that run:
//
// - a page asked from this machine with ?palomir_previa=<token> opens a
//   session for the preview user exactly as the site's sign-in does, and is
//   sent back to the same address without the token;
// - the same request with the header X-Palomir-Previa: <token> only answers,
//   as JSON, who that user would be ({"usuario": name}) or why there is none
//   ({"motivo": text}), without opening a session;
// - without the token, or with a wrong one, nothing happens here: the page
//   runs its own guard and a visitor without a session gets the sign-in.
//
// The preview user is the active user whose e-mail PALOMIR_PREVIEW_USER names,
// otherwise the site's first active user with every right (user 1 or a
// super administrator, as the site's access rules read them).
(static function (): void {
    $segredo = getenv('PALOMIR_PREVIEW_TOKEN');
    if (!is_string($segredo) || strlen($segredo) < 32) {
        return;
    }
    $porCabecalho = $_SERVER['HTTP_X_PALOMIR_PREVIA'] ?? null;
    $consulta = is_string($porCabecalho);
    $dado = $consulta ? $porCabecalho : ($_GET['palomir_previa'] ?? null);
    if (!is_string($dado) || !hash_equals($segredo, $dado)) {
        return;
    }
    $origem = $_SERVER['REMOTE_ADDR'] ?? '';
    if ($origem !== '127.0.0.1' && $origem !== '::1') {
        return;
    }

    $responder = static function (int $status, array $corpo): void {
        http_response_code($status);
        header('Content-Type: application/json; charset=UTF-8');
        header('Cache-Control: no-store');
        echo json_encode($corpo, JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE);
        exit;
    };
    // The address asked for, less the token (other parameters kept as sent).
    $voltar = static function (): void {
        $endereco = (string) ($_SERVER['REQUEST_URI'] ?? '/');
        $partes = explode('?', $endereco, 2);
        $caminho = '/' . ltrim($partes[0], '/');
        $resto = [];
        foreach (explode('&', $partes[1] ?? '') as $par) {
            if ($par !== '' && urldecode(explode('=', $par, 2)[0]) !== 'palomir_previa') {
                $resto[] = $par;
            }
        }
        header('Cache-Control: no-store');
        header('Location: ' . $caminho . ($resto ? '?' . implode('&', $resto) : ''), true, 303);
        exit;
    };

    $raiz = rtrim((string) ($_SERVER['DOCUMENT_ROOT'] ?? ''), '/');
    $biblioteca = $raiz . '/lib/core';
    if (!is_file($biblioteca . '/login.php') || !is_file($biblioteca . '/page.php')
        || !is_file($raiz . '/conexao.php')) {
        if ($consulta) {
            $responder(409, ['motivo' => 'o site não tem a biblioteca de páginas ou a conexão (construa o projeto todo)']);
        }
        $voltar();
    }
    if (is_file($raiz . '/global.php')) {
        require_once $raiz . '/global.php';
    }
    require_once $biblioteca . '/login.php';
    require_once $biblioteca . '/page.php';

    $escolhido = getenv('PALOMIR_PREVIEW_USER');
    $escolhido = is_string($escolhido) ? mb_strtolower(trim($escolhido), 'UTF-8') : '';
    $usuario = null;
    $motivo = '';
    try {
        $pdo = kit_conectar();
        if ($escolhido !== '') {
            $comando = $pdo->prepare('SELECT ID, NOME, ATIVO, IDEMPRESA, IDSISTEMA FROM USUARIOS WHERE LOWER(EMAIL) = ?');
            $comando->execute([$escolhido]);
            $linha = $comando->fetch(PDO::FETCH_ASSOC);
            $comando->closeCursor();
            if ($linha === false || !kit_sim($linha['ATIVO'])) {
                $motivo = 'nenhum usuário ativo com o e-mail ' . $escolhido . ' (PALOMIR_PREVIEW_USER) em USUARIOS';
            } else {
                $usuario = $linha;
            }
        } else {
            $comando = $pdo->query('SELECT ID, NOME, ATIVO, SUPERADMIN, IDEMPRESA, IDSISTEMA FROM USUARIOS ORDER BY ID');
            while (($linha = $comando->fetch(PDO::FETCH_ASSOC)) !== false) {
                if (kit_sim($linha['ATIVO']) && ((int) $linha['ID'] === 1 || kit_sim($linha['SUPERADMIN']))) {
                    $usuario = $linha;
                    break;
                }
            }
            $comando->closeCursor();
            if ($usuario === null) {
                $motivo = 'o site não tem usuário ativo com todos os direitos em USUARIOS';
            }
        }
    } catch (Throwable $e) {
        error_log('Visualização: usuários indisponíveis: ' . $e->getMessage());
        $motivo = 'a tabela USUARIOS do site não pôde ser lida';
    }

    if ($consulta) {
        $responder($usuario === null ? 409 : 200,
                   $usuario === null ? ['motivo' => $motivo] : ['usuario' => kit_texto($usuario['NOME'])]);
    }
    if ($usuario !== null) {
        kit_abrir_sessao_usuario($pdo, $usuario);
        session_write_close();
    }
    $voltar();
})();
