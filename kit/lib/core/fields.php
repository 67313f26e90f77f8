<?php
// Field renderers of the record forms (campopuro), the record sheets
// (campopuro2) and the group headers (textobasetela).
require_once __DIR__ . '/format.php';
require_once __DIR__ . '/lookup.php';
require_once __DIR__ . '/sitetables.php';

// Kinds whose select element is addressed as "cp" + name by the detail dialogs.
const KIT_TIPOS_SELECT_CP = ['LISTA', 'SELECTPICKER', 'LISTAPROC', 'LISTAPROC2', 'SEXO', 'SEXO(M/F/A)'];
// Kinds whose value is posted as "cp" + name.
const KIT_TIPOS_POST_CP = ['LISTA', 'SELECTPICKER', 'LISTAPROC', 'LISTAPROC2', 'LISTAPAC', 'COMBO', 'SEXO', 'SEXO(M/F/A)', 'RANGE'];

function campopuro($TIPO, $row, $CAMPO, $CAPTION = '', $TAMANHO = 0, $OBRIGATORIO = 'N', $TABELAORIGEM = null,
    $CHAVE = null, $LISTAR = null, $LEITURA = 'N', $PESQUISA = null, $EVENTO = '', $VALORPADRAO = null,
    $PROPRIEDADE = null, $SEXO = 'A'): string
{
    $c = kit_descritor_campo($TIPO, $row, $CAMPO, $CAPTION, $TAMANHO, $OBRIGATORIO, $TABELAORIGEM, $CHAVE, $LISTAR,
        $LEITURA, $PESQUISA, $EVENTO, $VALORPADRAO, $PROPRIEDADE);
    switch ($c['tipo']) {
        case 'OCULTO':
            return '<input type="hidden"' . kit_atributos(['id' => $c['campo'] . $c['sufixo'], 'name' => $c['campo'], 'value' => kit_texto($c['valor'])]) . '>';
        case 'INCLUDE':
            return kit_campo_include($c);
        case 'MEMO':
        case 'MEMOFORMATADO':
            return kit_campo_memo($c);
        case 'ONOFF':
            return kit_campo_onoff($c);
        case 'RANGE':
            return kit_campo_range($c);
        case 'FOTO':
        case 'IMAGE':
            return kit_campo_foto($c);
        case 'COMBO':
            return kit_campo_select($c, kit_opcoes_combo($c['origem']));
        case 'SEXO':
            return kit_campo_select($c, [['M', 'Masculino'], ['F', 'Feminino']]);
        case 'SEXO(M/F/A)':
            return kit_campo_select($c, [['M', 'Masculino'], ['F', 'Feminino'], ['A', 'Ambos']]);
        case 'LISTA':
        case 'SELECTPICKER':
        case 'LISTAPAC':
            return kit_campo_select($c, kit_opcoes_lista($c['origem'], $c['chave'], $c['listar'], $c['tipo'] === 'LISTAPAC' ? null : $c['pesquisa']));
        case 'LISTAPROC':
        case 'LISTAPROC2':
            // The descriptor's default value is the argument of the procedure (the agreement).
            return kit_campo_select($c, kit_opcoes_lista($c['origem'], $c['chave'], $c['listar'], null, $c['padrao']));
    }
    return kit_campo_entrada($c);
}

