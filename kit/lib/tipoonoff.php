<?php
// Filter widget: filtroOnOff(title, name).
require_once __DIR__ . '/core/filters.php';
