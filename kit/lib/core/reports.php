<?php
// Posted filter values of the report pages on their way into SQL, the
// access check of the printable pages and the report query itself. Every
// value reaches the statement as a bound parameter: dates only as real dates,
// intervals only as numbers, chosen table rows only as whole-number keys.
require_once __DIR__ . '/html.php';
require_once __DIR__ . '/format.php';
require_once __DIR__ . '/session.php';

// A short page that ends the request (nothing of the page has been sent yet).
function kit_relatorio_encerrar(int $status, string $titulo, string $mensagem): void
{
    if (!headers_sent()) {
        http_response_code($status);
        header('Content-Type: text/html; charset=UTF-8');
    }
    echo '<!DOCTYPE html><html lang="pt-BR"><head><meta charset="UTF-8"><meta name="robots" content="noindex, nofollow">'
        . '<title>' . kit_h($titulo) . '</title><link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap.min.css"></head>'
        . '<body><main class="container py-4"><div class="alert alert-danger kit-recusa" role="alert">' . kit_h($mensagem) . '</div>'
        . '<button type="button" class="btn btn-secondary" onclick="history.back()">Voltar</button></main></body></html>';
    exit;
}

// The page's routine must grant the view right ($rowAcessoVer from rotina.php).
function kit_exigir_direito_ver($direito): void
{
    if (!kit_sim($direito)) {
        kit_relatorio_encerrar(403, 'Acesso negado', 'Acesso negado: você não tem permissão para ver esta página.');
    }
}

function kit_filtro_invalido(string $titulo): void
{
    kit_relatorio_encerrar(400, 'Filtro inválido', 'Filtro inválido: ' . $titulo . '.');
}

// A posted scalar ('' when missing; an array where a single value belongs is refused).
function kit_filtro_postado(string $nome, string $titulo): string
{
    $valor = $_POST[$nome] ?? '';
    if (!is_string($valor)) {
        kit_filtro_invalido($titulo);
    }
    return trim($valor);
}

// A date ("2024-05-01" or "01/05/2024") as Y-m-d; null when not given.
function kit_filtro_data(string $nome, string $titulo): ?string
{
    $texto = kit_filtro_postado($nome, $titulo);
    if ($texto === '') {
        return null;
    }
    $partes = kit_partes_data_hora($texto);
    if ($partes === null || $partes['d'] === null || $partes['t'] !== null) {
        kit_filtro_invalido($titulo);
    }
    return $partes['d'];
}

// The day after a date: the upper bound of a date interval is taken as
// "before the next day", so that timestamps of the last day count.
function kit_dia_seguinte(string $data): string
{
    return (new DateTimeImmutable($data))->modify('+1 day')->format('Y-m-d');
}

// A number of an interval ("10", "-2.5", "2,5"); null when not given.
function kit_filtro_numero(string $nome, string $titulo)
{
    $texto = kit_filtro_postado($nome, $titulo);
    if ($texto === '') {
        return null;
    }
    $texto = str_replace(',', '.', $texto);
    if (!preg_match('/^-?\d{1,15}(\.\d{1,6})?$/D', $texto)) {
        kit_filtro_invalido($titulo);
    }
    return strpos($texto, '.') === false ? (int) $texto : $texto;
}

// The key of one chosen row (0 when not given: no restriction).
function kit_filtro_chave(string $nome, string $titulo): int
{
    $texto = kit_filtro_postado($nome, $titulo);
    if ($texto === '') {
        return 0;
    }
    if (!preg_match('/^-?\d{1,18}$/D', $texto)) {
        kit_filtro_invalido($titulo);
    }
    return (int) $texto;
}

function kit_filtro_texto(string $nome, string $titulo): string
{
    $texto = kit_filtro_postado($nome, $titulo);
    if (mb_strlen($texto, 'UTF-8') > 200) {
        kit_filtro_invalido($titulo);
    }
    return $texto;
}

// An on/off switch: 'S' when ticked, 'N' otherwise.
function kit_filtro_onoff(string $nome): string
{
    return isset($_POST[$nome]) && kit_sim(is_string($_POST[$nome]) ? $_POST[$nome] : '') ? 'S' : 'N';
}

// The keys of the ticked boxes "ck" + table + "_ID_" + key of a multiple selection.
function kit_filtro_selecionados(string $tabela, string $titulo): array
{
    $prefixo = 'ck' . $tabela . '_ID_';
    $chaves = [];
    foreach ($_POST as $nome => $valor) {
        if (!is_string($nome) || strncmp($nome, $prefixo, strlen($prefixo)) !== 0) {
            continue;
        }
        $chave = substr($nome, strlen($prefixo));
        if (!is_string($valor) || !preg_match('/^\d{1,18}$/D', $chave) || trim($valor) !== $chave) {
            kit_filtro_invalido($titulo);
        }
        $chaves[(int) $chave] = (int) $chave;
    }
    return array_values($chaves);
}

