<?php
// Display formatters of the generated pages. Every formatter returns text that
// is safe to place in HTML: a value it cannot read comes back escaped as it was.
require_once __DIR__ . '/html.php';

function kit_digitos($valor): string
{
    return preg_replace('/\D+/', '', kit_texto($valor));
}

// Splits a Firebird date, time or timestamp text ("2024-05-01", "10:30:00.0000",
// "2024-05-01 10:30:00") into its parts; null when it is none of them.
function kit_partes_data_hora($valor): ?array
{
    if ($valor instanceof DateTimeInterface) {
        return ['d' => $valor->format('Y-m-d'), 't' => $valor->format('H:i:s')];
    }
    $texto = kit_texto($valor);
    if ($texto === '') {
        return null;
    }
    $data = null;
    $hora = null;
    if (preg_match('/^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$/', $texto, $m)) {
        if (!checkdate((int) $m[2], (int) $m[3], (int) $m[1])) {
            return null;
        }
        $data = "$m[1]-$m[2]-$m[3]";
        if (isset($m[4]) && $m[4] !== '') {
            $hora = [$m[4], $m[5], $m[6] ?? '00'];
        }
    } elseif (preg_match('/^(\d{2})\/(\d{2})\/(\d{4})(?: (\d{2}):(\d{2})(?::(\d{2}))?)?$/', $texto, $m)) {
        if (!checkdate((int) $m[2], (int) $m[1], (int) $m[3])) {
            return null;
        }
        $data = "$m[3]-$m[2]-$m[1]";
        if (isset($m[4]) && $m[4] !== '') {
            $hora = [$m[4], $m[5], $m[6] ?? '00'];
        }
    } elseif (preg_match('/^(\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?$/', $texto, $m)) {
        $hora = [str_pad($m[1], 2, '0', STR_PAD_LEFT), $m[2], $m[3] ?? '00'];
    } else {
        return null;
    }
    if ($hora !== null && ((int) $hora[0] > 23 || (int) $hora[1] > 59 || (int) $hora[2] > 59)) {
        return null;
    }
    return ['d' => $data, 't' => $hora === null ? null : implode(':', $hora)];
}

function FormatDate2($data): string
{
    $partes = kit_partes_data_hora($data);
    if ($partes === null || $partes['d'] === null) {
        return kit_h(kit_texto($data));
    }
    [$ano, $mes, $dia] = explode('-', $partes['d']);
    return "$dia/$mes/$ano";
}

function FormataHora($hora): string
{
    $partes = kit_partes_data_hora($hora);
    if ($partes === null || $partes['t'] === null) {
        return kit_h(kit_texto($hora));
    }
    return substr($partes['t'], 0, 5);
}

function FormatTimeStamp($momento): string
{
    $partes = kit_partes_data_hora($momento);
    if ($partes === null || $partes['d'] === null) {
        return kit_h(kit_texto($momento));
    }
    $texto = FormatDate2($partes['d']);
    return $partes['t'] === null ? $texto : $texto . ' ' . substr($partes['t'], 0, 5);
}

function FormataTelefone($telefone): string
{
    $d = kit_digitos($telefone);
    if (strlen($d) >= 12 && strlen($d) <= 13 && strncmp($d, '55', 2) === 0) {
        return '+55 ' . FormataTelefone(substr($d, 2));
    }
    switch (strlen($d)) {
        case 11:
            return '(' . substr($d, 0, 2) . ') ' . substr($d, 2, 5) . '-' . substr($d, 7);
        case 10:
            return '(' . substr($d, 0, 2) . ') ' . substr($d, 2, 4) . '-' . substr($d, 6);
        case 9:
            return substr($d, 0, 5) . '-' . substr($d, 5);
        case 8:
            return substr($d, 0, 4) . '-' . substr($d, 4);
    }
    return kit_h(kit_texto($telefone));
}

// Documents kept in numeric columns lose their leading zeros: they are put
// back when the value holds only digits and is shorter than the document.
function kit_documento($valor, int $tamanho): ?string
{
    $texto = kit_texto($valor);
    if ($texto === '') {
        return null;
    }
    $d = kit_digitos($texto);
    $so_digitos = preg_match('/^\d+$/', $texto) === 1;
    if (strlen($d) === $tamanho) {
        return $d;
    }
    if ($so_digitos && strlen($d) < $tamanho) {
        return str_pad($d, $tamanho, '0', STR_PAD_LEFT);
    }
    return null;
}

function formatarCEP($cep): string
{
    $d = kit_documento($cep, 8);
    return $d === null ? kit_h(kit_texto($cep)) : substr($d, 0, 5) . '-' . substr($d, 5);
}

function formatarCPF($cpf): string
{
    $d = kit_documento($cpf, 11);
    return $d === null ? kit_h(kit_texto($cpf))
        : substr($d, 0, 3) . '.' . substr($d, 3, 3) . '.' . substr($d, 6, 3) . '-' . substr($d, 9);
}

function formatarCnpj($cnpj): string
{
    $d = kit_documento($cnpj, 14);
    return $d === null ? kit_h(kit_texto($cnpj))
        : substr($d, 0, 2) . '.' . substr($d, 2, 3) . '.' . substr($d, 5, 3) . '/' . substr($d, 8, 4) . '-' . substr($d, 12);
}

