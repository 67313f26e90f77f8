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
];

// The message for the user (plain text: escape it where it is printed).
// A user exception raised by a trigger carries the designer's own message.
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
    return 'Erro no banco de dados: ' . preg_replace('/^-\d+\s+/', '', $texto);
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
