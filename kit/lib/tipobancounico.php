<?php
// Filter widget: filtrobancounico(title, table, all, limiter), restricted to the company.
require_once __DIR__ . '/core/filters.php';
kit_filtros_multiempresa(true);
