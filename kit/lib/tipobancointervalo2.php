<?php
// Filter widget: filtrobancointervalo(title, table or name), restricted to the company.
require_once __DIR__ . '/core/filters.php';
kit_filtros_multiempresa(true);
