<?php
// Draws the kit's raster pictures (PNG) into a folder: simple shapes and a
// 5x7 letter grid, anti-aliased by supersampling. Usage: php imagens.php DEST
if ($argc !== 2) {
    fwrite(STDERR, "uso: php imagens.php PASTA\n");
    exit(2);
}
$destino = rtrim($argv[1], '/');
@mkdir($destino . '/uf', 0777, true);

const LETRAS = [
    'A' => ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'B' => ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
    'C' => ['01111', '10000', '10000', '10000', '10000', '10000', '01111'],
    'D' => ['11110', '10001', '10001', '10001', '10001', '10001', '11110'],
    'E' => ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'F' => ['11111', '10000', '10000', '11110', '10000', '10000', '10000'],
    'G' => ['01111', '10000', '10000', '10011', '10001', '10001', '01111'],
    'I' => ['11111', '00100', '00100', '00100', '00100', '00100', '11111'],
    'J' => ['00111', '00010', '00010', '00010', '00010', '10010', '01100'],
    'L' => ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
    'M' => ['10001', '11011', '10101', '10101', '10001', '10001', '10001'],
    'N' => ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
    'O' => ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'P' => ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
    'R' => ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'S' => ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'T' => ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'U' => ['10001', '10001', '10001', '10001', '10001', '10001', '01110'],
];

// A layer is [inside(x, y): bool, [r, g, b, a]]; later layers cover earlier ones.
function pintar(string $arquivo, int $largura, int $altura, array $camadas): void
{
    $amostras = 4;
    $bruto = '';
    for ($y = 0; $y < $altura; $y++) {
        $bruto .= "\0";
        for ($x = 0; $x < $largura; $x++) {
            $soma = [0, 0, 0, 0];
            for ($sy = 0; $sy < $amostras; $sy++) {
                for ($sx = 0; $sx < $amostras; $sx++) {
                    $px = $x + ($sx + 0.5) / $amostras;
                    $py = $y + ($sy + 0.5) / $amostras;
                    for ($i = count($camadas) - 1; $i >= 0; $i--) {
                        if (($camadas[$i][0])($px, $py)) {
                            [$r, $g, $b, $a] = $camadas[$i][1];
                            $soma[0] += $r * $a;
                            $soma[1] += $g * $a;
                            $soma[2] += $b * $a;
                            $soma[3] += $a;
                            break;
                        }
                    }
                }
            }
            $n = $amostras * $amostras;
            $alfa = $soma[3] / $n;
            $bruto .= $alfa > 0
                ? chr((int) round($soma[0] / $soma[3])) . chr((int) round($soma[1] / $soma[3])) . chr((int) round($soma[2] / $soma[3])) . chr((int) round($alfa))
                : "\0\0\0\0";
        }
    }
    $bloco = static function (string $tipo, string $dados): string {
        return pack('N', strlen($dados)) . $tipo . $dados . pack('N', crc32($tipo . $dados));
    };
    file_put_contents($arquivo, "\x89PNG\r\n\x1a\n" . $bloco('IHDR', pack('NNCCCCC', $largura, $altura, 8, 6, 0, 0, 0))
        . $bloco('IDAT', gzcompress($bruto, 9)) . $bloco('IEND', ''));
}

function cor(string $hex, int $alfa = 255): array
{
    return [hexdec(substr($hex, 1, 2)), hexdec(substr($hex, 3, 2)), hexdec(substr($hex, 5, 2)), $alfa];
}

function circulo(float $cx, float $cy, float $r): callable
{
    return static function ($x, $y) use ($cx, $cy, $r) {
        return ($x - $cx) ** 2 + ($y - $cy) ** 2 <= $r * $r;
    };
}

function anel(float $cx, float $cy, float $r1, float $r2): callable
{
    return static function ($x, $y) use ($cx, $cy, $r1, $r2) {
        $d = ($x - $cx) ** 2 + ($y - $cy) ** 2;
        return $d <= $r2 * $r2 && $d >= $r1 * $r1;
    };
}

function retangulo(float $x0, float $y0, float $x1, float $y1, float $raio = 0): callable
{
    return static function ($x, $y) use ($x0, $y0, $x1, $y1, $raio) {
        if ($x < $x0 || $x > $x1 || $y < $y0 || $y > $y1) {
            return false;
        }
        $cx = min(max($x, $x0 + $raio), $x1 - $raio);
        $cy = min(max($y, $y0 + $raio), $y1 - $raio);
        return ($x - $cx) ** 2 + ($y - $cy) ** 2 <= $raio * $raio + 1e-9;
    };
}

function traco(float $x0, float $y0, float $x1, float $y1, float $espessura): callable
{
    return static function ($x, $y) use ($x0, $y0, $x1, $y1, $espessura) {
        $dx = $x1 - $x0;
        $dy = $y1 - $y0;
        $t = max(0, min(1, (($x - $x0) * $dx + ($y - $y0) * $dy) / ($dx * $dx + $dy * $dy)));
        return ($x - $x0 - $t * $dx) ** 2 + ($y - $y0 - $t * $dy) ** 2 <= ($espessura / 2) ** 2;
    };
}

function poligono(array $p): callable
{
    return static function ($x, $y) use ($p) {
        $dentro = false;
        for ($i = 0, $j = count($p) - 1; $i < count($p); $j = $i++) {
            if (($p[$i][1] > $y) !== ($p[$j][1] > $y)
                && $x < ($p[$j][0] - $p[$i][0]) * ($y - $p[$i][1]) / ($p[$j][1] - $p[$i][1]) + $p[$i][0]) {
                $dentro = !$dentro;
            }
        }
        return $dentro;
    };
}