// The keys chosen in a select picker (name + "[]").
function kit_filtro_lista_chaves(string $nome, string $titulo): array
{
    $valores = $_POST[$nome] ?? [];
    if (!is_array($valores)) {
        kit_filtro_invalido($titulo);
    }
    $chaves = [];
    foreach ($valores as $valor) {
        if (!is_string($valor) || !preg_match('/^\d{1,18}$/D', trim($valor))) {
            kit_filtro_invalido($titulo);
        }
        $chaves[(int) $valor] = (int) $valor;
    }
    return array_values($chaves);
}

// " (A.T = ? OR A.T = ?)" for the chosen keys.
function kit_sql_alternativas(string $coluna, array $chaves): string
{
    return ' (' . implode(' OR ', array_fill(0, count($chaves), $coluna . ' = ?')) . ')';
}

// Runs the report statement with its parameters; every row as a column => value map.
function kit_relatorio_linhas(PDO $pdo, string $sql, array $parametros): array
{
    try {
        $consulta = $pdo->prepare($sql);
        $consulta->execute(array_values($parametros));
        $linhas = $consulta->fetchAll(PDO::FETCH_ASSOC);
        $consulta->closeCursor();
        return $linhas;
    } catch (PDOException $e) {
        error_log('Consulta do relatório falhou: ' . $e->getMessage() . ' SQL=' . $sql);
        kit_relatorio_encerrar(500, 'Relatório indisponível', 'Não foi possível emitir o relatório. Verifique os filtros e tente novamente.');
    }
    return [];
}

// The first row of a statement (the summary's names of chosen rows).
function kit_relatorio_linha(PDO $pdo, string $sql, array $parametros): array
{
    try {
        $consulta = $pdo->prepare($sql);
        $consulta->execute(array_values($parametros));
        $linha = $consulta->fetch(PDO::FETCH_ASSOC);
        $consulta->closeCursor();
        return $linha === false ? [] : $linha;
    } catch (PDOException $e) {
        error_log('Consulta do resumo falhou: ' . $e->getMessage());
        return [];
    }
}

// The statement and its parameters, printed by pages generated with "Debug SQL".
function kit_relatorio_depurar(string $sql, array $parametros): string
{
    return '<pre class="kit-debug-sql d-print-none">SQL=' . kit_h($sql) . "\n" . kit_h(json_encode(array_values($parametros))) . '</pre>';
}

// The record key of the sheets and labels (query string "atitude"), 0 when absent.
function kit_chave_atitude(): int
{
    $valor = $_GET['atitude'] ?? ($_POST['atitude'] ?? '0');
    if (!is_string($valor) || !preg_match('/^\d{1,18}$/D', trim($valor))) {
        return 0;
    }
    return (int) trim($valor);
}

// The small form (not printed) that picks the record of a sheet or label.
function kit_escolha_registro(string $rotulo, int $atual): string
{
    return '<form method="get" class="d-print-none kit-escolha-registro row g-2 align-items-end my-2">'
        . '<div class="col-auto"><label class="form-label" for="atitude">' . kit_h($rotulo) . '</label>'
        . '<input type="number" min="1" class="form-control" id="atitude" name="atitude" value="' . ($atual > 0 ? $atual : '') . '"></div>'
        . '<div class="col-auto"><button type="submit" class="btn btn-primary">Abrir</button> '
        . '<button type="button" class="btn btn-outline-secondary" onclick="window.print()">Imprimir</button></div></form>';
}

// Code 39 bars of a label's record number, drawn here as SVG so that a label
// needs no outside service.
const KIT_CODE39 = [
    '0' => 'nnnwwnwnn', '1' => 'wnnwnnnnw', '2' => 'nnwwnnnnw', '3' => 'wnwwnnnnn', '4' => 'nnnwwnnnw',
    '5' => 'wnnwwnnnn', '6' => 'nnwwwnnnn', '7' => 'nnnwnnwnw', '8' => 'wnnwnnwnn', '9' => 'nnwwnnwnn',
    '*' => 'nwnnwnwnn',
];

function kit_codigo_barras($valor, int $altura = 75): string
{
    $texto = preg_replace('/\D+/', '', kit_texto($valor));
    if ($texto === '') {
        return '';
    }
    $x = 0;
    $barras = '';
    foreach (str_split('*' . $texto . '*') as $caractere) {
        foreach (str_split(KIT_CODE39[$caractere]) as $i => $largura) {
            $w = $largura === 'w' ? 3 : 1;
            if ($i % 2 === 0) {
                $barras .= '<rect x="' . $x . '" y="0" width="' . $w . '" height="' . $altura . '"/>';
            }
            $x += $w;
        }
        $x += 1;
    }
    return '<svg xmlns="http://www.w3.org/2000/svg" class="kit-codigo-barras" width="' . ($x * 2) . '" height="' . $altura
        . '" viewBox="0 0 ' . $x . ' ' . $altura . '" preserveAspectRatio="none" role="img" aria-label="' . kit_h($texto) . '">' . $barras . '</svg>';
}
