<?php
// The tables a generated site knows. The generator writes tabelas_site.php into
// the site root; the support pages that take a table name from the request
// (exclusion, audit, pictures) accept only the tables listed there.
require_once __DIR__ . '/html.php';

function kit_raiz_site(): string
{
    return dirname(__DIR__, 2);
}

// Table => ['tabela' => ..., 'chave' => 'A,B', 'chaves' => ['A', 'B'], 'rotina' => ...],
// names upper-cased.
// Entries that do not name a valid table and key are left out.
function kit_tabelas_site(): array
{
    static $cache = [];
    $arquivo = kit_raiz_site() . '/tabelas_site.php';
    if (array_key_exists($arquivo, $cache)) {
        return $cache[$arquivo];
    }
    $lista = is_file($arquivo) ? (static function (string $f) {
        return include $f;
    })($arquivo) : [];
    $tabelas = [];
    foreach (is_array($lista) ? $lista : [] as $tabela => $entrada) {
        if (!is_array($entrada)) {
            continue;
        }
        $chave = $entrada['chave'] ?? ($entrada[0] ?? null);
        $rotina = $entrada['rotina'] ?? ($entrada[1] ?? '');
        // A composite key lists its columns in order: 'PROFISSIONAL,CONVENIO' (or an array).
        $chaves = is_array($chave) ? array_values($chave) : explode(',', is_string($chave) ? $chave : '');
        $chaves = array_map(static function ($coluna) {
            return is_string($coluna) ? strtoupper(trim($coluna)) : '';
        }, $chaves);
        if (!kit_identificador_valido($tabela) || $chaves === [] || count($chaves) !== count(array_filter($chaves, 'kit_identificador_valido'))) {
            continue;
        }
        $nome = strtoupper($tabela);
        $tabelas[$nome] = ['tabela' => $nome, 'chave' => implode(',', $chaves), 'chaves' => $chaves, 'rotina' => kit_texto($rotina)];
    }
    return $cache[$arquivo] = $tabelas;
}

function kit_tabela_permitida($tabela): ?array
{
    if (!is_string($tabela) || !kit_identificador_valido($tabela)) {
        return null;
    }
    return kit_tabelas_site()[strtoupper($tabela)] ?? null;
}

// Column names of a table, upper-cased, from the catalogue.
function kit_colunas_tabela(PDO $pdo, string $tabela): array
{
    $consulta = $pdo->prepare(
        'SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME, F.RDB$FIELD_TYPE AS TIPO, F.RDB$FIELD_SUB_TYPE AS SUBTIPO '
        . 'FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE '
        . 'WHERE RF.RDB$RELATION_NAME = ?');
    $consulta->execute([strtoupper($tabela)]);
    $colunas = [];
    foreach ($consulta->fetchAll(PDO::FETCH_NUM) as [$nome, $tipo, $subtipo]) {
        $colunas[strtoupper(trim($nome))] = ['tipo' => (int) $tipo, 'subtipo' => (int) $subtipo];
    }
    return $colunas;
}

function kit_tabela_existe(PDO $pdo, string $tabela): bool
{
    $consulta = $pdo->prepare('SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?');
    $consulta->execute([strtoupper($tabela)]);
    return (int) $consulta->fetchColumn() > 0;
}
