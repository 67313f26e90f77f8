<?php
// Toolbar of a record form with the save button; leaves its div open for the page's buttons.
require_once __DIR__ . '/lib/core/toolbar.php';
echo kit_barra_ferramentas(true);
