<?php
// Filter widget: filtrobancointervalo(title, table or name).
require_once __DIR__ . '/core/filters.php';
