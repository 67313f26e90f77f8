<?php
// Filter widget: filtrotexto(title, name, style).
require_once __DIR__ . '/core/filters.php';
