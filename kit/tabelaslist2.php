<?php
// Lists of the generated pages: listatabela2, listatabela3, listatabelaD.
require_once __DIR__ . '/lib/core/lists.php';
