<?php
// Helpers of the save endpoints: posted values on their way into the database.
require_once __DIR__ . '/format.php';

// Telephone, CPF, CNPJ and CEP are stored as their digits only.
function remover_simbolos($valor): string
{
    return kit_digitos($valor);
}

// A posted date ("2024-05-01" from a date input, "01/05/2024" typed, with or
// without a time) as the ISO text Firebird reads; '' when it is not a date, so
// that nothing but digits and dashes can reach a statement through it.
function ConverterDataBanco3($data): string
{
    $partes = kit_partes_data_hora($data);
    return ($partes === null || $partes['d'] === null) ? '' : $partes['d'];
}

// SQL codes the driver reports for the errors users meet most, with the text shown for each.
const KIT_ERROS_FIREBIRD = [
    -803 => 'Já existe um registro com este valor (chave duplicada).',
    -530 => 'O registro está ligado a outro cadastro e não pode ser excluído ou alterado.',
    -625 => 'Um campo obrigatório não foi preenchido ou tem valor inválido.',
    -802 => 'Um valor é maior do que o campo permite.',
    -413 => 'Um valor não pôde ser convertido (verifique números e datas).',
    -913 => 'O registro está sendo alterado por outro usuário. Tente novamente.',
    -551 => 'Sem permissão no banco de dados para esta operação.',
    -297 => 'Um valor informado não é aceito pelas regras do cadastro.',
];

// The message for the user (plain text: escape it where it is printed).
// A user exception raised by a trigger carries the designer's own message;
// any other error gets a plain Portuguese text (its own text is logged).
function handleFirebirdException(Throwable $e): string
{
    $texto = kit_texto(preg_replace('/^SQLSTATE\[\w+\]:\s*General error:?\s*/', '', $e->getMessage()));
    $codigo = kit_codigo_firebird($e);
    if (preg_match('/exception \d+\s+\S+\s+(.*?)(?:\s+At (?:trigger|procedure|block)\b.*)?$/s', $texto, $m) && trim($m[1]) !== '') {
        return trim($m[1]);
    }
    if (stripos($texto, 'lock conflict') !== false || stripos($texto, 'deadlock') !== false) {
        $codigo = -913;
    } elseif (stripos($texto, 'string right truncation') !== false || stripos($texto, 'numeric overflow') !== false) {
        $codigo = -802;
    } elseif (stripos($texto, 'conversion error') !== false) {
        $codigo = -413;
    } elseif (stripos($texto, 'requires non-null value') !== false) {
        // The driver itself refuses a null for a required parameter.
        $codigo = -625;
    }
    if ($codigo !== null && isset(KIT_ERROS_FIREBIRD[$codigo])) {
        return KIT_ERROS_FIREBIRD[$codigo];
    }
    // The database's own text names tables, columns and statements: it goes
    // to the server's log, the user gets a plain message.
    error_log('Erro do banco de dados: ' . $texto);
    return 'Erro no banco de dados: a operação não pôde ser concluída.';
}

// The column a database error names, when it names one (a required column
// left empty: validation error for column "T"."C"). Null otherwise.
function kit_campo_do_erro(string $texto): ?string
{
    if (preg_match('/column\s+"?[A-Z0-9_$]+"?\."?([A-Z0-9_$]+)"?/i', $texto, $m)) {
        return strtoupper($m[1]);
    }
    return null;
}

// Whether the caller (a form's script) asked for a JSON answer.
function kit_pede_json(): bool
{
    return stripos((string) ($_SERVER['HTTP_ACCEPT'] ?? ''), 'application/json') !== false;
}

// A save endpoint's refusal for a form that asked for JSON: {erro, campo}
// with the status, whatever the endpoint had printed before, then stop.
// Returns (doing nothing) when the caller wants the HTML page.
function kit_responder_erro_gravacao(string $mensagem, int $status, ?string $campo): void
{
    if (!kit_pede_json()) {
        return;
    }
    while (ob_get_level() > 0) {
        ob_end_clean();
    }
    // Pages of an ANSI project carry their texts in the ANSI code page.
    if (!mb_check_encoding($mensagem, 'UTF-8')) {
        $mensagem = mb_convert_encoding($mensagem, 'UTF-8', 'Windows-1252');
    }
    http_response_code($status);
    header('Content-Type: application/json; charset=UTF-8');
    echo json_encode(['erro' => trim($mensagem), 'campo' => $campo], JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE);
    exit;
}

// The SQL code of a driver exception, when it has one.
function kit_codigo_firebird(Throwable $e): ?int
{
    if ($e instanceof PDOException && is_array($e->errorInfo) && isset($e->errorInfo[1]) && is_int($e->errorInfo[1])) {
        return $e->errorInfo[1];
    }
    if (preg_match('/General error:\s*(-\d+)\s/', $e->getMessage(), $m)) {
        return (int) $m[1];
    }
    return null;
}

// The columns the site rewrites when a record is only looked at: not part of
// what a user edits.
const KIT_COLUNAS_VISUALIZACAO = ['USERVISUALIZADOR', 'DATAVISUALIZADOR', 'IP3', 'VERSAO3'];

// A fingerprint of a stored record (SELECT * row): the record form carries it
// as `versao`, and the save refuses the post when the stored record no longer
// has it, so a stale copy never overwrites another user's change.
function kit_versao_registro(array $linha): string
{
    $valores = [];
    foreach ($linha as $coluna => $valor) {
        $coluna = strtoupper((string) $coluna);
        if (in_array($coluna, KIT_COLUNAS_VISUALIZACAO, true)) {
            continue;
        }
        if (is_resource($valor)) {
            $valor = stream_get_contents($valor);
        }
        $valores[$coluna] = $valor === null ? null : (string) $valor;
    }
    ksort($valores);
    return hash('sha256', json_encode($valores, JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE));
}

// The fingerprint of the record of a table with the given key values, or ''
// when there is none. Names come from the generated page, values are bound.
function kit_versao_registro_tabela(PDO $pdo, string $tabela, array $chave): string
{
    if (!kit_identificador_valido($tabela) || $chave === []) {
        return '';
    }
    $condicoes = [];
    foreach (array_keys($chave) as $coluna) {
        if (!kit_identificador_valido($coluna)) {
            return '';
        }
        $condicoes[] = $coluna . ' = ?';
    }
    $consulta = $pdo->prepare('SELECT * FROM ' . $tabela . ' WHERE ' . implode(' AND ', $condicoes));
    $consulta->execute(array_values($chave));
    $linha = $consulta->fetch(PDO::FETCH_ASSOC);
    $consulta->closeCursor();
    return $linha === false ? '' : kit_versao_registro($linha);
}

// The key of a generated page's record as the request carries it: "0" for a
// new record ([]), else as many whole numbers as the table's key has columns,
// joined by "-" (12 or 12-5). null when it is anything else.
function kit_chave_registro($texto, int $partes = 1): ?array
{
    $texto = is_string($texto) || is_int($texto) ? trim((string) $texto) : '';
    if ($texto === '0') {
        return [];
    }
    $padrao = '/^\d{1,10}' . str_repeat('-\d{1,10}', max(0, $partes - 1)) . '$/D';
    if (!preg_match($padrao, $texto)) {
        return null;
    }
    $valores = array_map('intval', explode('-', $texto));
    foreach ($valores as $valor) {
        if ($valor > 2147483647) {
            return null;
        }
    }
    return $valores;
}
