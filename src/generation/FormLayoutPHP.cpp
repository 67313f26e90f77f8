/*
 * Generates PHP source lines that, at request time, group the field descriptors in $campos and
 * echo each one through campopuro inside Bootstrap markup. layout picks one of three nestings from
 * the scan: by tab, else by group, else by line. byTab and byGroup both go through groupCards,
 * which calls linesOf, which calls row, which calls columns, so every nesting ends in the same
 * per-field column code. recordAndInsert wraps the chosen layout in a loop over the record rows of
 * $tabela and, when allowed, adds a second copy for insert mode. The generated code expects
 * $campos, $tabela and $atitude to be set by the surrounding page.
 */
#include "generation/FormLayoutPHP.h"

#include "generation/CodeText.h"
#include "generation/FormScan.h"

namespace {

// One line's fields, in a Bootstrap row.
QStringList row(bool sexRule)
{
    // The row expression is always "$row" and the indent empty here; linesOf indents the result
    // into its loop body.
    QStringList lines{QStringLiteral("echo \"<div class='row'>\";")};
    lines << FormLayoutPHP::columns(QString(), QStringLiteral("$row"), sexRule);
    lines << QStringLiteral("echo \"</div>\"; // Final do Div ROW");
    return lines;
}

QStringList linesOf(const QString &variable, bool sexRule)
{
    // The inner variable must be $itens, because columns emits "foreach ($itens as $item)" and
    // reads nothing else.
    QStringList lines{QStringLiteral("foreach (%1 as $linha => $itens) {").arg(variable)};
    lines << CodeText::indented(row(sexRule), QStringLiteral("    "));
    lines << QStringLiteral("}");
    return lines;
}

QStringList byLine(bool sexRule)
{
    QStringList lines{QStringLiteral("$camposPorLinha = [];"), QStringLiteral("foreach ($campos as $item) {"),
                      QStringLiteral("    $camposPorLinha[$item['LINHA']][] = $item;"), QStringLiteral("}")};
    lines << linesOf(QStringLiteral("$camposPorLinha"), sexRule);
    return lines;
}

// The groups of one tab (or of the page) in cards headed by the group name.
QStringList groupCards(const QString &variable, bool sexRule)
{
    // Each group gets its own card, with textobasetela called on the group key before that group's
    // lines are laid out.
    QStringList lines{QStringLiteral("foreach (%1 as $grupo => $linhas) {").arg(variable),
                      QStringLiteral("    echo \"<div class='card mb-3'>\";"),
                      QStringLiteral("    echo \"<div class='card-body'>\";"),
                      QStringLiteral("    textobasetela($grupo);")};
    lines << CodeText::indented(linesOf(QStringLiteral("$linhas"), sexRule), QStringLiteral("    "));
    lines << QStringLiteral("    echo \"</div>\"; // Final do Div card-body")
          << QStringLiteral("    echo \"</div>\"; // Final DIV card 1") << QStringLiteral("}");
    return lines;
}

QStringList byGroup(bool sexRule)
{
    QStringList lines{
        QStringLiteral("$camposPorGrupoSubgrupo = [];"), QStringLiteral("foreach ($campos as $item) {"),
        QStringLiteral("    $camposPorGrupoSubgrupo[$item['GRUPO']][$item['LINHA']][] = $item;"),
        QStringLiteral("}")};
    lines << groupCards(QStringLiteral("$camposPorGrupoSubgrupo"), sexRule);
    return lines;
}

QStringList byTab(bool sexRule)
{
    // $tabs lists distinct tab names in first-seen order, and the nested array gains its tab keys
    // in the same order. The button loop and the pane loop both count $a from 1, so button tab$a
    // targets pane xtab$a: tabs "Dados" then "Exames" give tab1/xtab1, marked active, and
    // tab2/xtab2.
    QStringList lines{
        QStringLiteral("$tabs = [];"),
        QStringLiteral("$camposPorGrupoSubgrupo = [];"),
        QStringLiteral("foreach ($campos as $item) {"),
        QStringLiteral("    if (!in_array($item['TAB'], $tabs, true)) {"),
        QStringLiteral("        $tabs[] = $item['TAB'];"),
        QStringLiteral("    }"),
        QStringLiteral(
            "    $camposPorGrupoSubgrupo[$item['TAB']][$item['GRUPO']][$item['LINHA']][] = $item;"),
        QStringLiteral("}"),
        QStringLiteral("echo \"<div class='card'>\";"),
        QStringLiteral("echo \"<div class='card-header'>\";"),
        QStringLiteral("echo \"<ul class='nav nav-tabs card-header-tabs' id='myTab' role='tablist'>\";"),
        QStringLiteral("$a = 0;"),
        QStringLiteral("foreach ($tabs as $tab) {"),
        QStringLiteral("    $a++;"),
        QStringLiteral("    echo \"<li class='nav-item' role='presentation'>\";"),
        QStringLiteral(
            "    echo \"<button class='nav-link\" . ($a == 1 ? \" active\" : \"\") . \"' id='tab\" . $a . "
            "\"' "
            "data-bs-toggle='tab' data-bs-target='#xtab\" . $a . \"' type='button' role='tab' "
            "aria-controls='xtab\" . $a . \"' aria-selected='\" . ($a == 1 ? \"true\" : \"false\") . \"'>\" "
            ". htmlspecialchars((string) $tab) . \"</button>\";"),
        QStringLiteral("    echo \"</li>\";"),
        QStringLiteral("}"),
        QStringLiteral("echo \"</ul>\";"),
        QStringLiteral("echo \"</div>\";"),
        QStringLiteral("echo \"<div class='card-body'>\";"),
        QStringLiteral("echo \"<div class='tab-content' id='myTabContent'>\";"),
        QStringLiteral("$a = 0;"),
        QStringLiteral("foreach ($camposPorGrupoSubgrupo as $tab => $grupos) {"),
        QStringLiteral("    $a++;"),
        QStringLiteral("    echo \"<div class='tab-pane fade\" . ($a == 1 ? \" active show\" : \"\") . \"' "
                       "id='xtab\" . $a "
                       ". \"' role='tabpanel' aria-labelledby='tab\" . $a . \"'>\";"),
    };
    // Inside each tab pane the groups are drawn exactly as byGroup draws them, one level deeper.
    lines << CodeText::indented(groupCards(QStringLiteral("$grupos"), sexRule), QStringLiteral("    "));
    lines << QStringLiteral("    echo \"</div>\"; // Final tab-pane fade") << QStringLiteral("}")
          << QStringLiteral("echo \"</div>\";")
          << QStringLiteral("echo \"</div>\"; // Final do Div card-body")
          << QStringLiteral("echo \"</div>\"; // Final DIV card 1");
    return lines;
}

} // namespace

