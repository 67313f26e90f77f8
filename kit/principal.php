<?php
// Landing page of a system: principal.php?banner=S|N&sistema=N.
require_once __DIR__ . '/global.php';
require_once __DIR__ . '/lib/core/session.php';
require_once __DIR__ . '/lib/core/page.php';

kit_exigir_sessao();
$sistema = filter_input(INPUT_GET, 'sistema', FILTER_VALIDATE_INT, ['options' => ['min_range' => 1]]);
if ($sistema) {
    $_SESSION['IDSISTEMA'] = $sistema;
}
$banner = strtoupper((string) filter_input(INPUT_GET, 'banner')) !== 'N';
try {
    $pdo = kit_conectar();
} catch (KitRecusa $recusa) {
    kit_recusar($recusa);
}
$menu = __DIR__ . '/menu' . (int) $_SESSION['IDSISTEMA'] . '.php';
$menuHorizontal = __DIR__ . '/menu_horizontal1.php';
kit_pagina_inicio('Principal');
if (is_file($menu)) {
    include $menu;
    echo '<div style="height: 56px"></div>';
}
if (is_file($menuHorizontal)) {
    include $menuHorizontal;
    echo '</ul></div>';
}
?>
<div class="kit-principal text-center">
<?php if ($banner) { ?>
    <img src="/imagens/logo.png" width="190" height="190" alt="" class="my-4">
<?php } ?>
    <h1 class="h3">Bem-vindo(a), <?= kit_h($_SESSION['NOMEUSUARIO'] ?? '') ?></h1>
    <p class="text-muted">Escolha uma opção no menu.</p>
</div>
<?php
kit_pagina_fim();