function uniao(callable ...$formas): callable
{
    return static function ($x, $y) use ($formas) {
        foreach ($formas as $f) {
            if ($f($x, $y)) {
                return true;
            }
        }
        return false;
    };
}

// Letters centred on (cx, cy), each grid cell of size c.
function texto(string $letras, float $cx, float $cy, float $c): callable
{
    $largura = strlen($letras) * 6 * $c - $c;
    $x0 = $cx - $largura / 2;
    $y0 = $cy - 3.5 * $c;
    return static function ($x, $y) use ($letras, $x0, $y0, $c) {
        $coluna = (int) floor(($x - $x0) / $c);
        $linha = (int) floor(($y - $y0) / $c);
        if ($coluna < 0 || $linha < 0 || $linha > 6) {
            return false;
        }
        $indice = intdiv($coluna, 6);
        $bit = $coluna % 6;
        if ($indice >= strlen($letras) || $bit === 5) {
            return false;
        }
        return (LETRAS[$letras[$indice]][$linha][$bit] ?? '0') === '1';
    };
}

function coracao(float $cx, float $cy, float $r): callable
{
    return uniao(circulo($cx - $r * 0.5, $cy - $r * 0.25, $r * 0.55), circulo($cx + $r * 0.5, $cy - $r * 0.25, $r * 0.55),
        poligono([[$cx - $r * 1.02, $cy - $r * 0.05], [$cx + $r * 1.02, $cy - $r * 0.05], [$cx, $cy + $r * 1.05]]));
}

$branco = cor('#ffffff');
pintar("$destino/icone.png", 32, 32, [[retangulo(1, 1, 31, 31, 6), cor('#0d6efd')], [coracao(16, 17, 9), $branco]]);
pintar("$destino/logo.png", 190, 190, [[circulo(95, 95, 92), cor('#e8f0fe')], [coracao(95, 100, 62), cor('#dc3545')],
    [texto('P', 95, 92, 6), $branco]]);
pintar("$destino/ativo_s.png", 16, 16, [[circulo(8, 8, 7.5), cor('#198754')], [uniao(traco(4, 8.5, 7, 11.5, 2), traco(7, 11.5, 12, 5, 2)), $branco]]);
pintar("$destino/ativo_n.png", 16, 16, [[circulo(8, 8, 7.5), cor('#adb5bd')], [traco(4.5, 8, 11.5, 8, 2), $branco]]);
foreach (['sexom2' => ['M', '#0d6efd'], 'sexof2' => ['F', '#d63384'], 'sexomf2' => ['A', '#6f42c1']] as $nome => [$letra, $fundo]) {
    pintar("$destino/$nome.png", 24, 24, [[circulo(12, 12, 11.5), cor($fundo)], [texto($letra, 12, 12, 2), $branco]]);
}
pintar("$destino/leito_livre.png", 24, 24, [[retangulo(1, 1, 23, 23, 4), cor('#198754')], [texto('L', 12, 12, 2), $branco]]);
pintar("$destino/leito_ocupado.png", 24, 24, [[retangulo(1, 1, 23, 23, 4), cor('#dc3545')], [texto('O', 12, 12, 2), $branco]]);
pintar("$destino/editar.png", 16, 16, [[traco(3.5, 12.5, 12, 4, 3.2), cor('#f0ad4e')], [poligono([[1.5, 14.5], [2.2, 10.8], [5.2, 13.8]]), cor('#343a40')],
    [traco(11, 3, 13.5, 5.5, 1.2), cor('#dc3545')]]);
pintar("$destino/editar2.png", 16, 16, [[function ($x, $y) {
    return (($x - 8) / 7.2) ** 2 + (($y - 8) / 4.6) ** 2 <= 1;
}, cor('#0d6efd')], [circulo(8, 8, 3.4), $branco], [circulo(8, 8, 1.8), cor('#212529')]]);
pintar("$destino/lixeira.png", 16, 16, [[retangulo(3.5, 4.5, 12.5, 15, 1.5), cor('#6c757d')], [retangulo(2, 2.5, 14, 4, 0.5), cor('#495057')],
    [retangulo(6, 1, 10, 3), cor('#495057')], [uniao(retangulo(5.6, 6, 6.6, 13.5), retangulo(9.4, 6, 10.4, 13.5)), $branco]]);
pintar("$destino/nofind.png", 128, 128, [[anel(54, 54, 30, 40), cor('#6c757d')], [traco(82, 82, 112, 112, 14), cor('#6c757d')],
    [uniao(traco(42, 42, 66, 66, 7), traco(66, 42, 42, 66, 7)), cor('#dc3545')]]);
foreach (['AC', 'AL', 'AP', 'AM', 'BA', 'CE', 'DF', 'ES', 'GO', 'MA', 'MT', 'MS', 'MG', 'PA', 'PB', 'PR', 'PE', 'PI', 'RJ', 'RN', 'RS', 'RO', 'RR', 'SC', 'SP', 'SE', 'TO'] as $uf) {
    pintar("$destino/uf/$uf.png", 36, 24, [[retangulo(0, 0, 36, 24, 3), cor('#198754')], [retangulo(2, 2, 34, 22, 2), cor('#0b5a36')],
        [texto($uf, 18, 12, 2), cor('#ffc107')]]);
}
