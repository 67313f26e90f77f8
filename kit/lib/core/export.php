<?php
// Export of a listing as CSV (semicolons, UTF-8 with its mark, as spreadsheets
// in Portuguese open it): the listing's data endpoint writes each row as soon
// as it is built, so the memory a large export needs stays flat.

// Starts the download: headers, the byte-order mark and the titles row.
function kit_exportacao_inicio(string $nome, array $titulos): void
{
    if (function_exists('set_time_limit')) {
        set_time_limit(0);
    }
    while (ob_get_level() > 0) {
        ob_end_clean();
    }
    $arquivo = preg_replace('/[^a-z0-9_-]+/i', '_', $nome) ?: 'listagem';
    header('Content-Type: text/csv; charset=UTF-8');
    header('Content-Disposition: attachment; filename="' . $arquivo . '.csv"');
    header('Cache-Control: no-store');
    header('X-Content-Type-Options: nosniff');
    echo "\xEF\xBB\xBF";
    kit_exportacao_escrever($titulos);
}

// One cell of a listing row as plain text: the markup of the grid (line
// breaks, flag pictures, escaped characters) becomes what it shows.
function kit_exportacao_texto($celula): string
{
    $texto = (string) ($celula ?? '');
    $texto = preg_replace('/<img[^>]*ativo_s\.png[^>]*>/i', 'Sim', $texto);
    $texto = preg_replace('/<img[^>]*ativo_n\.png[^>]*>/i', 'Não', $texto);
    $texto = preg_replace('/<br\s*\/?>/i', ' ', $texto);
    // The fields of a grouped column, as its title joins them.
    $texto = str_replace('|', ' - ', $texto);
    $texto = html_entity_decode(strip_tags($texto), ENT_QUOTES | ENT_HTML5, 'UTF-8');
    if (!mb_check_encoding($texto, 'UTF-8')) {
        $texto = mb_convert_encoding($texto, 'UTF-8', 'Windows-1252');
    }
    $texto = trim(preg_replace('/\s+/u', ' ', $texto) ?? $texto);
    // A cell a spreadsheet would run as a formula is kept as text.
    if ($texto !== '' && strpos('=+-@', $texto[0]) !== false && !preg_match('/^-?[\d.,]+$/', $texto)) {
        $texto = "'" . $texto;
    }
    return $texto;
}

// One row of the listing (the action column, the first, is left out).
function kit_exportacao_linha(?array $linha): void
{
    if ($linha === null) {
        return;
    }
    static $escritas = 0;
    array_shift($linha);
    kit_exportacao_escrever(array_map('kit_exportacao_texto', $linha));
    if (++$escritas % 200 === 0) {
        flush();
    }
}

function kit_exportacao_escrever(array $valores): void
{
    static $saida = null;
    if ($saida === null) {
        $saida = fopen('php://output', 'w');
    }
    fputcsv($saida, $valores, ';', '"', '');
}
