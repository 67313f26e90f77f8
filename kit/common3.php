<?php
// Field renderers and formatters of the master-detail reports.
require_once __DIR__ . '/lib/core/fields.php';
