<?php
// Record operations of the support pages: exclusion and the audit stamps.
// Tables and keys come only from the site's allow-list, values only as parameters.
require_once __DIR__ . '/access.php';
require_once __DIR__ . '/page.php';
require_once __DIR__ . '/database.php';
require_once __DIR__ . '/session.php';
require_once __DIR__ . '/grid.php';

function kit_exigir_direito(PDO $pdo, int $usuario, array $alvo, array $acoes, string $mensagem): void
{
    $direitos = kit_direitos($pdo, $usuario, $alvo['rotina']);
    foreach ($acoes as $acao) {
        if ($direitos[$acao] === 'S') {
            return;
        }
    }
    throw new KitRecusa($mensagem, 403);
}

// Checks of an exclusion request: known table, whole-number key, the user's right.
function kit_pedido_exclusao(PDO $pdo, int $usuario, $tabela, $id): array
{
    $alvo = kit_alvo_requisicao($tabela);
    $chave = kit_registro_requisicao($id, $alvo);
    kit_exigir_direito($pdo, $usuario, $alvo, ['EXCLUIR'], 'Você não tem permissão para excluir registros desta tabela.');
    return [$alvo, $chave];
}

// Deletes one record (named by its whole key: the values of the key columns)
// and logs the deletion in AUDITORIA (when the database has it) in one
// statement, so neither happens without the other; false when no record had
// that key. (The driver cannot open an explicit transaction once a statement
// has run, hence the block.)
function kit_excluir_registro(PDO $pdo, array $alvo, array $chave): bool
{
    $onde = kit_condicao_chave($alvo);
    try {
        $consulta = $pdo->prepare('SELECT COUNT(*) FROM ' . $alvo['tabela'] . ' WHERE ' . $onde);
        $consulta->execute($chave);
        $existe = (int) $consulta->fetchColumn() > 0;
        $consulta->closeCursor();
        if (!$existe) {
            return false;
        }
        if (!kit_tabela_existe($pdo, 'AUDITORIA')) {
            $pdo->prepare('DELETE FROM ' . $alvo['tabela'] . ' WHERE ' . $onde)->execute($chave);
            kit_grade_esquecer_total($alvo['tabela']);
            return true;
        }
        // Table and key names are identifiers from the allow-list.
        $parametros = [];
        $condicoes = [];
        foreach ($alvo['chaves'] as $i => $coluna) {
            $parametros[] = 'C' . $i . ' BIGINT = ?';
            $condicoes[] = $coluna . ' = :C' . $i;
        }
        $comando = $pdo->prepare('EXECUTE BLOCK (' . implode(', ', $parametros) . ', REGISTRO VARCHAR(100) = ?, USUARIO INTEGER = ?, IP VARCHAR(45) = ?, VERSAO VARCHAR(20) = ?) AS BEGIN '
            . 'DELETE FROM ' . $alvo['tabela'] . ' WHERE ' . implode(' AND ', $condicoes) . '; '
            . 'IF (ROW_COUNT > 0) THEN INSERT INTO AUDITORIA (TABELA, CHAVEPRIMARIA, REGISTRO, OPERACAO, USUARIO, DATAHORA, IP, VERSAO) '
            . "VALUES ('" . $alvo['tabela'] . "', '" . $alvo['chave'] . "', :REGISTRO, 'E', :USUARIO, CURRENT_TIMESTAMP, :IP, :VERSAO); END");
        $comando->execute(array_merge($chave, [implode('-', $chave), (int) ($_SESSION['IDUSUARIO'] ?? 0) ?: null, kit_ip_cliente(), substr((string) ($_SESSION['VERSAO'] ?? ''), 0, 20)]));
        kit_grade_esquecer_total($alvo['tabela']);
        return true;
    } catch (PDOException $e) {
        throw new KitRecusa(handleFirebirdException($e), 409);
    }
}

