<?php
// Toolbar of the record forms (topotela.php with the save button, topotela1.php without).
require_once __DIR__ . '/html.php';

// Saving needs the right that matches the mode: inserting for a new record
// (atitude 0), altering otherwise; never while only viewing (ver=1).
function kit_pode_gravar(): bool
{
    if ((int) kit_global('podegravar', 0) === 1) {
        return false;
    }
    $novo = (string) kit_global('atitude', '0') === '0';
    return kit_sim(kit_global($novo ? 'rowAcessoIncluir' : 'rowAcessoAlterar'));
}

// Opens the toolbar's div, which the page closes after its own buttons.
function kit_barra_ferramentas(bool $comGravar): string
{
    $arquivo = kit_texto(kit_global('nomearquivo', ''));
    $voltar = $arquivo !== '' && preg_match('/^[A-Za-z0-9_\-]+$/D', $arquivo) ? strtolower($arquivo) . '.php' : 'javascript:history.back()';
    $html = '<div class="kit-topotela d-flex flex-wrap align-items-center gap-2 bg-light border rounded p-2 mb-2">'
        . '<a class="btn btn-secondary btn-sm" href="' . kit_h($voltar) . '">Voltar</a>';
    if ($comGravar && kit_pode_gravar()) {
        $html .= '<button type="submit" class="btn btn-success btn-sm" id="btnGravar">Gravar</button>';
    }
    $titulo = kit_texto(kit_global('titulo', ''));
    if ($titulo !== '') {
        $html .= '<h1 class="h6 fw-bold ms-2 mb-0 kit-titulo-tela">' . kit_h($titulo) . '</h1>';
    }
    // Bootstrap validation of the enclosing form: the browser checks required
    // fields and patterns before anything is posted.
    $html .= '<script>(function (s) { var f = s && s.closest("form"); if (f) { f.addEventListener("submit", function (e) {'
        . ' if (!f.checkValidity()) { e.preventDefault(); e.stopPropagation(); } f.classList.add("was-validated"); }); } })(document.currentScript);</script>';
    return $html;
}
