<?php
// Sign-out (the menu's "Sair" posts here).
require_once __DIR__ . '/lib/core/session.php';

kit_iniciar_sessao();
kit_cabecalhos_seguranca();
kit_encerrar_sessao();
header('Location: /index.html', true, 303);
