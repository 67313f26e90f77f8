<?php
// The listing grids' data endpoints (<page>_serv.php) over large tables: what
// a search compares in each listed column, the counts, and the page turns that
// follow the key instead of skipping rows.
require_once __DIR__ . '/format.php';
require_once __DIR__ . '/sitetables.php';

// A filtered count stops here; past it the grid says "mais de 10.000".
const KIT_GRADE_LIMITE = 10000;
// Seconds a listing's total count is reused; the site's own writes forget it at once.
const KIT_GRADE_VALIDADE_TOTAL = 60;
// Lookup keys gathered from the lookup table before the search; with more the
// statement asks the lookup table itself.
const KIT_GRADE_CHAVES_DESCRICAO = 500;
// Case- and accent-insensitive collations, by character set id (UTF8, ISO8859_1, WIN1252).
const KIT_GRADE_COLACOES = [4 => 'UNICODE_CI_AI', 21 => 'PT_BR', 53 => 'WIN_PTBR'];
// Seconds the columns and search indexes read from the catalogue are kept in the session.
const KIT_GRADE_VALIDADE_CATALOGO = 300;

function kit_grade_identificador($nome): bool
{
    return is_string($nome) && preg_match('/^[A-Za-z][A-Za-z0-9_$]{0,62}$/', $nome) === 1;
}

// "A.NOME", "T1.NOME" or "NOME": the only shapes a search expression takes.
function kit_grade_expressao($expressao): bool
{
    return is_string($expressao) && preg_match('/^(?:[A-Za-z][A-Za-z0-9_]{0,30}\.)?[A-Za-z][A-Za-z0-9_$]{0,62}$/', $expressao) === 1;
}

// The columns of a table as the search sees them: NAME => ['tipo' => 'texto',
// 'memo', 'numero', 'data', 'hora', 'momento', 'binario' or 'outro' (a
// boolean, or a column the catalogue does not list),
// 'prefixo' => the collation of an index on the column that ignores case and
// accents, or null, 'indice' => true when a plain index begins with the
// column, 'tamanho' => its length in characters]. A text column with a search
// index is searched by its beginning through it, a document with a plain index
// by its first digits through it; any other text column by any part of it.
function kit_grade_colunas(PDO $pdo, string $tabela): array
{
    static $lidas = [];
    $tabela = strtoupper($tabela);
    if (!kit_grade_identificador($tabela)) {
        return [];
    }
    if (isset($lidas[$tabela])) {
        return $lidas[$tabela];
    }
    $guardada = $_SESSION['kit_grade_colunas'][$tabela] ?? null;
    if (is_array($guardada) && time() - (int) ($guardada['lida'] ?? 0) < KIT_GRADE_VALIDADE_CATALOGO && is_array($guardada['colunas'] ?? null)) {
        return $lidas[$tabela] = $guardada['colunas'];
    }
    $tipos = [7 => 'numero', 8 => 'numero', 16 => 'numero', 10 => 'numero', 27 => 'numero', 12 => 'data', 13 => 'hora', 35 => 'momento', 14 => 'texto', 37 => 'texto'];
    $consulta = $pdo->prepare('SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, COALESCE(F.RDB$CHARACTER_SET_ID, 0), '
        . 'COALESCE(F.RDB$CHARACTER_LENGTH, 0) '
        . 'FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ?');
    $consulta->execute([$tabela]);
    $colunas = [];
    $conjuntos = [];
    foreach ($consulta->fetchAll(PDO::FETCH_NUM) as [$nome, $tipo, $subtipo, $conjunto, $tamanho]) {
        $tipo = (int) $tipo;
        $especie = $tipos[$tipo] ?? ($tipo === 261 ? ((int) $subtipo === 1 ? 'memo' : 'binario') : 'outro');
        $colunas[strtoupper(trim((string) $nome))] = ['tipo' => $especie, 'prefixo' => null, 'indice' => false, 'tamanho' => (int) $tamanho ?: null];
        $conjuntos[strtoupper(trim((string) $nome))] = (int) $conjunto;
    }
    $consulta->closeCursor();
    // Search indexes: "CREATE INDEX ... COMPUTED BY (NOME COLLATE UNICODE_CI_AI)".
    $consulta = $pdo->prepare('SELECT RDB$EXPRESSION_SOURCE FROM RDB$INDICES WHERE RDB$RELATION_NAME = ? '
        . 'AND RDB$EXPRESSION_SOURCE IS NOT NULL AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0');
    $consulta->execute([$tabela]);
    foreach ($consulta->fetchAll(PDO::FETCH_COLUMN) as $fonte) {
        if (!preg_match('/^\s*\(?\s*"?([A-Za-z][A-Za-z0-9_$]*)"?\s+COLLATE\s+([A-Za-z0-9_]+)\s*\)?\s*$/', (string) $fonte, $m)) {
            continue;
        }
        $nome = strtoupper($m[1]);
        $colacao = strtoupper($m[2]);
        if (isset($colunas[$nome]) && $colunas[$nome]['tipo'] === 'texto' && (KIT_GRADE_COLACOES[$conjuntos[$nome]] ?? null) === $colacao) {
            $colunas[$nome]['prefixo'] = $colacao;
        }
    }
    $consulta->closeCursor();
    // Plain indexes led by the column: a document kept as digits is found by
    // its beginning through them.
    $consulta = $pdo->prepare('SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S '
        . 'ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = ? AND S.RDB$FIELD_POSITION = 0 '
        . 'AND COALESCE(I.RDB$INDEX_TYPE, 0) = 0 AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0');
    $consulta->execute([$tabela]);
    foreach ($consulta->fetchAll(PDO::FETCH_COLUMN) as $nome) {
        $nome = strtoupper(trim((string) $nome));
        if (isset($colunas[$nome])) {
            $colunas[$nome]['indice'] = true;
        }
    }
    $consulta->closeCursor();
    if (session_status() === PHP_SESSION_ACTIVE) {
        $_SESSION['kit_grade_colunas'][$tabela] = ['lida' => time(), 'colunas' => $colunas];
    }
    return $lidas[$tabela] = $colunas;
}

