<?php
// Read-only lists with totals (listatabela2), grouped lists (listatabela3) and
// the detail lists of record forms and sheets (listatabelaD).
require_once __DIR__ . '/format.php';

// Group numbers are whole numbers; field kinds are words. A five-argument call
// passes either of them in fifth place.
function kit_sao_grupos($lista): bool
{
    if (!is_array($lista) || $lista === []) {
        return false;
    }
    foreach ($lista as $valor) {
        if (!is_int($valor) && !(is_string($valor) && preg_match('/^\s*\d+\s*$/', $valor))) {
            return false;
        }
    }
    return true;
}

function kit_colunas_lista($campos, $titulos, $resumo, $tipos, $grupos): array
{
    $colunas = [];
    foreach (array_values(is_array($campos) ? $campos : []) as $i => $campo) {
        $marca = is_array($resumo) ? ($resumo[$i] ?? 'N') : 'N';
        $colunas[] = [
            'campo' => kit_texto($campo),
            'titulo' => kit_texto(is_array($titulos) ? ($titulos[$i] ?? $campo) : $campo),
            'tipo' => strtoupper(kit_texto(is_array($tipos) ? ($tipos[$i] ?? 'TEXTO') : 'TEXTO')),
            'decimais' => is_numeric(kit_texto($marca)) ? (int) $marca : null,
            'grupo' => is_array($grupos) ? (int) ($grupos[$i] ?? 0) : 0,
        ];
    }
    return $colunas;
}

function kit_valor_coluna($linha, array $coluna)
{
    [, $valor] = kit_coluna_da_linha($linha, $coluna['campo']);
    return $valor;
}

function kit_celula(array $coluna, $valor): string
{
    $classe = kit_tipo_numerico($coluna['tipo']) ? ' class="text-end"' : '';
    $decimais = $coluna['decimais'];
    return '<td' . $classe . '>' . FormataCelula($valor, $coluna['tipo'], $decimais) . '</td>';
}

function kit_somar(array $colunas, array $linhas): array
{
    $somas = [];
    foreach ($colunas as $i => $coluna) {
        if ($coluna['decimais'] === null) {
            continue;
        }
        $somas[$i] = 0.0;
        foreach ($linhas as $linha) {
            $somas[$i] += kit_numero(kit_valor_coluna($linha, $coluna)) ?? 0.0;
        }
    }
    return $somas;
}

function kit_linha_totais(array $colunas, array $somas, string $rotulo, string $classe): string
{
    if ($somas === []) {
        return '';
    }
    $html = '<tr class="' . $classe . '">';
    foreach ($colunas as $i => $coluna) {
        if (array_key_exists($i, $somas)) {
            $texto = $coluna['tipo'] === 'DINHEIRO' ? FormataDinheiro($somas[$i]) : kit_formata_numero($somas[$i], $coluna['decimais']);
            $html .= '<td class="text-end fw-bold">' . $texto . '</td>';
        } else {
            $html .= $i === 0 ? '<td class="fw-bold">' . kit_h($rotulo) . '</td>' : '<td></td>';
        }
    }
    return $html . '</tr>';
}

function kit_cabecalho_lista(array $colunas, string $acao = ''): string
{
    $html = '<thead><tr>' . ($acao === '' ? '' : '<th class="kit-acao">' . kit_h($acao) . '</th>');
    foreach ($colunas as $coluna) {
        $html .= '<th' . (kit_tipo_numerico($coluna['tipo']) ? ' class="text-end"' : '') . '>' . kit_h($coluna['titulo']) . '</th>';
    }
    return $html . '</tr></thead>';
}

function kit_rodape_registros(int $quantidade): string
{
    return '<div class="kit-lista-contagem small text-muted">Total de registros: ' . $quantidade . '</div>';
}

