<?php
// Escaping and small markup helpers shared by every renderer of the site library.

// Sites run in UTF-8 or in ISO-8859-1/15. Every character that matters for HTML
// is ASCII, so text that is not valid UTF-8 is escaped as single-byte text and
// its accented bytes pass through untouched instead of being replaced.
function kit_h($valor): string
{
    if ($valor === null) {
        return '';
    }
    if (is_bool($valor)) {
        $valor = $valor ? '1' : '0';
    }
    $texto = (string) $valor;
    $charset = mb_check_encoding($texto, 'UTF-8') ? 'UTF-8' : 'ISO-8859-1';
    return htmlspecialchars($texto, ENT_QUOTES | ENT_HTML5, $charset);
}

// A value for an inline JavaScript call inside an HTML attribute.
function kit_js_attr($valor): string
{
    $json = json_encode($valor, JSON_HEX_TAG | JSON_HEX_APOS | JSON_HEX_QUOT | JSON_HEX_AMP | JSON_INVALID_UTF8_SUBSTITUTE);
    return kit_h($json === false ? 'null' : $json);
}

// Attributes from a name => value map; true gives a bare attribute, null/false leaves it out.
function kit_atributos(array $atributos): string
{
    $partes = [];
    foreach ($atributos as $nome => $valor) {
        if ($valor === null || $valor === false) {
            continue;
        }
        $partes[] = $valor === true ? $nome : $nome . '="' . kit_h($valor) . '"';
    }
    return $partes ? ' ' . implode(' ', $partes) : '';
}

function kit_texto($valor): string
{
    return $valor === null ? '' : trim((string) $valor);
}

function kit_sim($flag): bool
{
    return strtoupper(kit_texto($flag)) === 'S';
}

// Unquoted Firebird identifiers only: table, column and procedure names that
// reach SQL text come from the page descriptors and must look like names.
function kit_identificador_valido($nome): bool
{
    return is_string($nome) && preg_match('/^[A-Za-z][A-Za-z0-9_$]{0,62}$/D', $nome) === 1;
}

// Value of a column in a fetched row, whatever the case of its key.
// Returns [found, value].
function kit_coluna_da_linha($linha, string $coluna): array
{
    if (is_object($linha)) {
        $linha = get_object_vars($linha);
    }
    if (!is_array($linha)) {
        return [false, null];
    }
    if (array_key_exists($coluna, $linha)) {
        return [true, $linha[$coluna]];
    }
    foreach ($linha as $chave => $valor) {
        if (is_string($chave) && strcasecmp($chave, $coluna) === 0) {
            return [true, $valor];
        }
    }
    return [false, null];
}

// Rows handed to the list renderers come as arrays or as statements.
function kit_linhas($tabela): array
{
    if ($tabela instanceof PDOStatement) {
        return $tabela->fetchAll(PDO::FETCH_ASSOC);
    }
    if ($tabela instanceof Traversable) {
        return iterator_to_array($tabela, false);
    }
    return is_array($tabela) ? array_values($tabela) : [];
}

// The connection the site's conexao.php left in the global scope.
function kit_pdo(): ?PDO
{
    $pdo = $GLOBALS['pdo'] ?? null;
    return $pdo instanceof PDO ? $pdo : null;
}

// A page variable set by the generated page (rights, mode), read without notices.
function kit_global($nome, $padrao = null)
{
    return array_key_exists($nome, $GLOBALS) ? $GLOBALS[$nome] : $padrao;
}