// A date typed as users type it: a day ("01/05/1990", "1990-05-01"), a month
// ("05/1990") or a year ("1990"), as [first day, day after the last] in ISO
// text; null when it is none of them.
function kit_grade_periodo(string $valor): ?array
{
    if (preg_match('#^(\d{1,2})/(\d{1,2})/(\d{4})$#', $valor, $m) || preg_match('#^(\d{4})-(\d{2})-(\d{2})$#', $valor, $m)) {
        [$a, $b, $c] = [(int) $m[1], (int) $m[2], (int) $m[3]];
        [$dia, $mes, $ano] = strlen($m[1]) === 4 ? [$c, $b, $a] : [$a, $b, $c];
        if (!checkdate($mes, $dia, $ano)) {
            return null;
        }
        $inicio = new DateTimeImmutable(sprintf('%04d-%02d-%02d', $ano, $mes, $dia));
        return [$inicio->format('Y-m-d'), $inicio->modify('+1 day')->format('Y-m-d')];
    }
    if (preg_match('#^(\d{1,2})/(\d{4})$#', $valor, $m) && (int) $m[1] >= 1 && (int) $m[1] <= 12) {
        $inicio = new DateTimeImmutable(sprintf('%04d-%02d-01', $m[2], $m[1]));
        return [$inicio->format('Y-m-d'), $inicio->modify('+1 month')->format('Y-m-d')];
    }
    if (preg_match('/^(1[89]|2[01])\d\d$/', $valor)) {
        return [$valor . '-01-01', ((int) $valor + 1) . '-01-01'];
    }
    return null;
}