function listatabela2($tabela, $campos, $titulo, $resumo = [], $Grupo = null, $tipos = null): string
{
    if ($tipos === null && is_array($Grupo) && !kit_sao_grupos($Grupo)) {
        $tipos = $Grupo;
    }
    $colunas = kit_colunas_lista($campos, $titulo, $resumo, $tipos, null);
    $linhas = kit_linhas($tabela);
    if ($colunas === []) {
        // Nothing to show but the count: a table without columns is no table.
        return kit_rodape_registros(count($linhas));
    }
    $html = '<div class="table-responsive"><table class="table table-sm table-striped table-bordered kit-lista">'
        . kit_cabecalho_lista($colunas) . '<tbody>';
    foreach ($linhas as $linha) {
        $html .= '<tr>';
        foreach ($colunas as $coluna) {
            $html .= kit_celula($coluna, kit_valor_coluna($linha, $coluna));
        }
        $html .= '</tr>';
    }
    $html .= '</tbody>';
    $totais = kit_linha_totais($colunas, kit_somar($colunas, $linhas), 'Total', 'table-secondary');
    $html .= $totais === '' ? '' : '<tfoot>' . $totais . '</tfoot>';
    return $html . '</table></div>' . kit_rodape_registros(count($linhas));
}

// Columns with a group number above zero are the grouping levels (1 outermost);
// they are printed as headers when their value changes, each group closed by
// its subtotals, and left out of the detail rows.
function listatabela3($tabela, $campos, $titulo, $resumo = [], $Grupo = [], $tipos = null): string
{
    $todas = kit_colunas_lista($campos, $titulo, $resumo, $tipos, $Grupo);
    $niveis = [];
    $colunas = [];
    foreach ($todas as $coluna) {
        if ($coluna['grupo'] > 0) {
            $niveis[$coluna['grupo']][] = $coluna;
        } else {
            $colunas[] = $coluna;
        }
    }
    ksort($niveis);
    $niveis = array_values($niveis);
    $linhas = kit_linhas($tabela);
    $largura = max(1, count($colunas));
    $html = '<div class="table-responsive"><table class="table table-sm table-bordered kit-lista kit-lista-grupos">'
        . kit_cabecalho_lista($colunas) . '<tbody>';
    $abertos = [];      // per level: [key, rows]
    $fechar = function (int $desde) use (&$abertos, &$html, $colunas, $niveis) {
        for ($n = count($abertos) - 1; $n >= $desde; $n--) {
            $rotulo = 'Subtotal ' . implode(' / ', array_map(static function ($c) {
                return $c['titulo'];
            }, $niveis[$n]));
            $html .= kit_linha_totais($colunas, kit_somar($colunas, $abertos[$n][1]), $rotulo, 'table-light');
            array_pop($abertos);
        }
    };
    foreach ($linhas as $linha) {
        $chaves = [];
        foreach ($niveis as $n => $grupoColunas) {
            $chaves[$n] = json_encode(array_map(static function ($c) use ($linha) {
                return kit_texto(kit_valor_coluna($linha, $c));
            }, $grupoColunas));
        }
        $mudou = null;
        foreach ($chaves as $n => $chave) {
            if (!isset($abertos[$n]) || $abertos[$n][0] !== $chave) {
                $mudou = $n;
                break;
            }
        }
        if ($mudou !== null) {
            $fechar($mudou);
            for ($n = $mudou; $n < count($niveis); $n++) {
                $partes = [];
                foreach ($niveis[$n] as $c) {
                    $partes[] = kit_h($c['titulo']) . ': ' . FormataCelula(kit_valor_coluna($linha, $c), $c['tipo'], $c['decimais']);
                }
                $html .= '<tr class="kit-grupo-nivel' . ($n + 1) . ' table-primary"><td colspan="' . $largura . '" style="padding-left: '
                    . (0.5 + $n) . 'rem"><strong>' . implode(' — ', $partes) . '</strong></td></tr>';
                $abertos[$n] = [$chaves[$n], []];
            }
        }
        foreach ($abertos as $n => $aberto) {
            $abertos[$n][1][] = $linha;
        }
        $html .= '<tr>';
        foreach ($colunas as $coluna) {
            $html .= kit_celula($coluna, kit_valor_coluna($linha, $coluna));
        }
        $html .= '</tr>';
    }
    $fechar(0);
    $html .= '</tbody>';
    $totais = kit_linha_totais($colunas, kit_somar($colunas, $linhas), 'Total geral', 'table-secondary');
    $html .= $totais === '' ? '' : '<tfoot>' . $totais . '</tfoot>';
    return $html . '</table></div>' . kit_rodape_registros(count($linhas));
}

