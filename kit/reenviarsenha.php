<?php
// "Esqueci a senha" from the sign-in page. The site keeps passwords one-way
// and has no mail service, so it cannot send a password: it tells the user
// who can set a new one.
require_once __DIR__ . '/global.php';
require_once __DIR__ . '/lib/core/session.php';
require_once __DIR__ . '/lib/core/page.php';

kit_iniciar_sessao();
kit_cabecalhos_seguranca();
kit_pagina_inicio('Esqueci a senha');
?>
<div class="card mx-auto kit-reenviarsenha" style="max-width: 32rem">
    <div class="card-body text-center">
        <h1 class="h4">Esqueci a senha</h1>
        <p>Por segurança, as senhas deste sistema não são guardadas nem enviadas por e-mail.</p>
        <p>Peça ao administrador do sistema que cadastre uma nova senha para o seu usuário.</p>
        <a class="btn btn-primary" href="/index.html">Voltar</a>
    </div>
</div>
<?php
kit_pagina_fim();