// Procedure codes: the ten-digit table of the public health system
// (group.subgroup.form.procedure-digit) and the eight-digit private table.
function FormataCodProc($codigo): string
{
    $texto = kit_texto($codigo);
    $d = kit_digitos($texto);
    if (preg_match('/^\d+$/', $texto) === 1 && strlen($d) === 10) {
        return substr($d, 0, 2) . '.' . substr($d, 2, 2) . '.' . substr($d, 4, 2) . '.' . substr($d, 6, 3) . '-' . substr($d, 9);
    }
    if (preg_match('/^\d+$/', $texto) === 1 && strlen($d) === 8) {
        return substr($d, 0, 1) . '.' . substr($d, 1, 2) . '.' . substr($d, 3, 2) . '.' . substr($d, 5, 2) . '-' . substr($d, 7);
    }
    return kit_h($texto);
}

function kit_numero($valor): ?float
{
    if ($valor === null || $valor === '') {
        return null;
    }
    if (is_int($valor) || is_float($valor)) {
        return (float) $valor;
    }
    $texto = trim((string) $valor);
    return is_numeric($texto) ? (float) $texto : null;
}

// "2025-03-10" as "10/03/2025".
function kit_data_br(string $iso): string
{
    return preg_match('/^(\d{4})-(\d{2})-(\d{2})$/', $iso, $m) ? "$m[3]/$m[2]/$m[1]" : $iso;
}

// A number with the decimals it has, the Brazilian way (1.234,5; 12).
function kit_numero_br(float $numero): string
{
    $texto = rtrim(rtrim(number_format($numero, 6, ',', '.'), '0'), ',');
    return $texto === '-0' ? '0' : $texto;
}

// A number typed in a form as the database reads it: "1.234,56" and
// "1234,56" are 1234.56, "1234.56" too; a text that is no number comes back
// as it came (the database refuses it), an empty one as ''.
function kit_numero_postado(?string $texto): ?string
{
    if ($texto === null) {
        return null;
    }
    $limpo = trim(str_replace(['R$', ' ', "\u{00A0}"], '', $texto));
    if ($limpo === '') {
        return '';
    }
    if (preg_match('/^-?\d{1,3}(\.\d{3})+(,\d+)?$/', $limpo) || preg_match('/^-?\d+(,\d+)?$/', $limpo)) {
        return str_replace(',', '.', str_replace('.', '', $limpo));
    }
    return is_numeric($limpo) ? $limpo : trim($texto);
}

// A date and time typed in a form (10/03/2025 10:15, or 2025-03-10T10:15)
// as the database reads it; a text that is none comes back as it came.
function kit_data_hora_postada(?string $texto): ?string
{
    if ($texto === null || trim($texto) === '') {
        return null;
    }
    $partes = kit_partes_data_hora(trim($texto));
    if ($partes === null || !isset($partes['d'])) {
        return trim($texto);
    }
    return $partes['d'] . ' ' . ($partes['t'] ?? '00:00:00');
}

function kit_formata_numero($valor, int $decimais): string
{
    $numero = kit_numero($valor);
    return $numero === null ? kit_h(kit_texto($valor)) : number_format($numero, $decimais, ',', '.');
}

function FormataDinheiro($valor): string
{
    $numero = kit_numero($valor);
    return $numero === null ? kit_h(kit_texto($valor)) : 'R$ ' . number_format($numero, 2, ',', '.');
}

// One list cell by field kind (the kinds of the field rows).
function FormataCelula($valor, $tipo = 'TEXTO', $decimais = null): string
{
    $tipo = strtoupper(kit_texto($tipo));
    if ($valor === null) {
        return $tipo === 'INTEIRO' ? '0' : '';
    }
    switch ($tipo) {
        case 'DATA':
        case 'CALENDARIO':
            return FormatDate2($valor);
        case 'HORA':
            return FormataHora($valor);
        case 'TIMESTAMP':
            return FormatTimeStamp($valor);
        case 'CEP':
            return formatarCEP($valor);
        case 'CPF':
            return formatarCPF($valor);
        case 'CNPJ':
            return formatarCnpj($valor);
        case 'TELEFONE':
        case 'TELEFONEFIXO':
        case 'CELULAR':
            return FormataTelefone($valor);
        case 'DINHEIRO':
            return FormataDinheiro($valor);
        case 'CO':
        case 'CH':
        case 'TOTAL':
            return kit_formata_numero($valor, 2);
        case 'NUMERO':
        case 'SOMA':
            return is_numeric($decimais) ? kit_formata_numero($valor, (int) $decimais) : kit_h(str_replace('.', ',', kit_texto($valor)));
        case 'INTEIRO':
        case 'CONTAGEM':
            return kit_h(kit_texto($valor));
        case 'ONOFF':
            return in_array(strtoupper(kit_texto($valor)), ['', 'N', '0'], true) ? 'Não' : 'Sim';
        case 'SEXO':
        case 'SEXO(M/F/A)':
            return kit_h(kit_nome_sexo($valor));
        case 'SENHA':
        case 'PASSWORD':
            return kit_texto($valor) === '' ? '' : '••••••';
        case 'FOTO':
        case 'IMAGE':
            return '';
    }
    return kit_h(kit_texto($valor));
}

function kit_nome_sexo($valor): string
{
    $nomes = ['M' => 'Masculino', 'F' => 'Feminino', 'A' => 'Ambos'];
    $letra = strtoupper(kit_texto($valor));
    return $nomes[$letra] ?? kit_texto($valor);
}

// Kinds shown right-aligned in lists.
function kit_tipo_numerico($tipo): bool
{
    return in_array(strtoupper(kit_texto($tipo)), ['NUMERO', 'INTEIRO', 'DINHEIRO', 'CO', 'CH', 'TOTAL', 'SOMA', 'CONTAGEM'], true);
}
