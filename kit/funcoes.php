<?php
// Display formatters (dates, times, telephones, documents, money, list cells).
require_once __DIR__ . '/lib/core/format.php';
require_once __DIR__ . '/lib/core/reports.php';