function kit_descritor_campo($tipo, $linha, $campo, $rotulo, $tamanho, $obrigatorio, $origem, $chave, $listar,
    $leitura, $pesquisa, $evento, $padrao, $estilo): array
{
    $campo = kit_texto($campo);
    $tipo = strtoupper(kit_texto($tipo));
    $temLinha = (is_array($linha) && $linha !== []) || is_object($linha);
    [$achou, $valor] = $temLinha ? kit_coluna_da_linha($linha, $campo) : [false, null];
    if (!$achou) {
        // For procedure lists the default value is the procedure's argument.
        $valor = in_array($tipo, ['LISTAPROC', 'LISTAPROC2'], true) ? null : kit_valor_padrao($tipo, $padrao);
    }
    // "ver=1" opens the form for viewing only.
    $somenteVer = (int) kit_global('podegravar', 0) === 1;
    return [
        'tipo' => $tipo === '' ? 'TEXTO' : $tipo,
        'campo' => $campo,
        'rotulo' => kit_texto($rotulo),
        'tamanho' => is_numeric($tamanho) ? (int) $tamanho : 0,
        'obrigatorio' => kit_sim($obrigatorio),
        'origem' => $origem,
        'chave' => $chave,
        'listar' => $listar,
        'leitura' => kit_sim($leitura) || $somenteVer,
        'pesquisa' => $pesquisa,
        // Event attributes are written by the designer as markup (quotes included).
        'evento' => kit_texto($evento) === '' ? '' : ' ' . kit_texto($evento),
        'padrao' => $padrao,
        'estilo' => kit_texto($estilo) === '' ? null : kit_texto($estilo),
        'valor' => $valor,
        // A field drawn again on the same page (one form per record of a
        // report) gets ids of its own: "_2", "_3"...
        'sufixo' => kit_sufixo_repetido($campo),
        'linha' => $temLinha ? $linha : null,
    ];
}

// Default values: "AGORA" and "HOJE" mean the current date and time.
function kit_valor_padrao(string $tipo, $padrao)
{
    $texto = kit_texto($padrao);
    if (in_array(strtoupper($texto), ['AGORA', 'HOJE', 'NOW', 'CURRENT_DATE', 'CURRENT_TIMESTAMP'], true)) {
        switch ($tipo) {
            case 'HORA':
                return date('H:i');
            case 'TIMESTAMP':
                return date('Y-m-d H:i');
        }
        return date('Y-m-d');
    }
    return $padrao;
}

function kit_sem_html(string $texto): string
{
    return html_entity_decode($texto, ENT_QUOTES | ENT_HTML5, 'UTF-8');
}

function kit_campo_rotulo(array $c, string $classe = 'form-label'): string
{
    if ($c['rotulo'] === '') {
        return '';
    }
    return '<label' . kit_atributos(['for' => kit_campo_id($c), 'id' => kit_id_rotulo($c), 'class' => $classe]) . '>' . kit_h($c['rotulo'])
        . ($c['obrigatorio'] ? ' <span class="text-danger" aria-hidden="true">*</span>' : '') . '</label>';
}

// The id of the field's control, which its label names; a picture has no
// control to label. Scripts find the label itself by its id, "lbl_" + the
// lower-cased name.
function kit_campo_id(array $c): ?string
{
    if (in_array($c['tipo'], ['FOTO', 'IMAGE'], true)) {
        return null;
    }
    return (in_array($c['tipo'], KIT_TIPOS_SELECT_CP, true) ? 'cp' . $c['campo'] : $c['campo']) . $c['sufixo'];
}

function kit_id_rotulo(array $c): string
{
    return 'lbl_' . strtolower($c['campo']) . $c['sufixo'];
}

// How many times each field was drawn in this request.
function kit_sufixo_repetido(string $campo): string
{
    $vezes = $GLOBALS['kit_campos_desenhados'][$campo] = ($GLOBALS['kit_campos_desenhados'][$campo] ?? 0) + 1;
    return $vezes === 1 ? '' : '_' . $vezes;
}

function kit_campo_envolver(array $c, string $controle): string
{
    $aviso = $c['obrigatorio'] ? '<div class="invalid-feedback">Campo obrigatório.</div>' : '';
    return '<div class="mb-2 kit-campo">' . kit_campo_rotulo($c) . $controle . $aviso . '</div>';
}

function kit_atributos_comuns(array $c, string $id, ?string $nome): array
{
    return [
        'id' => $id,
        'name' => $nome,
        'aria-labelledby' => $c['rotulo'] === '' ? null : kit_id_rotulo($c),
        'required' => $c['obrigatorio'] && !$c['leitura'],
        'style' => $c['estilo'],
    ];
}

