<?php
// Test bootstrap: the site library, and the throw-away database on first use.
error_reporting(E_ALL);
ini_set('display_errors', '1');
// The library logs refused lookups and database errors; keep them out of the test report.
ini_set('error_log', sys_get_temp_dir() . '/kit-phpunit-' . getmypid() . '.log');
register_shutdown_function(static function () {
    @unlink(ini_get('error_log'));
});
date_default_timezone_set('America/Sao_Paulo');

require_once __DIR__ . '/support/KitDatabase.php';
require_once __DIR__ . '/support/KitSiteServer.php';
require_once __DIR__ . '/support/KitHtml.php';
require_once dirname(__DIR__) . '/lib/core/format.php';
require_once dirname(__DIR__) . '/lib/core/database.php';
require_once dirname(__DIR__) . '/lib/core/fields.php';
require_once dirname(__DIR__) . '/lib/core/lists.php';
require_once dirname(__DIR__) . '/lib/core/charts.php';
require_once dirname(__DIR__) . '/lib/core/filters.php';
require_once dirname(__DIR__) . '/lib/core/access.php';
require_once dirname(__DIR__) . '/lib/core/login.php';
require_once dirname(__DIR__) . '/lib/core/records.php';
