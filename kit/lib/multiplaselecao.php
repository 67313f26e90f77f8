<?php
// Filter widget: filtromutiplaselecao(title, table).
require_once __DIR__ . '/core/filters.php';