// One-line inputs: the kind decides the input type, the shown value and its limits.
function kit_campo_entrada(array $c): string
{
    $valor = $c['valor'];
    $extra = ['type' => 'text', 'class' => 'form-control', 'maxlength' => $c['tamanho'] > 0 ? $c['tamanho'] : null];
    $antes = '';
    switch ($c['tipo']) {
        // Dates, times and numbers are written the Brazilian way whatever the
        // browser's language (its own date and number inputs follow it).
        case 'DATA':
            $partes = kit_partes_data_hora($valor);
            $valor = isset($partes['d']) ? kit_data_br($partes['d']) : kit_texto($valor);
            $extra = ['type' => 'text', 'class' => 'form-control kit-data', 'maxlength' => 10, 'inputmode' => 'numeric',
                'pattern' => '\d{2}/\d{2}/\d{4}', 'placeholder' => 'dd/mm/aaaa', 'autocomplete' => 'off'];
            break;
        case 'CALENDARIO':
            $partes = kit_partes_data_hora($valor);
            $valor = $partes['d'] ?? kit_texto($valor);
            $extra = ['type' => 'text', 'class' => 'form-control kit-calendario', 'placeholder' => 'dd/mm/aaaa'];
            break;
        case 'HORA':
            $partes = kit_partes_data_hora($valor);
            $valor = isset($partes['t']) ? substr($partes['t'], 0, 5) : kit_texto($valor);
            $extra = ['type' => 'text', 'class' => 'form-control kit-hora', 'maxlength' => 5, 'inputmode' => 'numeric',
                'pattern' => '([01]\d|2[0-3]):[0-5]\d', 'placeholder' => 'hh:mm', 'autocomplete' => 'off'];
            break;
        case 'TIMESTAMP':
            $partes = kit_partes_data_hora($valor);
            $valor = isset($partes['d']) ? kit_data_br($partes['d']) . ' ' . substr($partes['t'] ?? '00:00', 0, 5) : kit_texto($valor);
            $extra = ['type' => 'text', 'class' => 'form-control kit-data-hora', 'maxlength' => 16, 'inputmode' => 'numeric',
                'pattern' => '\d{2}/\d{2}/\d{4} ([01]\d|2[0-3]):[0-5]\d', 'placeholder' => 'dd/mm/aaaa hh:mm',
                'autocomplete' => 'off'];
            break;
        case 'NUMERO':
        case 'INTEIRO':
        case 'DINHEIRO':
        case 'SOMA':
        case 'CONTAGEM':
            $maximo = is_numeric(kit_texto($c['chave'])) ? kit_texto($c['chave']) : null;
            $valor = kit_texto($valor);
            if (in_array($c['tipo'], ['INTEIRO', 'CONTAGEM'], true)) {
                $extra = ['type' => 'number', 'class' => 'form-control text-end', 'step' => '1', 'max' => $maximo, 'inputmode' => 'numeric'];
                break;
            }
            // Decimal comma and thousands dots, as the listings show them (1.234,56).
            $extra = ['type' => 'text', 'class' => 'form-control text-end kit-numero', 'inputmode' => 'decimal',
                'pattern' => '-?[\d.]*(,\d*)?', 'data-maximo' => $maximo, 'autocomplete' => 'off'];
            $numero = kit_numero($valor);
            if ($c['tipo'] === 'DINHEIRO') {
                $antes = '<span class="input-group-text">R$</span>';
                $extra['data-decimais'] = '2';
                $valor = $numero === null ? $valor : number_format($numero, 2, ',', '.');
            } elseif ($numero !== null) {
                $valor = kit_numero_br($numero);
            }
            break;
        case 'CEP':
            $valor = kit_sem_html(formatarCEP($valor));
            $extra = ['type' => 'text', 'class' => 'form-control', 'maxlength' => 9, 'inputmode' => 'numeric',
                'pattern' => '\d{5}-?\d{3}', 'placeholder' => '00000-000'];
            break;
        case 'CPF':
            $valor = kit_sem_html(formatarCPF($valor));
            $extra = ['type' => 'text', 'class' => 'form-control', 'maxlength' => 14, 'inputmode' => 'numeric',
                'pattern' => '\d{3}\.?\d{3}\.?\d{3}-?\d{2}', 'placeholder' => '000.000.000-00'];
            break;
        case 'CNPJ':
            $valor = kit_sem_html(formatarCnpj($valor));
            $extra = ['type' => 'text', 'class' => 'form-control', 'maxlength' => 18, 'inputmode' => 'numeric',
                'pattern' => '\d{2}\.?\d{3}\.?\d{3}/?\d{4}-?\d{2}', 'placeholder' => '00.000.000/0000-00'];
            break;
        case 'TELEFONE':
        case 'TELEFONEFIXO':
        case 'CELULAR':
            $valor = kit_sem_html(FormataTelefone($valor));
            $extra = ['type' => 'tel', 'class' => 'form-control', 'maxlength' => 19, 'inputmode' => 'tel',
                'placeholder' => $c['tipo'] === 'TELEFONEFIXO' ? '(00) 0000-0000' : '(00) 00000-0000'];
            break;
        case 'EMAIL':
            $extra['type'] = 'email';
            $extra['inputmode'] = 'email';
            break;
        case 'SENHA':
        case 'PASSWORD':
            // A stored password (or its hash) is never sent back to the browser.
            $valor = '';
            $extra = ['type' => 'password', 'class' => 'form-control', 'autocomplete' => 'new-password',
                'maxlength' => $c['tamanho'] > 0 ? $c['tamanho'] : null];
            break;
    }
    $atributos = $extra + kit_atributos_comuns($c, kit_campo_id($c), $c['campo'])
        + ['value' => kit_texto($valor), 'readonly' => $c['leitura']];
    $controle = '<input' . kit_atributos($atributos) . $c['evento'] . '>';
    if ($antes !== '') {
        $controle = '<div class="input-group has-validation">' . $antes . $controle . '</div>';
    }
    if ($c['tipo'] === 'CALENDARIO' && !$c['leitura']) {
        $controle .= '<script>if (window.flatpickr) { flatpickr(document.getElementById('
            . json_encode(kit_campo_id($c), JSON_HEX_TAG | JSON_HEX_AMP | JSON_HEX_APOS | JSON_HEX_QUOT)
            . '), {dateFormat: "Y-m-d", altInput: true, altFormat: "d/m/Y", allowInput: true,'
            . ' locale: (flatpickr.l10ns && flatpickr.l10ns.pt) ? "pt" : "default"}); }</script>';
    }
    return kit_campo_envolver($c, $controle);
}

