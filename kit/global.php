<?php
// Site-wide settings of a generated site. VERSAO_SITE is stamped into the
// VERSAO columns; the generator may define it first (in conexao.php).
if (!defined('VERSAO_SITE')) {
    define('VERSAO_SITE', 'Palomir-1.0');
}
date_default_timezone_set('America/Sao_Paulo');