// How one column is compared with a searched text: [condition, values], or
// [null, []] when the column cannot hold the text (letters in a number, a
// date or a document; anything in a picture). Numbers, dates and times are
// compared by value, so their indexes serve; texts by any part, or by their
// beginning through a search index.
function kit_grade_comparacao(string $expressao, ?array $coluna, string $valor, bool $digitos): array
{
    $especie = $coluna['tipo'] ?? 'outro';
    // The text as a parameter of its own length: described by the column, a
    // text longer than a CHAR(1) column would stop the statement.
    $texto = fn (string $t): string => 'CAST(? AS VARCHAR(' . max(1, min(8000, strlen($t))) . '))';
    if ($digitos && ($especie === 'texto' || $especie === 'outro')) {
        // Documents and telephones are stored as their digits: "123.456" finds 123456.
        $so = kit_digitos($valor);
        if ($so === '' || preg_match('#[^\d\s.\-/()]#', $valor)) {
            return [null, []];
        }
        if (!empty($coluna['indice'])) {
            // Through the column's index, by the first digits; more digits than
            // the column holds cannot begin it.
            if (strlen($so) > (int) ($coluna['tamanho'] ?? PHP_INT_MAX)) {
                return [null, []];
            }
            return ["$expressao STARTING WITH ?", [$so]];
        }
        return ["$expressao CONTAINING " . $texto($so), [$so]];
    }
    switch ($especie) {
        case 'texto':
            if (($coluna['prefixo'] ?? null) !== null) {
                // Through the search index; a text longer than the column cannot begin it.
                if (mb_strlen($valor) > (int) ($coluna['tamanho'] ?? PHP_INT_MAX)) {
                    return [null, []];
                }
                return ["$expressao COLLATE {$coluna['prefixo']} STARTING WITH ?", [$valor]];
            }
            // Nor can it be in a shorter column (a flag of one letter).
            if (mb_strlen($valor) > (int) ($coluna['tamanho'] ?? PHP_INT_MAX)) {
                return [null, []];
            }
            return ["$expressao CONTAINING " . $texto($valor), [$valor]];
        case 'memo':
        case 'outro':
            return ["$expressao CONTAINING " . $texto($valor), [$valor]];
        case 'numero':
            if (!preg_match('/^-?\d{1,14}(?:[.,]\d{1,4})?$/', $valor)) {
                return [null, []];
            }
            return ["$expressao = CAST(? AS NUMERIC(18,4))", [str_replace(',', '.', $valor)]];
        case 'data':
        case 'momento':
            $periodo = kit_grade_periodo($valor);
            if ($periodo === null) {
                return [null, []];
            }
            $tipo = $especie === 'data' ? 'DATE' : 'TIMESTAMP';
            return ["($expressao >= CAST(? AS $tipo) AND $expressao < CAST(? AS $tipo))", $periodo];
        case 'hora':
            if (!preg_match('/^([01]?\d|2[0-3]):[0-5]\d(?::[0-5]\d)?$/', $valor)) {
                return [null, []];
            }
            return ["$expressao = CAST(? AS TIME)", [$valor]];
        default: // pictures and other binary data
            return [null, []];
    }
}

// A lookup's description: the keys whose description holds the text are read
// from the (small) lookup table first, and the listing looks for them in its
// own column, through its index; with many of them the lookup table is asked
// inside the statement.
function kit_grade_busca_descricao(PDO $pdo, array $coluna, string $valor, array &$params): ?string
{
    $tabela = strtoupper((string) $coluna['tabela']);
    $nome = strtoupper((string) $coluna['coluna']);
    $chave = strtoupper((string) $coluna['chave']);
    if (!kit_grade_identificador($chave)) {
        return null;
    }
    [$condicao, $valores] = kit_grade_comparacao($nome, kit_grade_colunas($pdo, $tabela)[$nome] ?? null, $valor, false);
    if ($condicao === null) {
        return null;
    }
    $consulta = $pdo->prepare('SELECT FIRST ' . (KIT_GRADE_CHAVES_DESCRICAO + 1) . " $chave FROM $tabela WHERE $condicao");
    $consulta->execute($valores);
    $chaves = $consulta->fetchAll(PDO::FETCH_COLUMN);
    $consulta->closeCursor();
    if (count($chaves) > KIT_GRADE_CHAVES_DESCRICAO) {
        array_push($params, ...$valores);
        return "{$coluna['expressao']} IN (SELECT $chave FROM $tabela WHERE $condicao)";
    }
    if ($chaves === []) {
        return null;
    }
    array_push($params, ...$chaves);
    return "{$coluna['expressao']} IN (" . implode(', ', array_fill(0, count($chaves), '?')) . ')';
}