// A long text. TAMANHO limits it only when it is a real column length: memos
// come from columns longer than 100 characters or from text blobs (0, no
// limit); a smaller TAMANHO is the row count older repositories kept there
// and must not cut the text.
function kit_campo_memo(array $c): string
{
    $formatado = $c['tipo'] === 'MEMOFORMATADO';
    $atributos = ['class' => $formatado ? 'form-control kit-memoformatado' : 'form-control', 'rows' => $formatado ? 8 : 4,
        'maxlength' => $c['tamanho'] > 100 ? $c['tamanho'] : null]
        + kit_atributos_comuns($c, kit_campo_id($c), $c['campo']) + ['readonly' => $c['leitura']];
    return kit_campo_envolver($c, '<textarea' . kit_atributos($atributos) . $c['evento'] . '>' . kit_h(kit_texto($c['valor'])) . '</textarea>');
}

function kit_campo_onoff(array $c): string
{
    $valor = strtoupper(kit_texto($c['valor']));
    $atributos = ['class' => 'form-check-input', 'type' => 'checkbox', 'role' => 'switch', 'value' => 'S',
        'checked' => !in_array($valor, ['', 'N', '0', 'NULL'], true),
        // A read-only switch is still posted, so saving keeps its value.
        'onclick' => $c['leitura'] ? 'return false;' : null, 'aria-readonly' => $c['leitura'] ? 'true' : null]
        + kit_atributos_comuns($c, kit_campo_id($c), $c['campo']);
    $atributos['required'] = false;
    // An empty value under the same name goes first: a switch left off is
    // posted as '' (the last value wins when it is on), so the save can tell
    // "turned off" from "not on this form" and keeps a value it was not sent.
    $marcador = '<input' . kit_atributos(['type' => 'hidden', 'name' => $c['campo'], 'value' => '']) . '>';
    return '<div class="mb-2 kit-campo"><div class="form-check form-switch mt-4">' . $marcador
        . '<input' . kit_atributos($atributos) . $c['evento'] . '>' . kit_campo_rotulo($c, 'form-check-label') . '</div></div>';
}

