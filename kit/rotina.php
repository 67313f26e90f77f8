<?php
// Rights of the signed-in user on the routine named in $acesso:
// $rowAcessoIncluir, $rowAcessoAlterar, $rowAcessoVer, $rowAcessoExcluir
// (and $rowAcessoImprimir), each 'S' or 'N'.
// The page has started the session already (its guard did).
// kit_acesso_negado() (lib/core/page.php) is the refusal of a page whose right is missing.
require_once __DIR__ . '/lib/core/access.php';
require_once __DIR__ . '/lib/core/page.php';
require_once __DIR__ . '/lib/core/session.php';

$rowAcessoIncluir = $rowAcessoAlterar = $rowAcessoVer = $rowAcessoExcluir = $rowAcessoImprimir = 'N';
if (isset($pdo) && $pdo instanceof PDO) {
    try {
        $kitDireitos = kit_direitos($pdo, (int) ($_SESSION['IDUSUARIO'] ?? 0), $acesso ?? '');
        $rowAcessoIncluir = $kitDireitos['INCLUIR'];
        $rowAcessoAlterar = $kitDireitos['ALTERAR'];
        $rowAcessoVer = $kitDireitos['VER'];
        $rowAcessoExcluir = $kitDireitos['EXCLUIR'];
        $rowAcessoImprimir = $kitDireitos['IMPRIMIR'];
        unset($kitDireitos);
    } catch (PDOException $e) {
        error_log('Direitos de acesso indisponíveis: ' . $e->getMessage());
    }
}
