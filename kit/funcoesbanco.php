<?php
// Helpers of the save endpoints: remover_simbolos, ConverterDataBanco3, handleFirebirdException.
require_once __DIR__ . '/lib/core/database.php';