function kit_campo_range(array $c): string
{
    $maximo = is_numeric(kit_texto($c['chave'])) ? kit_texto($c['chave']) : '100';
    $valor = is_numeric(kit_texto($c['valor'])) ? kit_texto($c['valor']) : '0';
    $atributos = ['type' => 'range', 'class' => 'form-range', 'min' => '0', 'max' => $maximo, 'step' => '1', 'value' => $valor,
        'disabled' => $c['leitura']] + kit_atributos_comuns($c, kit_campo_id($c), 'cp' . $c['campo']);
    $controle = '<div class="d-flex align-items-center gap-2"><input' . kit_atributos($atributos) . $c['evento']
        . ' oninput="this.nextElementSibling.value = this.value"><output class="badge bg-secondary">' . kit_h($valor) . '</output></div>';
    if ($c['leitura']) {
        $controle .= '<input type="hidden"' . kit_atributos(['name' => 'cp' . $c['campo'], 'value' => $valor]) . '>';
    }
    return kit_campo_envolver($c, $controle);
}

function kit_campo_select(array $c, ?array $opcoes): string
{
    $id = kit_campo_id($c);
    $nome = 'cp' . $c['campo'];
    $picker = in_array($c['tipo'], ['SELECTPICKER', 'LISTAPAC'], true);
    $classe = $picker ? 'form-control selectpicker' : 'form-select';
    $atributos = ['class' => $classe, 'data-live-search' => $picker ? 'true' : null,
        'title' => $picker ? 'Escolha uma opção' : null, 'disabled' => $c['leitura']]
        + kit_atributos_comuns($c, $id, $c['leitura'] ? null : $nome);
    $vazio = $picker ? 'Escolha uma opção' : 'Selecione...';
    $controle = '<select' . kit_atributos($atributos) . $c['evento'] . '>' . kit_html_opcoes($opcoes ?? [], $c['valor'], $vazio) . '</select>';
    if ($c['leitura']) {
        // Disabled selects are not posted: the value travels in a hidden input.
        $controle .= '<input type="hidden"' . kit_atributos(['name' => $nome, 'value' => kit_texto($c['valor'])]) . '>';
    }
    if ($opcoes === null) {
        $controle .= '<div class="form-text text-danger">Lista indisponível.</div>';
    }
    return kit_campo_envolver($c, $controle);
}

// Picture kept in a column of the record's table, served by imagens.php.
function kit_campo_foto(array $c): string
{
    $tabela = kit_texto($c['origem']);
    $chave = kit_texto(kit_global('chaveprimaria', 'ID'));
    $chave = kit_identificador_valido($chave) ? $chave : 'ID';
    [$temChave, $registro] = $c['linha'] === null ? [false, null] : kit_coluna_da_linha($c['linha'], $chave);
    $titulo = $c['rotulo'] === '' ? $c['campo'] : $c['rotulo'];
    if (!$temChave || kit_texto($registro) === '') {
        $imagem = '<img src="/imagens/semfoto.svg" class="img-thumbnail kit-foto" width="120" height="150" alt="' . kit_h($titulo) . '">';
        return kit_campo_envolver($c, '<div>' . $imagem . '<div class="form-text">Grave o registro para incluir a foto.</div></div>');
    }
    $tipo = kit_texto($c['chave']) === '' ? 'BMP' : kit_texto($c['chave']);
    $endereco = '/imagens.php?' . http_build_query(['campo' => $c['campo'], 'tipo' => $tipo, 'tabela' => $tabela,
        'chave' => $chave, 'registro' => kit_texto($registro)]);
    $controle = '<div><img' . kit_atributos(['src' => $endereco, 'id' => $c['campo'] . $c['sufixo'], 'class' => 'img-thumbnail kit-foto',
        'width' => '120', 'height' => '150', 'alt' => $titulo, 'style' => 'object-fit: cover;']) . '>';
    if (!$c['leitura']) {
        $controle .= ' <a' . kit_atributos(['href' => '/foto.php?' . http_build_query(['tabela' => $tabela, 'campo' => $c['campo'],
            'registro' => kit_texto($registro), 'retorno' => $_SERVER['REQUEST_URI'] ?? '']), 'class' => 'btn btn-sm btn-outline-secondary align-bottom'])
            . '>Alterar foto</a>';
    }
    return kit_campo_envolver($c, $controle . '</div>');
}