QString FormLayoutPHP::campopuro(const QString &rowVariable)
{
    // The arguments are passed positionally in this fixed order; rowVariable is the record row the
    // renderer reads values from, "$row" in both record and insert mode.
    return QStringLiteral("campopuro($item['TIPO'], %1, $item['CAMPO'], $item['CAPTION'], $item['TAMANHO'], "
                          "$item['OBRIGATORIO'], $item['TABELAORIGEM'], $item['CHAVE'], $item['LISTAR'], "
                          "$item['LEITURA'], $item['PESQUISA'], $item['EVENTO'], $item['VALORPADRAO'], "
                          "$item['PROPRIEDADE'], $item['SEXO'])")
        .arg(rowVariable);
}

QStringList FormLayoutPHP::columns(const QString &indent, const QString &rowExpression, bool sexRule)
{
    // Hidden fields are echoed and skipped before $estilo is computed or a column opened, so the
    // sex rule and column width never touch them.
    QStringList lines{QStringLiteral("foreach ($itens as $item) {"),
                      QStringLiteral("    if ($item['TIPO'] == 'OCULTO') {"),
                      QStringLiteral("        echo ") + campopuro(rowExpression) + u';',
                      QStringLiteral("        continue;"), QStringLiteral("    }")};
    QString style;
    if (sexRule) {
        // Fields of the other sex stay on the form, hidden, so that their
        // values are still posted.
        lines << QStringLiteral(
            "    $estilo = (($item['SEXO'] == 'F' && $sexoPaciente == 'M') || ($item['SEXO'] == 'M' "
            "&& $sexoPaciente == 'F')) ? 'display: none;' : '';");
        // The fragment closes the echoed string, appends $estilo and reopens it, producing
        // style='display: none;' or style=''. Without the sex rule %1 below is empty and no style
        // attribute appears.
        style = QStringLiteral(" style='\" . $estilo . \"'");
    }
    // Widths come from COLUNA: col-md is COLUNA and col-xs is twice it rounded up, so COLUNA 3
    // gives col-12 col-xs-6 col-md-3 and COLUNA 2.5 gives col-xs-5.
    lines << QStringLiteral(
                 "    echo \"<div class='col-12 col-xs-\" . ceil($item['COLUNA'] * 2) . \" col-md-\" . "
                 "$item['COLUNA'] . \"'%1>\";")
                 .arg(style)
          << QStringLiteral("    echo ") + campopuro(rowExpression) + u';'
          << QStringLiteral("    echo \"</div>\";") << QStringLiteral("}");
    // The indent is applied last so each caller decides how deep the loop sits.
    return CodeText::indented(lines, indent);
}

QStringList FormLayoutPHP::layout(const FormScan &scan)
{
    // Tabs take precedence over groups; a page with both still gets group cards, inside each tab
    // pane.
    if (scan.tabs)
        return byTab(scan.sexRule);
    if (scan.groups)
        return byGroup(scan.sexRule);
    return byLine(scan.sexRule);
}

QStringList FormLayoutPHP::recordAndInsert(const FormScan &scan, bool insertAllowed,
                                           const QStringList &rowPrologue)
{
    QStringList lines;
    // Set once before every loop; the default 'A' matches neither sex test, so with no patient sex
    // in the session no field is hidden.
    if (scan.sexRule)
        lines << QStringLiteral("$sexoPaciente = $_SESSION['paciente_sexo'] ?? 'A';");
    // $atitude "0" selects insert mode; any other value draws the form once per row of $tabela.
    lines << QStringLiteral("if ($atitude != \"0\") {") << QStringLiteral("    foreach ($tabela as $row) {");
    // The prologue runs before the layout inside each record iteration, so values it sets are
    // available to the fields of that row.
    lines << CodeText::indented(rowPrologue, QStringLiteral("        "));
    lines << CodeText::indented(layout(scan), QStringLiteral("        "));
    lines << QStringLiteral("    }");
    if (insertAllowed) {
        // Insert mode sets $row to an empty string and emits a second full copy of the layout, so
        // each field is drawn without record values.
        lines << QStringLiteral("} else {") << QStringLiteral("    $row = '';");
        lines << CodeText::indented(layout(scan), QStringLiteral("    "));
    }
    lines << QStringLiteral("}");
    return lines;
}
