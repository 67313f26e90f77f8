<?php
// Filter widgets of the report filter pages. Each returns its markup; the
// report reads the posted names ("x" + name, "x" + name + "1"/"2", "ck" + table
// + "_ID_" + id, DATA1/DATA2).
require_once __DIR__ . '/format.php';
require_once __DIR__ . '/lookup.php';
require_once __DIR__ . '/sitetables.php';

// The multi-company variants of the widget files restrict table lists to the
// signed-in company's rows.
function kit_filtros_multiempresa(?bool $ativar = null): bool
{
    static $ativo = false;
    if ($ativar !== null) {
        $ativo = $ativar;
    }
    return $ativo;
}

function kit_filtro_rotulo(string $titulo, string $para): string
{
    return '<label' . kit_atributos(['for' => $para, 'class' => 'form-label']) . '>' . kit_h($titulo) . '</label>';
}

// Rows (ID, NOME) of a filter table; null when the name is not a table.
function kit_opcoes_filtro($tabela, $limitador = null): ?array
{
    $pdo = kit_pdo();
    $tabela = kit_texto($tabela);
    if ($pdo === null || !kit_identificador_valido($tabela)) {
        return null;
    }
    try {
        if (!kit_tabela_existe($pdo, $tabela)) {
            return null;
        }
        $limite = kit_texto($limitador);
        if (kit_filtros_multiempresa() && isset(kit_colunas_tabela($pdo, $tabela)['EMPRESACNPJ'])) {
            $cnpj = str_replace("'", '', kit_texto($_SESSION['CNPJ'] ?? ''));
            $limite = ($limite === '' ? '' : $limite . ' AND ') . "EMPRESACNPJ='" . $cnpj . "'";
        }
    } catch (PDOException $e) {
        error_log('Filtro de ' . $tabela . ' indisponível: ' . $e->getMessage());
        return null;
    }
    return kit_opcoes_lista($tabela, 'ID', 'NOME', $limite);
}

function filtrotexto($titulo, $campo, $cor = null): string
{
    $nome = 'x' . kit_texto($campo);
    return '<div class="mb-2 kit-filtro">' . kit_filtro_rotulo(kit_texto($titulo), $nome)
        . '<input' . kit_atributos(['type' => 'text', 'class' => 'form-control', 'id' => $nome, 'name' => $nome,
            'style' => kit_texto($cor) === '' ? null : kit_texto($cor)]) . '></div>';
}

function filtrobancounico($titulo, $tabela, $todos = 'S', $limitador = null): string
{
    $nome = 'x' . kit_texto($tabela);
    $opcoes = kit_opcoes_filtro($tabela, $limitador);
    $html = '<div class="mb-2 kit-filtro">' . kit_filtro_rotulo(kit_texto($titulo), $nome);
    if ($opcoes === null) {
        return $html . '<input' . kit_atributos(['type' => 'text', 'class' => 'form-control', 'id' => $nome, 'name' => $nome]) . '></div>';
    }
    // "0" is the report's "no restriction".
    $html .= '<select' . kit_atributos(['class' => 'form-select', 'id' => $nome, 'name' => $nome]) . '>';
    $html .= kit_sim($todos) || kit_texto($todos) === '' ? '<option value="0">Todos</option>' : '';
    return $html . kit_html_opcoes($opcoes, null, null) . '</select></div>';
}

function filtroSP($titulo, $tabela): string
{
    $nome = 'x' . kit_texto($tabela);
    $opcoes = kit_opcoes_filtro($tabela) ?? [];
    return '<div class="mb-2 kit-filtro">' . kit_filtro_rotulo(kit_texto($titulo), $nome)
        . '<select' . kit_atributos(['class' => 'form-control selectpicker', 'id' => $nome, 'name' => $nome . '[]', 'multiple' => true,
            'data-live-search' => 'true', 'title' => 'Escolha uma opção']) . '>'
        . kit_html_opcoes($opcoes, null, null) . '</select></div>';
}

function filtroOnOff($titulo, $campo): string
{
    $nome = 'x' . kit_texto($campo);
    return '<div class="mb-2 kit-filtro"><div class="form-check form-switch mt-4"><input' . kit_atributos(['class' => 'form-check-input',
        'type' => 'checkbox', 'role' => 'switch', 'id' => $nome, 'name' => $nome, 'value' => 'S']) . '>'
        . '<label' . kit_atributos(['class' => 'form-check-label', 'for' => $nome]) . '>' . kit_h(kit_texto($titulo)) . '</label></div></div>';
}

function filtrobancointervalo($titulo, $tabela): string
{
    $base = 'x' . kit_texto($tabela);
    $titulo = kit_texto($titulo);
    $opcoes = kit_opcoes_filtro($tabela);
    $html = '<div class="row g-2 kit-filtro">';
    foreach (['1' => ' inicial', '2' => ' final'] as $sufixo => $texto) {
        $nome = $base . $sufixo;
        $html .= '<div class="col-6 mb-2">' . kit_filtro_rotulo($titulo . $texto, $nome);
        if ($opcoes === null) {
            $html .= '<input' . kit_atributos(['type' => 'text', 'class' => 'form-control', 'id' => $nome, 'name' => $nome]) . '>';
        } else {
            $html .= '<select' . kit_atributos(['class' => 'form-select', 'id' => $nome, 'name' => $nome]) . '>'
                . kit_html_opcoes($opcoes, $sufixo === '1' ? ($opcoes[0][0] ?? null) : ($opcoes[count($opcoes) - 1][0] ?? null), null) . '</select>';
        }
        $html .= '</div>';
    }
    return $html . '</div>';
}

function filtromutiplaselecao($titulo, $tabela): string
{
    $tabela = kit_texto($tabela);
    $opcoes = kit_opcoes_filtro($tabela) ?? [];
    $html = '<fieldset class="mb-2 kit-filtro"><legend class="form-label fs-6">' . kit_h(kit_texto($titulo)) . '</legend>'
        . '<div class="kit-multipla border rounded p-2" style="max-height: 12rem; overflow-y: auto;">';
    foreach ($opcoes as [$id, $texto]) {
        $nome = 'ck' . $tabela . '_ID_' . $id;
        $html .= '<div class="form-check"><input' . kit_atributos(['class' => 'form-check-input', 'type' => 'checkbox', 'id' => $nome,
            'name' => $nome, 'value' => $id]) . '><label' . kit_atributos(['class' => 'form-check-label', 'for' => $nome]) . '>'
            . kit_h($texto) . '</label></div>';
    }
    return $html . '</div></fieldset>';
}

// The date interval drawn in place by lib/intervalodata.php: text written
// dd/mm/aaaa as the forms' dates are (formulario.js types the separators),
// whatever the browser's language; the report reads either form of date.
function kit_intervalo_data(): string
{
    $html = '<div class="row g-2 kit-filtro">';
    foreach (['DATA1' => ['Data inicial', date('Y-m-d', strtotime('-30 days'))], 'DATA2' => ['Data final', date('Y-m-d')]] as $nome => [$texto, $valor]) {
        $html .= '<div class="col-6 mb-2">' . kit_filtro_rotulo($texto, $nome) . '<input' . kit_atributos(['type' => 'text',
            'class' => 'form-control kit-data', 'id' => $nome, 'name' => $nome, 'value' => kit_data_br($valor), 'required' => true,
            'maxlength' => 10, 'inputmode' => 'numeric', 'pattern' => '\d{2}/\d{2}/\d{4}', 'placeholder' => 'dd/mm/aaaa',
            'autocomplete' => 'off']) . '></div>';
    }
    return $html . '</div>';
}
