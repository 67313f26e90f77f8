<?php
// Footer of every page.
require_once __DIR__ . '/global.php';
require_once __DIR__ . '/lib/core/html.php';
?>
<footer class="kit-rodape text-center text-muted small py-3 d-print-none">
    &copy; <?= date('Y') ?> &middot; <?= kit_h(VERSAO_SITE) ?>
</footer>
