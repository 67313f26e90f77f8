<?php
// Frame and connection of the support pages (sign-in, exclusion, audit, pictures).
require_once __DIR__ . '/html.php';
require_once __DIR__ . '/sitetables.php';
require_once __DIR__ . '/database.php';

// A request the support pages refuse, with the HTTP status to answer.
class KitRecusa extends RuntimeException
{
}

// The site's own conexao.php provides $pdo; its messages are kept out of the page.
function kit_conectar(): PDO
{
    $pdo = kit_pdo();
    if ($pdo !== null) {
        return $pdo;
    }
    $arquivo = kit_raiz_site() . '/conexao.php';
    ob_start();
    $pdo = is_file($arquivo) ? (static function (string $f) {
        include $f;
        return $pdo ?? null;
    })($arquivo) : null;
    $saida = trim((string) ob_get_clean());
    if (!$pdo instanceof PDO) {
        error_log('Conexão com o banco de dados falhou: ' . $saida);
        throw new KitRecusa('Banco de dados indisponível. Tente novamente mais tarde.', 503);
    }
    $pdo->setAttribute(PDO::ATTR_ERRMODE, PDO::ERRMODE_EXCEPTION);
    $GLOBALS['pdo'] = $pdo;
    return $pdo;
}

function kit_pagina_inicio(string $titulo): void
{
    header('Content-Type: text/html; charset=UTF-8');
    echo '<!DOCTYPE html><html lang="pt-BR"><head><meta charset="UTF-8">'
        . '<meta name="viewport" content="width=device-width, initial-scale=1, shrink-to-fit=no">'
        . '<meta name="robots" content="noindex, nofollow"><title>' . kit_h($titulo) . '</title>'
        . '<link rel="icon" href="/imagens/icone.png">'
        . '<link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap.min.css">'
        . '<link rel="stylesheet" href="/main.css"></head><body><main class="container py-4 kit-suporte">';
}

function kit_pagina_fim(): void
{
    echo '</main>';
    include kit_raiz_site() . '/rodape.php';
    echo '<script src="/bootstrap-5.1.3-dist/js/bootstrap.bundle.min.js"></script></body></html>';
}

// A refusal page (or JSON for script callers), then stop.
function kit_recusar(KitRecusa $recusa, bool $json = false): void
{
    $status = $recusa->getCode() >= 400 ? $recusa->getCode() : 400;
    if ($json) {
        kit_responder_json($status, ['success' => false, 'error' => $recusa->getMessage()]);
    }
    http_response_code($status);
    kit_pagina_inicio('Operação não permitida');
    if (!empty($_SESSION['IDUSUARIO'])) {
        kit_menu_do_site();
    }
    echo '<h1 class="h4">Operação não permitida</h1>';
    echo '<div class="alert alert-danger kit-recusa" role="alert">' . kit_h($recusa->getMessage()) . '</div>'
        . '<button type="button" class="btn btn-secondary" onclick="history.back()">Voltar</button>';
    kit_pagina_fim();
    exit;
}

// The site's top menu of the signed-in user's system, when the site has it:
// refusals and errors stay inside the site's layout.
function kit_menu_do_site(): void
{
    $menu = kit_raiz_site() . '/menu' . (int) ($_SESSION['IDSISTEMA'] ?? 1) . '.php';
    if (!is_file($menu)) {
        return;
    }
    (static function (string $arquivo) {
        $pdo = kit_pdo();
        include $arquivo;
    })($menu);
    echo '<div style="height: 56px"></div>';
}

// The refusal of a generated page to a user without the right it needs: 403,
// the site's own page with its top menu and the message (a JSON error for the
// endpoints that scripts call). Nothing of the page's records is read.
function kit_acesso_negado(bool $json, string $mensagem = 'Acesso negado: você não tem permissão para ver os registros desta página.'): void
{
    kit_pagina_recusada(403, $mensagem, $json);
}

// A generated page's refusal with its status (400 bad key, 403 no right, 404
// no record): the message inside the site's layout, or JSON for scripts.
function kit_pagina_recusada(int $status, string $mensagem, bool $json = false): void
{
    if ($json) {
        kit_responder_json($status, ['success' => false, 'error' => $mensagem]);
    }
    http_response_code($status);
    $titulo = $status === 403 ? 'Acesso negado' : 'Registro indisponível';
    kit_pagina_inicio($titulo);
    kit_menu_do_site();
    echo '<h1 class="h4">' . kit_h($titulo) . '</h1>';
    echo '<div class="alert alert-danger kit-recusa" role="alert">' . kit_h($mensagem) . '</div>'
        . '<a class="btn btn-secondary" href="/principal.php?banner=N">Voltar ao início</a>';
    kit_pagina_fim();
    exit;
}

// Record keys travel as whole numbers.
function kit_id_requisicao($valor): int
{
    if (!is_string($valor) || !preg_match('/^-?\d{1,18}$/D', trim($valor))) {
        throw new KitRecusa('Registro inválido.', 400);
    }
    return (int) trim($valor);
}

// A record of an allow-listed table named by the request: its key values,
// one whole number per key column (a composite key joined by "-", 12-5).
function kit_registro_requisicao($valor, array $alvo): array
{
    if (count($alvo['chaves']) === 1) {
        return [kit_id_requisicao($valor)];
    }
    $chave = kit_chave_registro(is_string($valor) ? $valor : '', count($alvo['chaves']));
    if ($chave === null || $chave === []) {
        throw new KitRecusa('Registro inválido.', 400);
    }
    return $chave;
}

// "K1 = ? AND K2 = ?": the condition that names one record by its whole key.
function kit_condicao_chave(array $alvo, string $prefixo = ''): string
{
    return implode(' AND ', array_map(static function ($coluna) use ($prefixo) {
        return $prefixo . $coluna . ' = ?';
    }, $alvo['chaves']));
}

function kit_alvo_requisicao($tabela): array
{
    $alvo = kit_tabela_permitida($tabela);
    if ($alvo === null) {
        throw new KitRecusa('Tabela não permitida.', 404);
    }
    return $alvo;
}
