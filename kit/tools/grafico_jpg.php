<?php
// Writes figuras/grafico.jpg, the bar picture of the classic chart pages: an
// 8x8 baseline JPEG of one colour, which the page stretches to each bar's
// height. The site has no image library to rely on, so the file is encoded
// here: one block per component, only its DC term, and the smallest Huffman
// tables that hold the codes it uses. Usage: php grafico_jpg.php DEST
if ($argc !== 2) {
    fwrite(STDERR, "uso: php grafico_jpg.php PASTA\n");
    exit(2);
}
$destino = rtrim($argv[1], '/');
@mkdir($destino, 0777, true);

const COR = [0x4b, 0x6c, 0xb7];

function segmento(int $marca, string $corpo): string
{
    return pack('CCn', 0xFF, $marca, strlen($corpo) + 2) . $corpo;
}

// The block's DC term for a flat 8x8 block: 8 * (value - 128).
[$r, $g, $b] = COR;
$componentes = [
    0.299 * $r + 0.587 * $g + 0.114 * $b,
    128 - 0.168736 * $r - 0.331264 * $g + 0.5 * $b,
    128 + 0.5 * $r - 0.418688 * $g - 0.081312 * $b,
];
$termos = array_map(function ($v) {
    return 8 * ((int) round($v) - 128);
}, $componentes);
$categoria = function (int $v): int {
    $n = 0;
    for ($a = abs($v); $a > 0; $a >>= 1) {
        $n++;
    }
    return $n;
};
$categorias = array_values(array_unique(array_map($categoria, $termos)));
sort($categorias);
// Two-bit codes 00, 01, 10 for the (at most three) categories.
$codigoDC = [];
foreach ($categorias as $i => $c) {
    $codigoDC[$c] = [$i, 2];
}

$bits = '';
foreach ($termos as $v) {
    $c = $categoria($v);
    [$codigo, $tamanho] = $codigoDC[$c];
    $bits .= str_pad(decbin($codigo), $tamanho, '0', STR_PAD_LEFT);
    if ($c > 0) {
        $extra = $v >= 0 ? $v : $v + (1 << $c) - 1;
        $bits .= str_pad(decbin($extra), $c, '0', STR_PAD_LEFT);
    }
    $bits .= '0'; // end of block: the AC table's only code
}
$bits .= str_repeat('1', (8 - strlen($bits) % 8) % 8);
$dados = '';
foreach (str_split($bits, 8) as $byte) {
    $valor = bindec($byte);
    $dados .= chr($valor) . ($valor === 0xFF ? "\x00" : '');
}

$contagemDC = array_fill(0, 16, 0);
$contagemDC[1] = count($categorias);
$contagemAC = array_fill(0, 16, 0);
$contagemAC[0] = 1;
$jpeg = "\xFF\xD8"
    . segmento(0xE0, "JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    . segmento(0xDB, "\x00" . str_repeat("\x01", 64))
    . segmento(0xC0, "\x08\x00\x08\x00\x08\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00")
    . segmento(0xC4, "\x00" . pack('C*', ...$contagemDC) . pack('C*', ...$categorias))
    . segmento(0xC4, "\x10" . pack('C*', ...$contagemAC) . "\x00")
    . segmento(0xDA, "\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00")
    . $dados
    . "\xFF\xD9";
file_put_contents($destino . '/grafico.jpg', $jpeg);
