<?php
// Filter widget: filtrobancounico(title, table, all, limiter).
require_once __DIR__ . '/core/filters.php';
