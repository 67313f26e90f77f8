<?php
// About the site.
require_once __DIR__ . '/global.php';
require_once __DIR__ . '/lib/core/session.php';
require_once __DIR__ . '/lib/core/page.php';

kit_exigir_sessao();
kit_pagina_inicio('Sobre');
?>
<div class="card mx-auto kit-sobre" style="max-width: 32rem">
    <div class="card-body text-center">
        <img src="/imagens/logo.png" width="96" height="96" alt="" class="mb-3">
        <h1 class="h4">Sobre o sistema</h1>
        <p>Aplicação gerada pelo Palomir.</p>
        <p class="text-muted mb-1">Versão: <?= kit_h(VERSAO_SITE) ?></p>
        <p class="text-muted">Usuário: <?= kit_h($_SESSION['NOMEUSUARIO'] ?? '') ?></p>
        <a class="btn btn-primary" href="/principal.php">Voltar</a>
    </div>
</div>
<?php
kit_pagina_fim();
