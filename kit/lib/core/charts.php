<?php
// Chart reports drawn on the server as SVG, so a chart page needs no script
// library and prints as it shows.
require_once __DIR__ . '/format.php';

const KIT_CORES = ['#0d6efd', '#dc3545', '#198754', '#ffc107', '#6f42c1', '#fd7e14', '#20c997', '#d63384', '#0dcaf0', '#6c757d'];

// [[label, value], ...] from the first of the three row sets that has rows.
function kit_pontos_grafico(array $fontes, string $rotulo, string $valor): array
{
    foreach ($fontes as $fonte) {
        $linhas = kit_linhas($fonte);
        if ($linhas === []) {
            continue;
        }
        $pontos = [];
        foreach ($linhas as $linha) {
            [, $texto] = kit_coluna_da_linha($linha, $rotulo);
            [, $numero] = kit_coluna_da_linha($linha, $valor);
            $pontos[] = [kit_texto($texto), kit_numero($numero) ?? 0.0];
        }
        return $pontos;
    }
    return [];
}

function kit_grafico(string $tipo, $tabela, $tabela2, $tabela3, $rotulo, $valor): string
{
    $pontos = kit_pontos_grafico([$tabela, $tabela2, $tabela3], kit_texto($rotulo), kit_texto($valor));
    if ($pontos === []) {
        return '<div class="alert alert-warning kit-grafico">Nenhum dado para o gráfico.</div>';
    }
    switch ($tipo) {
        case 'pizza':
            $svg = kit_svg_pizza($pontos);
            break;
        case 'linha':
            $svg = kit_svg_eixos($pontos, false);
            break;
        default:
            $svg = kit_svg_eixos($pontos, true);
    }
    return '<figure class="kit-grafico kit-grafico-' . $tipo . ' text-center">' . $svg . kit_legenda_grafico($pontos, $tipo === 'pizza') . '</figure>';
}

function kit_num_svg(float $n): string
{
    return rtrim(rtrim(number_format($n, 2, '.', ''), '0'), '.');
}

function kit_svg_pizza(array $pontos): string
{
    $total = array_sum(array_map(static function ($p) {
        return max(0.0, $p[1]);
    }, $pontos));
    $svg = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 320 320" width="320" height="320" role="img" aria-label="Gráfico de pizza">';
    if ($total <= 0) {
        return $svg . '<circle cx="160" cy="160" r="150" fill="#e9ecef"/></svg>';
    }
    $angulo = -M_PI / 2;
    foreach ($pontos as $i => [$texto, $numero]) {
        $fatia = max(0.0, $numero) / $total * 2 * M_PI;
        $cor = KIT_CORES[$i % count(KIT_CORES)];
        $titulo = '<title>' . kit_h($texto) . ': ' . kit_formata_numero($numero, 2) . '</title>';
        if ($fatia >= 2 * M_PI - 1e-9) {
            $svg .= '<circle cx="160" cy="160" r="150" fill="' . $cor . '">' . $titulo . '</circle>';
            break;
        }
        if ($fatia <= 0) {
            continue;
        }
        $x1 = 160 + 150 * cos($angulo);
        $y1 = 160 + 150 * sin($angulo);
        $angulo += $fatia;
        $x2 = 160 + 150 * cos($angulo);
        $y2 = 160 + 150 * sin($angulo);
        $svg .= '<path d="M160 160 L' . kit_num_svg($x1) . ' ' . kit_num_svg($y1) . ' A150 150 0 ' . ($fatia > M_PI ? 1 : 0) . ' 1 '
            . kit_num_svg($x2) . ' ' . kit_num_svg($y2) . ' Z" fill="' . $cor . '" stroke="#fff" stroke-width="1">' . $titulo . '</path>';
    }
    return $svg . '</svg>';
}

