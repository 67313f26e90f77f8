<?php
// Filter widget: filtroSP(title, table).
require_once __DIR__ . '/core/filters.php';