// Logged events of one record, oldest first: [['operacao', 'usuario', 'data', 'ip', 'versao'], ...].
function kit_eventos_auditoria(PDO $pdo, array $alvo, array $chave): array
{
    if (!kit_tabela_existe($pdo, 'AUDITORIA')) {
        return [];
    }
    $consulta = $pdo->prepare('SELECT OPERACAO, USUARIO, DATAHORA, IP, VERSAO FROM AUDITORIA WHERE TABELA = ? AND REGISTRO = ? ORDER BY DATAHORA, ID');
    $consulta->execute([$alvo['tabela'], implode('-', $chave)]);
    $linhas = $consulta->fetchAll(PDO::FETCH_ASSOC);
    $nomes = kit_nomes_usuarios($pdo, array_column($linhas, 'USUARIO'));
    $operacoes = ['I' => 'Inclusão', 'A' => 'Alteração', 'E' => 'Exclusão', 'V' => 'Visualização'];
    return array_map(static function ($l) use ($nomes, $operacoes) {
        return [
            'operacao' => $operacoes[kit_texto($l['OPERACAO'])] ?? kit_texto($l['OPERACAO']),
            'usuario' => $l['USUARIO'] === null ? '' : ($nomes[(int) $l['USUARIO']] ?? (string) $l['USUARIO']),
            'data' => $l['DATAHORA'], 'ip' => kit_texto($l['IP']), 'versao' => kit_texto($l['VERSAO']),
        ];
    }, $linhas);
}

// The audit stamp groups a table may carry, with their captions.
const KIT_GRUPOS_AUDITORIA = [
    'Inclusão' => ['USER1', ['DATAUSER1', 'DATA1'], 'IP1', 'VERSAO1'],
    'Última alteração' => ['USER2', ['DATAUSER2', 'DATA2'], 'IP2', 'VERSAO2'],
    'Última visualização' => ['USERVISUALIZADOR', ['DATAVISUALIZADOR'], 'IP3', 'VERSAO3'],
];

// [caption => ['usuario' => name or id, 'data' => ..., 'ip' => ..., 'versao' => ...]] of one record; null when absent.
function kit_auditoria_registro(PDO $pdo, array $alvo, array $chave): ?array
{
    $existentes = kit_colunas_tabela($pdo, $alvo['tabela']);
    $colunas = [];
    $grupos = [];
    foreach (KIT_GRUPOS_AUDITORIA as $titulo => [$usuario, $datas, $ip, $versao]) {
        $data = null;
        foreach ($datas as $candidata) {
            if (isset($existentes[$candidata])) {
                $data = $candidata;
                break;
            }
        }
        $grupo = ['usuario' => $usuario, 'data' => $data, 'ip' => $ip, 'versao' => $versao];
        $grupo = array_filter($grupo, static function ($coluna) use ($existentes) {
            return $coluna !== null && isset($existentes[$coluna]);
        });
        if ($grupo !== []) {
            $grupos[$titulo] = $grupo;
            $colunas = array_merge($colunas, array_values($grupo));
        }
    }
    $select = $colunas === [] ? implode(', ', $alvo['chaves']) : implode(', ', $colunas);
    $consulta = $pdo->prepare('SELECT ' . $select . ' FROM ' . $alvo['tabela'] . ' WHERE ' . kit_condicao_chave($alvo));
    $consulta->execute($chave);
    $linha = $consulta->fetch(PDO::FETCH_ASSOC);
    $consulta->closeCursor();
    if ($linha === false) {
        return null;
    }
    $nomes = kit_nomes_usuarios($pdo, array_map(static function ($g) use ($linha) {
        return isset($g['usuario']) ? $linha[$g['usuario']] : null;
    }, $grupos));
    $resultado = [];
    foreach ($grupos as $titulo => $grupo) {
        $usuario = isset($grupo['usuario']) ? $linha[$grupo['usuario']] : null;
        $resultado[$titulo] = [
            'usuario' => $usuario === null ? '' : ($nomes[(int) $usuario] ?? (string) $usuario),
            'data' => isset($grupo['data']) ? $linha[$grupo['data']] : null,
            'ip' => isset($grupo['ip']) ? kit_texto($linha[$grupo['ip']]) : '',
            'versao' => isset($grupo['versao']) ? kit_texto($linha[$grupo['versao']]) : '',
        ];
    }
    return $resultado;
}

function kit_nomes_usuarios(PDO $pdo, array $ids): array
{
    $ids = array_values(array_unique(array_filter(array_map('intval', array_filter($ids, 'is_numeric')))));
    if ($ids === []) {
        return [];
    }
    $consulta = $pdo->prepare('SELECT ID, NOME FROM USUARIOS WHERE ID IN (' . implode(', ', array_fill(0, count($ids), '?')) . ')');
    $consulta->execute($ids);
    $nomes = [];
    foreach ($consulta->fetchAll(PDO::FETCH_NUM) as [$id, $nome]) {
        $nomes[(int) $id] = kit_texto($nome);
    }
    return $nomes;
}