// Bars or a line over a value axis starting at zero.
function kit_svg_eixos(array $pontos, bool $barras): string
{
    $largura = 900;
    $altura = 300;
    $margem = 50;
    $maximo = max(array_map(static function ($p) {
        return $p[1];
    }, $pontos));
    $minimo = min(0.0, min(array_map(static function ($p) {
        return $p[1];
    }, $pontos)));
    $faixa = ($maximo - $minimo) > 0 ? $maximo - $minimo : 1.0;
    $y = static function (float $v) use ($altura, $margem, $minimo, $faixa) {
        return $altura - $margem - ($v - $minimo) / $faixa * ($altura - 2 * $margem);
    };
    $passo = ($largura - 2 * $margem) / count($pontos);
    $svg = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ' . $largura . ' ' . $altura . '" width="100%" role="img" aria-label="'
        . ($barras ? 'Gráfico de barras' : 'Gráfico de linha') . '" style="max-width:' . $largura . 'px">';
    $svg .= '<line x1="' . $margem . '" y1="' . kit_num_svg($y(0.0)) . '" x2="' . ($largura - $margem) . '" y2="' . kit_num_svg($y(0.0)) . '" stroke="#333"/>';
    $svg .= '<line x1="' . $margem . '" y1="' . $margem . '" x2="' . $margem . '" y2="' . ($altura - $margem) . '" stroke="#333"/>';
    foreach ([$minimo, ($minimo + $maximo) / 2, $maximo] as $marca) {
        $svg .= '<text x="' . ($margem - 4) . '" y="' . kit_num_svg($y($marca) + 4) . '" font-size="11" text-anchor="end">'
            . kit_formata_numero($marca, 0) . '</text>';
    }
    $linha = [];
    foreach ($pontos as $i => [$texto, $numero]) {
        $centro = $margem + $passo * ($i + 0.5);
        $titulo = '<title>' . kit_h($texto) . ': ' . kit_formata_numero($numero, 2) . '</title>';
        if ($barras) {
            $topo = min($y($numero), $y(0.0));
            $svg .= '<rect x="' . kit_num_svg($centro - $passo * 0.35) . '" y="' . kit_num_svg($topo) . '" width="' . kit_num_svg($passo * 0.7)
                . '" height="' . kit_num_svg(abs($y($numero) - $y(0.0))) . '" fill="' . KIT_CORES[$i % count(KIT_CORES)] . '">' . $titulo . '</rect>';
        } else {
            $linha[] = kit_num_svg($centro) . ',' . kit_num_svg($y($numero));
            $svg .= '<circle cx="' . kit_num_svg($centro) . '" cy="' . kit_num_svg($y($numero)) . '" r="4" fill="' . KIT_CORES[0] . '">' . $titulo . '</circle>';
        }
        $svg .= '<text x="' . kit_num_svg($centro) . '" y="' . ($altura - $margem + 16) . '" font-size="11" text-anchor="middle">'
            . kit_h(mb_strimwidth($texto, 0, 14, '…', 'UTF-8')) . '</text>';
    }
    if (!$barras && $linha !== []) {
        $svg .= '<polyline points="' . implode(' ', $linha) . '" fill="none" stroke="' . KIT_CORES[0] . '" stroke-width="2"/>';
    }
    return $svg . '</svg>';
}

function kit_legenda_grafico(array $pontos, bool $percentual): string
{
    $total = array_sum(array_map(static function ($p) {
        return $p[1];
    }, $pontos));
    $html = '<figcaption><table class="table table-sm w-auto mx-auto kit-legenda"><tbody>';
    foreach ($pontos as $i => [$texto, $numero]) {
        $html .= '<tr><td><span style="display:inline-block;width:12px;height:12px;background:' . KIT_CORES[$i % count(KIT_CORES)] . '"></span></td>'
            . '<td class="text-start">' . kit_h($texto) . '</td><td class="text-end">' . kit_formata_numero($numero, 2) . '</td>'
            . ($percentual && $total > 0 ? '<td class="text-end">' . kit_formata_numero($numero / $total * 100, 1) . '%</td>' : '') . '</tr>';
    }
    return $html . '</tbody></table></figcaption>';
}