// The condition that finds $valor in any of the columns, its values appended
// to $params in order; "(1=0)" when no column can hold it. A column is
// ['expressao' => 'A.NOME', 'tabela' => 'PACIENTE', 'coluna' => 'NOME'],
// with 'digitos' => true for documents and telephones kept as digits, or,
// for a lookup's description, 'expressao' the listing's key column and
// 'tabela', 'coluna', 'chave' the lookup table, its description and its key.
function kit_grade_busca(PDO $pdo, array $colunas, string $valor, array &$params): string
{
    $partes = [];
    foreach ($colunas as $coluna) {
        if (!is_array($coluna) || !kit_grade_expressao($coluna['expressao'] ?? null)
            || !kit_grade_identificador($coluna['tabela'] ?? null) || !kit_grade_identificador($coluna['coluna'] ?? null)) {
            continue;
        }
        if (isset($coluna['chave'])) {
            $parte = kit_grade_busca_descricao($pdo, $coluna, $valor, $params);
        } else {
            $tipo = kit_grade_colunas($pdo, (string) $coluna['tabela'])[strtoupper((string) $coluna['coluna'])] ?? null;
            [$parte, $valores] = kit_grade_comparacao((string) $coluna['expressao'], $tipo, $valor, !empty($coluna['digitos']));
            array_push($params, ...$valores);
        }
        if ($parte !== null) {
            $partes[] = $parte;
        }
    }
    return $partes === [] ? '(1=0)' : '(' . implode(' OR ', $partes) . ')';
}

function kit_grade_pasta_contagens(): string
{
    $pasta = sys_get_temp_dir() . '/palomir-contagens-' . substr(hash('sha256', kit_raiz_site()), 0, 16);
    if (!is_dir($pasta)) {
        @mkdir($pasta, 0700, true);
    }
    return $pasta;
}

function kit_grade_prefixo_total(string $tabela): string
{
    return substr(hash('sha256', strtoupper(trim($tabela))), 0, 16);
}

// The total of a listing (its statement counts the table with the block's own
// condition): counted once and reused for a short while, per statement and
// values, shared by the site's users. Counting a large table reads all of it.
function kit_grade_total(PDO $pdo, string $tabela, string $sql, array $params): int
{
    $arquivo = kit_grade_pasta_contagens() . '/' . kit_grade_prefixo_total($tabela) . '-'
        . hash('sha256', $sql . "\n" . json_encode($params));
    $guardado = json_decode((string) @file_get_contents($arquivo), true);
    if (is_array($guardado) && is_int($guardado['n'] ?? null) && time() - (int) ($guardado['t'] ?? 0) < KIT_GRADE_VALIDADE_TOTAL) {
        return $guardado['n'];
    }
    $consulta = $pdo->prepare($sql);
    $consulta->execute($params);
    $total = (int) $consulta->fetchColumn();
    $consulta->closeCursor();
    $temporario = $arquivo . '.' . getmypid();
    if (@file_put_contents($temporario, json_encode(['t' => time(), 'n' => $total])) !== false) {
        @rename($temporario, $arquivo);
    }
    return $total;
}

// After the site changes a table: its listings count it again, and its mark
// of the site's writes changes.
function kit_grade_esquecer_total(string $tabela): void
{
    foreach (glob(kit_grade_pasta_contagens() . '/' . kit_grade_prefixo_total($tabela) . '-*') ?: [] as $arquivo) {
        @unlink($arquivo);
    }
    $marca = kit_grade_pasta_contagens() . '/' . kit_grade_prefixo_total($tabela) . '.marca';
    $temporario = $marca . '.' . getmypid();
    if (@file_put_contents($temporario, bin2hex(random_bytes(8))) !== false) {
        @rename($temporario, $marca);
    }
}

// A text that changes at every write of the site to the table ('' before the
// first one): with the kept total it tells a listing's bell that the table
// changed, without reading the table.
function kit_grade_marca(string $tabela): string
{
    return (string) @file_get_contents(kit_grade_pasta_contagens() . '/' . kit_grade_prefixo_total($tabela) . '.marca');
}

