<?php
// Access rights of the application's users: ROTINAS names the routines,
// ACESSOS grants each user the actions on a routine.
require_once __DIR__ . '/html.php';

const KIT_ACOES = ['INCLUIR', 'ALTERAR', 'EXCLUIR', 'IMPRIMIR', 'VER'];

// User 1 is always the super administrator; others when USUARIOS.SUPERADMIN says so.
function kit_superadmin(PDO $pdo, int $usuario): bool
{
    if ($usuario === 1) {
        return true;
    }
    if ($usuario <= 0) {
        return false;
    }
    $consulta = $pdo->prepare('SELECT SUPERADMIN FROM USUARIOS WHERE ID = ?');
    $consulta->execute([$usuario]);
    $valor = $consulta->fetchColumn();
    $consulta->closeCursor();
    return kit_sim($valor);
}

// The user's rights on a routine, each 'S' or 'N'; a missing routine or grant gives 'N'.
function kit_direitos(PDO $pdo, int $usuario, $rotina): array
{
    $todos = array_fill_keys(KIT_ACOES, 'S');
    $nenhum = array_fill_keys(KIT_ACOES, 'N');
    if (kit_superadmin($pdo, $usuario)) {
        return $todos;
    }
    $nome = kit_texto($rotina);
    if ($usuario <= 0 || $nome === '') {
        return $nenhum;
    }
    $consulta = $pdo->prepare('SELECT ID FROM ROTINAS WHERE NOME = :acesso');
    $consulta->execute([':acesso' => $nome]);
    $idRotina = $consulta->fetchColumn();
    $consulta->closeCursor();
    if ($idRotina === false) {
        return $nenhum;
    }
    $consulta = $pdo->prepare('SELECT ID, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, VER FROM ACESSOS WHERE USUARIO = ? AND ROTINAS = ?');
    $consulta->execute([$usuario, (int) $idRotina]);
    $linha = $consulta->fetch(PDO::FETCH_ASSOC);
    $consulta->closeCursor();
    if ($linha === false) {
        return $nenhum;
    }
    $direitos = [];
    foreach (KIT_ACOES as $acao) {
        [, $valor] = kit_coluna_da_linha($linha, $acao);
        $direitos[$acao] = kit_sim($valor) ? 'S' : 'N';
    }
    return $direitos;
}

// Whether the rights let the user read the routine's records: viewing or
// changing them (a change form shows the record too).
function kit_pode_ler(array $direitos): bool
{
    return ($direitos['VER'] ?? 'N') === 'S' || ($direitos['ALTERAR'] ?? 'N') === 'S';
}

// Whether the menu shows the signed-in user an entry of the routine: only
// when the user may read its records. The rights of all routines are read
// once per request.
function kit_menu_permite(string $rotina): bool
{
    static $cache = [];
    $pdo = kit_pdo();
    $usuario = (int) ($_SESSION['IDUSUARIO'] ?? 0);
    if ($pdo === null || $usuario <= 0) {
        return false;
    }
    if (!array_key_exists($usuario, $cache)) {
        try {
            if (kit_superadmin($pdo, $usuario)) {
                $cache[$usuario] = true;
            } else {
                $consulta = $pdo->prepare('SELECT R.NOME, A.VER, A.ALTERAR FROM ACESSOS A JOIN ROTINAS R ON R.ID = A.ROTINAS WHERE A.USUARIO = ?');
                $consulta->execute([$usuario]);
                $legiveis = [];
                foreach ($consulta->fetchAll(PDO::FETCH_NUM) as [$nome, $ver, $alterar]) {
                    if (kit_sim($ver) || kit_sim($alterar)) {
                        $legiveis[kit_texto($nome)] = true;
                    }
                }
                $cache[$usuario] = $legiveis;
            }
        } catch (PDOException $e) {
            error_log('Direitos do menu indisponíveis: ' . $e->getMessage());
            $cache[$usuario] = [];
        }
    }
    return $cache[$usuario] === true || isset($cache[$usuario][kit_texto($rotina)]);
}
