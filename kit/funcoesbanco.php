<?php
// Helpers of the save endpoints: remover_simbolos, ConverterDataBanco3, handleFirebirdException.
require_once __DIR__ . '/lib/core/database.php';
// The listings' counts, forgotten when a save changes their table.
require_once __DIR__ . '/lib/core/grid.php';
