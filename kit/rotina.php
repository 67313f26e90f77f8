<?php
// Rights of the signed-in user on the routine named in $acesso:
// $rowAcessoIncluir, $rowAcessoAlterar, $rowAcessoVer, $rowAcessoExcluir
// (and $rowAcessoImprimir), each 'S' or 'N'.
// The page has started the session already (its guard did).
require_once __DIR__ . '/lib/core/access.php';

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
