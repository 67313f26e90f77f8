<?php
// Date interval (DATA1, DATA2) drawn where it is included.
require_once __DIR__ . '/core/filters.php';
echo kit_intervalo_data();
