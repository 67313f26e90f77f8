<?php
// Options of the choice inputs and filters, read from the application database.
// Table and column names come from the page descriptors and must be plain
// identifiers; every value travels as a bound parameter.
require_once __DIR__ . '/html.php';

// A limiter of the form "COLUMN=value" (several joined by AND or ";") narrows a
// lookup list. Anything else is not run as SQL.
function kit_limitador($limitador): array
{
    $texto = kit_texto($limitador);
    if ($texto === '') {
        return ['', []];
    }
    $condicoes = [];
    $valores = [];
    foreach (preg_split('/\s+AND\s+|;/i', $texto) as $parte) {
        if (!preg_match("/^\\s*([A-Za-z][A-Za-z0-9_$]{0,62})\\s*=\\s*(?:'([^']*)'|(-?\\d+))\\s*$/D", $parte, $m)) {
            error_log('Limitador de lista ignorado: ' . $texto);
            return ['', []];
        }
        $condicoes[] = $m[1] . ' = ?';
        $valores[] = isset($m[3]) && $m[3] !== '' ? (int) $m[3] : $m[2];
    }
    return [' WHERE ' . implode(' AND ', $condicoes), $valores];
}

// Number of input parameters of a selectable procedure, null when no such procedure.
function kit_entradas_procedimento(PDO $pdo, string $nome): ?int
{
    $consulta = $pdo->prepare('SELECT RDB$PROCEDURE_INPUTS FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?');
    $consulta->execute([strtoupper($nome)]);
    $entradas = $consulta->fetchColumn();
    $consulta->closeCursor();
    return $entradas === false ? null : (int) $entradas;
}

// [[value, text], ...] of a lookup table (or selectable procedure), ordered by text.
// Null when the names are not identifiers or the query fails.
function kit_opcoes_lista($tabela, $chave, $listar, $limitador = null, $argumento = null): ?array
{
    static $cache = [];
    $pdo = kit_pdo();
    $tabela = kit_texto($tabela);
    $chave = kit_texto($chave) === '' ? 'ID' : kit_texto($chave);
    $listar = kit_texto($listar) === '' ? 'NOME' : kit_texto($listar);
    if ($pdo === null || !kit_identificador_valido($tabela) || !kit_identificador_valido($chave) || !kit_identificador_valido($listar)) {
        return null;
    }
    $memoria = implode("\x1f", [spl_object_id($pdo), $tabela, $chave, $listar, kit_texto($limitador), kit_texto($argumento)]);
    if (array_key_exists($memoria, $cache)) {
        return $cache[$memoria];
    }
    try {
        [$onde, $valores] = kit_limitador($limitador);
        $origem = $tabela;
        $entradas = kit_entradas_procedimento($pdo, $tabela);
        if ($entradas !== null && $entradas > 0) {
            $origem = $tabela . '(' . implode(', ', array_fill(0, $entradas, '?')) . ')';
            $argumentos = array_fill(0, $entradas, null);
            $argumentos[0] = $argumento === null || kit_texto($argumento) === '' ? null : kit_texto($argumento);
            $valores = array_merge($argumentos, $valores);
        }
        $consulta = $pdo->prepare("SELECT $chave, $listar FROM $origem$onde ORDER BY 2");
        $consulta->execute($valores);
        $opcoes = [];
        foreach ($consulta->fetchAll(PDO::FETCH_NUM) as $linha) {
            $opcoes[] = [kit_texto($linha[0]), kit_texto($linha[1])];
        }
    } catch (PDOException $e) {
        error_log('Lista de ' . $tabela . ' indisponível: ' . $e->getMessage());
        $opcoes = null;
    }
    return $cache[$memoria] = $opcoes;
}

// Options of a fixed list written by the generator as "[A,B,C]".
function kit_opcoes_combo($lista): array
{
    $texto = kit_texto($lista);
    if (strlen($texto) >= 2 && $texto[0] === '[' && substr($texto, -1) === ']') {
        $texto = substr($texto, 1, -1);
    }
    $opcoes = [];
    foreach (explode(',', $texto) as $item) {
        $item = trim($item);
        if ($item !== '') {
            $opcoes[] = [$item, $item];
        }
    }
    return $opcoes;
}

function kit_html_opcoes(array $opcoes, $selecionado, ?string $vazio): string
{
    $valor = kit_texto($selecionado);
    $html = $vazio === null ? '' : '<option value="">' . kit_h($vazio) . '</option>';
    // A stored value missing from the list stays selectable, so saving the
    // form unchanged does not lose it.
    if ($valor !== '' && !in_array($valor, array_column($opcoes, 0), true)) {
        $html .= '<option' . kit_atributos(['value' => $valor, 'selected' => true]) . '>' . kit_h($valor) . '</option>';
    }
    foreach ($opcoes as [$chave, $texto]) {
        $html .= '<option' . kit_atributos(['value' => $chave, 'selected' => $valor !== '' && $chave === $valor]) . '>'
            . kit_h($texto) . '</option>';
    }
    return $html;
}