// Small inline icons, so the buttons need no icon font.
const KIT_ICONE_IMPRIMIR = '<svg width="16" height="16" viewBox="0 0 16 16" fill="currentColor" aria-hidden="true"><path d="M4 1h8v4H4z"/><path d="M1 6h14v6h-3v3H4v-3H1zm4 5v3h6v-3z"/></svg>';
const KIT_ICONE_MENSAGEM = '<svg width="16" height="16" viewBox="0 0 16 16" fill="currentColor" aria-hidden="true"><path d="M8 1a7 7 0 0 0-6 10.6L1 15l3.5-1A7 7 0 1 0 8 1zm-2.5 4c.4 0 .5.1.7.6l.5 1.2c.1.3 0 .5-.2.7l-.4.5c.5 1 1.3 1.8 2.3 2.3l.5-.4c.2-.2.4-.3.7-.2l1.2.5c.5.2.6.3.6.7 0 .9-.8 1.6-1.7 1.6C6.6 12.5 3.5 9.4 3.5 6.7 3.5 5.8 4.6 5 5.5 5z"/></svg>';
const KIT_ICONE_AUDITORIA = '<svg width="16" height="16" viewBox="0 0 16 16" fill="currentColor" aria-hidden="true"><path d="M8 1a7 7 0 1 0 0 14A7 7 0 0 0 8 1zm0 11.5a1 1 0 1 1 0-2 1 1 0 0 1 0 2zm1.2-4.3c-.6.4-.7.6-.7 1.3H7.4c0-1.1.3-1.6 1.1-2.1.6-.4.8-.7.8-1.2 0-.6-.5-1-1.2-1-.8 0-1.2.4-1.3 1.1H5.6C5.7 4.8 6.6 4 8.1 4c1.4 0 2.3.8 2.3 1.9 0 .9-.4 1.5-1.2 2.3z"/></svg>';

// Two call shapes: (rows, columns, titles) on record sheets, and
// (rows, table, columns, titles, n, table class, print flag, WhatsApp flag) on
// record forms, where each row gets the buttons of its detail dialog.
// The record form's call may add the columns' field kinds, which format
// numbers, money and dates as the listings do.
function listatabelaD($tabela, $nomeOuCampos, $campos = null, $titulo = null, $n = null, $classe = null, $imprimir = 'N', $whatsapp = 'N', $tipos = null): string
{
    if (is_array($nomeOuCampos)) {
        return kit_lista_detalhe($tabela, null, $nomeOuCampos, $campos, 0, null, false, false);
    }
    return kit_lista_detalhe($tabela, kit_texto($nomeOuCampos), $campos, $titulo, (int) $n, $classe, kit_sim($imprimir), kit_sim($whatsapp), $tipos);
}

