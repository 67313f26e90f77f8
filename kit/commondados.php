<?php
// Field renderers of the record forms: campopuro, campopuro2, textobasetela.
require_once __DIR__ . '/lib/core/fields.php';