// Another PHP file of the site drawn at the field's place. Its path (relative to
// the site root) is the field's default value; nothing outside the site runs.
function kit_campo_include(array $c): string
{
    $caminho = kit_texto($c['padrao']);
    $raiz = realpath(kit_raiz_site());
    if (!preg_match('#^/?[A-Za-z0-9_\-]+(?:/[A-Za-z0-9_\-]+)*\.php$#D', $caminho) || $raiz === false) {
        return '';
    }
    $arquivo = realpath($raiz . '/' . ltrim($caminho, '/'));
    if ($arquivo === false || strpos($arquivo, $raiz . DIRECTORY_SEPARATOR) !== 0) {
        return '';
    }
    $registro = $c['linha'];
    ob_start();
    include $arquivo;
    return (string) ob_get_clean();
}

// Record sheets: the field as printed text (label above, value below).
function campopuro2($TIPO, $row, $CAMPO, $CAPTION = '', $TAMANHO = 0, $OBRIGATORIO = 'N', $TABELAORIGEM = null, $CHAVE = null, $LISTAR = null): string
{
    $c = kit_descritor_campo($TIPO, $row, $CAMPO, $CAPTION, $TAMANHO, $OBRIGATORIO, $TABELAORIGEM, $CHAVE, $LISTAR,
        'S', null, '', null, null);
    $valor = $c['linha'] === null ? null : $c['valor'];
    switch ($c['tipo']) {
        case 'LISTA':
        case 'SELECTPICKER':
        case 'LISTAPAC':
        case 'LISTAPROC':
        case 'LISTAPROC2':
            $texto = kit_h(kit_descricao_lista($c['origem'], $c['chave'], $c['listar'], $valor));
            break;
        case 'FOTO':
        case 'IMAGE':
            return '<div class="kit-ficha-campo">' . kit_campo_foto(['leitura' => true] + $c) . '</div>';
        case 'OCULTO':
            return '';
        case 'MEMO':
        case 'MEMOFORMATADO':
            $texto = nl2br(kit_h(kit_texto($valor)));
            break;
        default:
            $texto = FormataCelula($valor, $c['tipo']);
    }
    return '<div class="kit-ficha-campo border px-2 py-1"><div class="kit-ficha-rotulo small text-muted">' . kit_h($c['rotulo'])
        . '</div><div class="kit-ficha-valor"' . kit_atributos(['id' => $c['campo'] . $c['sufixo']]) . '>' . ($texto === '' ? '&nbsp;' : $texto) . '</div></div>';
}

// The shown text of one key of a lookup table ('' when not found).
function kit_descricao_lista($tabela, $chave, $listar, $valor): string
{
    $pdo = kit_pdo();
    $tabela = kit_texto($tabela);
    $chave = kit_texto($chave) === '' ? 'ID' : kit_texto($chave);
    $listar = kit_texto($listar) === '' ? 'NOME' : kit_texto($listar);
    if ($pdo === null || kit_texto($valor) === '' || !kit_identificador_valido($tabela)
        || !kit_identificador_valido($chave) || !kit_identificador_valido($listar)) {
        return kit_texto($valor);
    }
    try {
        $consulta = $pdo->prepare("SELECT FIRST 1 $listar FROM $tabela WHERE $chave = ?");
        $consulta->execute([kit_texto($valor)]);
        $texto = $consulta->fetchColumn();
        $consulta->closeCursor();
        return $texto === false ? kit_texto($valor) : kit_texto($texto);
    } catch (PDOException $e) {
        error_log('Descrição de ' . $tabela . ' indisponível: ' . $e->getMessage());
        return kit_texto($valor);
    }
}

// Prints the header of a group of fields (and returns '', so that both
// "textobasetela($g);" and "echo textobasetela($g);" print it once).
function textobasetela($grupo): string
{
    $nome = kit_texto($grupo);
    if ($nome !== '') {
        echo '<div class="kit-grupo alert alert-primary py-1 px-2 mt-3 mb-2"><strong>' . kit_h($nome) . '</strong></div>';
    }
    return '';
}