function kit_lista_detalhe($tabela, ?string $nome, $campos, $titulos, int $n, $classe, bool $imprimir, bool $whatsapp, $tipos = null): string
{
    $colunas = kit_colunas_lista($campos, $titulos, null, is_array($tipos) ? $tipos : null, null);
    $linhas = kit_linhas($tabela);
    $editavel = $nome !== null;
    $somenteVer = (int) kit_global('podegravar', 0) === 1;
    $podeAlterar = $editavel && !$somenteVer && kit_sim(kit_global('rowAcessoAlterar'));
    $podeExcluir = $editavel && !$somenteVer && kit_sim(kit_global('rowAcessoExcluir'));
    $classes = 'table table-sm table-striped table-bordered kit-lista ' . kit_texto($classe === null || kit_texto($classe) === '' ? 'display' : $classe);
    $html = '<div class="table-responsive"><table' . kit_atributos(['id' => $editavel ? strtolower($nome) : null, 'class' => trim($classes), 'style' => 'width:100%'])
        . '>' . kit_cabecalho_lista($colunas, $editavel ? 'Ação' : '') . '<tbody>';
    $descricao = kit_coluna_descricao($colunas);
    foreach ($linhas as $linha) {
        $html .= '<tr>';
        if ($editavel) {
            [$temId, $id] = kit_coluna_da_linha($linha, 'ID');
            $nomeLinha = $descricao === null ? '' : kit_texto(kit_valor_coluna($linha, $descricao));
            $html .= '<td class="kit-acao text-nowrap">' . ($temId ? kit_botoes_detalhe(kit_texto($id), $nome, $n, $podeAlterar, $podeExcluir, $imprimir, $whatsapp, $nomeLinha) : '') . '</td>';
        }
        foreach ($colunas as $coluna) {
            $html .= kit_celula($coluna, kit_valor_coluna($linha, $coluna));
        }
        $html .= '</tr>';
    }
    return $html . '</tbody></table></div>';
}

// The column that names a row when it is deleted: a name, description or
// title (a looked-up one included), else the first text column; null when
// the list has none but the key.
function kit_coluna_descricao(array $colunas): ?array
{
    $texto = null;
    foreach ($colunas as $coluna) {
        $campo = strtoupper($coluna['campo']);
        if ($campo === 'ID') {
            continue;
        }
        if (preg_match('/(^|_)(NOME|DESCRICAO|RAZAOSOCIAL|TITULO)$/D', $campo)) {
            return $coluna;
        }
        if ($texto === null && $coluna['tipo'] === 'TEXTO') {
            $texto = $coluna;
        }
    }
    return $texto;
}

// The delete button carries the row's description for its confirmation.
function kit_botoes_detalhe(string $id, string $tabela, int $n, bool $alterar, bool $excluir, bool $imprimir, bool $whatsapp, string $descricao = ''): string
{
    $chave = ctype_digit($id) ? (int) $id : $id;
    $botoes = '<div class="btn-group btn-group-sm" role="group">';
    if ($alterar) {
        $botoes .= '<button type="button"' . kit_atributos(['class' => 'btn btn-outline-primary', 'id' => 'x' . $n . '_' . $id, 'value' => $id,
            'data-bs-toggle' => 'modal', 'data-bs-target' => '#wModal' . $n, 'title' => 'Editar']) . '>'
            . '<img src="/imagens/editar.png" width="16" height="16" alt="Editar"></button>';
    }
    if ($excluir) {
        $botoes .= '<button type="button" class="btn btn-outline-danger" title="Excluir"' . kit_atributos(['data-descricao' => $descricao === '' ? null : $descricao])
            . ' onclick="exclusao(' . kit_js_attr($chave) . ', ' . kit_js_attr($tabela) . ', this)"><img src="/imagens/lixeira.png" width="16" height="16" alt="Excluir"></button>';
    }
    if ($imprimir) {
        $botoes .= '<button type="button" class="btn btn-outline-secondary" title="Imprimir" onclick="window.print()">' . KIT_ICONE_IMPRIMIR . '</button>';
    }
    if ($whatsapp) {
        $botoes .= '<button type="button" class="btn btn-outline-success" title="WhatsApp" onclick="whatsapp(' . kit_js_attr($chave) . ')">' . KIT_ICONE_MENSAGEM . '</button>';
    }
    $botoes .= '<button type="button" class="btn btn-outline-secondary" title="Auditoria" onclick="auditoria(' . kit_js_attr($chave) . ', '
        . kit_js_attr($tabela) . ')">' . KIT_ICONE_AUDITORIA . '</button>';
    return $botoes . '</div>';
}
