<?php
// Field renderers and formatters of the record sheets.
require_once __DIR__ . '/lib/core/fields.php';