// The filtered count up to the limit: [count, true when it went past it].
// $selecao is what follows SELECT in the statement of the filtered rows.
function kit_grade_filtrados(PDO $pdo, string $selecao, array $params): array
{
    $consulta = $pdo->prepare('SELECT COUNT(*) FROM (SELECT FIRST ' . (KIT_GRADE_LIMITE + 1) . ' ' . $selecao . ')');
    $consulta->execute($params);
    $contados = (int) $consulta->fetchColumn();
    $consulta->closeCursor();
    return $contados > KIT_GRADE_LIMITE ? [KIT_GRADE_LIMITE, true] : [$contados, false];
}

// Page turns: the page that follows (or precedes) the last page served for
// the same order by the key and the same filters continues from the key where
// that page stopped, instead of skipping every row before it. Answers
// [operator, key, true when read backwards] or null.
function kit_grade_continuacao(string $pagina, string $assinatura, int $inicio, int $quantos, bool $descendente): ?array
{
    $anterior = $_SESSION['kit_grade_paginas'][$pagina] ?? null;
    if (!is_array($anterior) || ($anterior['assinatura'] ?? null) !== $assinatura) {
        return null;
    }
    if ($inicio === $anterior['fim']) {
        return [$descendente ? '<' : '>', $anterior['ultima'], false];
    }
    if ($inicio > 0 && $inicio + $quantos === $anterior['inicio']) {
        return [$descendente ? '>' : '<', $anterior['primeira'], true];
    }
    return null;
}

// The keys of the page just served, in the order shown, for the next turn.
function kit_grade_lembrar(string $pagina, string $assinatura, int $inicio, array $chaves): void
{
    if (session_status() !== PHP_SESSION_ACTIVE) {
        return;
    }
    if ($chaves === []) {
        unset($_SESSION['kit_grade_paginas'][$pagina]);
        return;
    }
    $_SESSION['kit_grade_paginas'][$pagina] = [
        'assinatura' => $assinatura,
        'inicio' => $inicio,
        'fim' => $inicio + count($chaves),
        'primeira' => $chaves[0],
        'ultima' => $chaves[count($chaves) - 1],
    ];
}

// A page farther than this from both ends is found by its keys first (see
// kit_grade_chaves_pagina).
const KIT_GRADE_SALTO = 5000;

// A jump far from both ends (a typed page number): the statement that skips
// the rows before the page reads only their key, without the columns and
// lookup descriptions the listing shows; the page's rows are then read by
// those keys. Answers the condition on the key ("A.ID IN (?, ?)", or "(1=0)"
// when nothing is there), its values appended to $params.
function kit_grade_chaves_pagina(PDO $pdo, string $chave, string $sql, array $valores, array &$params): string
{
    $consulta = $pdo->prepare($sql);
    $consulta->execute($valores);
    $chaves = $consulta->fetchAll(PDO::FETCH_COLUMN);
    $consulta->closeCursor();
    if ($chaves === []) {
        return '(1=0)';
    }
    array_push($params, ...$chaves);
    return "$chave IN (" . implode(', ', array_fill(0, count($chaves), '?')) . ')';
}

// True when a condition or an order names no alias but the listed table's
// own (A): the joins that bring descriptions are not needed to find the rows.
function kit_grade_so_tabela(string $texto): bool
{
    preg_match_all('/(?<![A-Za-z0-9_$])([A-Za-z_][A-Za-z0-9_$]*)\./', $texto, $m);
    return array_diff(array_unique($m[1]), ['A']) === [];
}

// Fewer rows than this found by a filter are read without walking the
// order's index: spread over a large table, ten of them lie farther apart
// than reading the whole table and sorting what was found.
const KIT_GRADE_POUCOS = 40;

// The same order on expressions no index serves: "A.ID DESC, A.NOME" gives
// "COALESCE(A.ID, A.ID) DESC, COALESCE(A.NOME, A.NOME)".
function kit_grade_ordem_natural(string $ordem): string
{
    return implode(', ', array_map(static function (string $item): string {
        preg_match('/^(.*?)((?:\s+(?:ASC|DESC))?)$/s', trim($item), $m);
        return 'COALESCE(' . $m[1] . ', ' . $m[1] . ')' . $m[2];
    }, explode(', ', $ordem)));
}
