/*
 * Builds the PHP page of a database sheet. SheetPlan reads the page into a master block, its
 * fields, a grouping flag and an optional detail block, and text() turns these into one script.
 * Each field becomes a PHP array descriptor in $campos. The generated script loads the record
 * whose ID is $atitude, then prints the descriptors by group and line through campopuro2, and the
 * detail list follows. GeraFichaPHP calls text() and either refuses the page or writes it under
 * the page's file name plus ".php".
 */
#include "generation/FichaPHP.h"

#include "generation/FormScan.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/ReportDetailList.h"
#include "generation/ReportFiles.h"
#include "generation/ReportPageText.h"
#include "generation/ScriptLiteral.h"
#include "generation/SheetPlan.h"
#include "generation/TextLines.h"
#include "repository/TDados.h"

namespace {

// Every literal written into the generated PHP goes through this one helper, so descriptor() can
// hand it to SheetPlan::Field::values as the quoting function.
QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

QString descriptor(const SheetPlan::Field &field)
{
    // Keys are paired with the returned values by index, so this list's order must match the order
    // in which SheetPlan::Field::values returns them.
    static const char *const keys[] = {"GRUPO", "LINHA",       "COLUNA",       "CAMPO", "TIPO",  "CAPTION",
                                       "TAMANHO", "OBRIGATORIO", "TABELAORIGEM", "CHAVE", "LISTAR"};
    const QStringList values = field.values(php, QStringLiteral("Null"));
    QStringList entries;
    for (int i = 0; i < values.size(); ++i)
        entries << QStringLiteral("'%1' => ").arg(QLatin1String(keys[i])) + values.at(i);
    // Each descriptor ends in "],". text() chops the comma of the last one so the PHP array
    // literal closes without a trailing separator.
    return QStringLiteral("    [") + entries.join(QStringLiteral(", ")) + QStringLiteral("],");
}

// The fields of the record in $row, in cards by group or in rows by line.
QStringList layout(bool groups)
{
    // Each field's cell takes a col-md-COLUNA width and its markup from campopuro2, which gets the
    // descriptor keys and the current $row. Both layouts share this same statement.
    const QString field = QStringLiteral(
        "            echo \"<div class='col-md-\" . $item['COLUNA'] . \" p-0 kit-ficha-campo'>\" . campopuro2($item['TIPO'], $row, "
        "$item['CAMPO'], $item['CAPTION'], $item['TAMANHO'], $item['OBRIGATORIO'], $item['TABELAORIGEM'], $item['CHAVE'], "
        "$item['LISTAR']) . \"</div>\";");
    // Without groups, fields are bucketed by LINHA into rows of a single card. PHP arrays keep
    // insertion order, so lines appear in the order their first field appears in $campos.
    if (!groups)
        return {QStringLiteral("$camposPorLinha = [];"),
                QStringLiteral("foreach ($campos as $item) { $camposPorLinha[$item['LINHA']][] = $item; }"),
                QStringLiteral("echo \"<div class='card mb-2'><div class='card-body'>\";"),
                QStringLiteral("foreach ($camposPorLinha as $itens) {"),
                QStringLiteral("        echo \"<div class='row gx-0'>\";"),
                QStringLiteral("        foreach ($itens as $item) {"), field, QStringLiteral("        }"),
                QStringLiteral("        echo \"</div>\";"), QStringLiteral("}"),
                QStringLiteral("echo \"</div></div>\";")};
    // With groups, a two-level bucket by GRUPO and then LINHA gives one card per group, with the
    // group name escaped by kit_h in its header. Groups and lines follow first appearance in
    // $campos.
    return {QStringLiteral("$camposPorGrupoSubgrupo = [];"),
            QStringLiteral("foreach ($campos as $item) { $camposPorGrupoSubgrupo[$item['GRUPO']][$item['LINHA']][] = $item; }"),
            QStringLiteral("foreach ($camposPorGrupoSubgrupo as $grupo => $linhas) {"),
            QStringLiteral("    echo \"<div class='card mb-2'><div class='card-header alert alert-primary py-1'>\" . kit_h($grupo) . "
                           "\"</div><div class='card-body'>\";"),
            QStringLiteral("    foreach ($linhas as $itens) {"), QStringLiteral("        echo \"<div class='row gx-0'>\";"),
            QStringLiteral("        foreach ($itens as $item) {"), field, QStringLiteral("        }"),
            QStringLiteral("        echo \"</div>\";"), QStringLiteral("    }"), QStringLiteral("    echo \"</div></div>\";"),
            QStringLiteral("}")};
}

} // namespace

QString FichaPHP::text(const PageSnapshot &page, const QString &versionText, QString *refusal)
{
    SheetPlan plan;
    // A plan that can't be read yields an empty text; setting refusal is left to SheetPlan::read,
    // and GeraFichaPHP tests refusal rather than the empty text.
    if (!plan.read(page, refusal))
        return QString();
    const PageBlock *master = plan.master;
    const bool groups = plan.groups;
    QStringList descriptors;
    for (const SheetPlan::Field &field : plan.fields)
        descriptors << descriptor(field);
    // Drops the trailing comma of the last descriptor. With no fields the array is simply empty
    // and nothing is chopped.
    if (!descriptors.isEmpty())
        descriptors.last().chop(1);
    QStringList details;
    // The detail query runs only for a real record (atitude not 0); otherwise its table variable
    // is set to an empty array so the arrays and listatabelaD still get defined input. The heading
    // above the list is the detail block's DESCRICAO, HTML-escaped.
    if (plan.detail) {
        const PageBlock *detail = plan.detail;
        GeneratedSqlNames names;
        details << QStringLiteral("<?php") << QStringLiteral("if ($atitude !== 0) {")
                << ReportDetailList::query(*detail, QStringLiteral("$atitude"), names)
                << QStringLiteral("} else {") << QStringLiteral("    $tab_%1 = [];").arg(detail->name())
                << QStringLiteral("}") << ReportDetailList::arrays(*detail) << QStringLiteral("?>")
                << QStringLiteral("<h5 class=\"mt-3\">%1</h5>").arg(ReportPageText::html(detail->row.trimmed(QStringLiteral("DESCRICAO"))))
                << QStringLiteral("<?php echo listatabelaD($tab_%1, $campos, $titulo); ?>").arg(detail->name());
    }

    const QString titulo = page.page.trimmed(QStringLiteral("TITULO"));
    TextLines lines;
    // The record is fetched with a bound ? parameter and only when kit_chave_atitude gives a
    // non-zero key; otherwise $tabela is empty. In that case the loop walks [''], printing the
    // blank sheet once with an empty $row.
    lines << ReportPageText::prologue(page, QStringLiteral("../../"), {QStringLiteral("common2.php"), QStringLiteral("tabelaslist2.php")})
          << QStringLiteral("?>")
          << ReportPageText::head(page, titulo,
                                  {QStringLiteral("/bootstrap-5.1.3-dist/css/bootstrap.min.css"), QStringLiteral("/main.css"),
                                   QStringLiteral("/tabelarel.css")})
          << QStringLiteral("</head>") << QStringLiteral("<body>") << QStringLiteral("<?php")
          << QStringLiteral("set_time_limit(30);") << QStringLiteral("$nometabela = %1;").arg(php(master->name()))
          << QStringLiteral("$chaveprimaria = \"ID\";") << QStringLiteral("$titulo = %1;").arg(php(titulo))
          << QStringLiteral("$atitude = kit_chave_atitude();")
          << QStringLiteral("$SQL = \"SELECT * FROM \" . $nometabela . \" WHERE ID = ?\";")
          << QStringLiteral("$tabela = $atitude !== 0 ? kit_relatorio_linhas($pdo, $SQL, [$atitude]) : [];")
          << QStringLiteral("$campos = [") << descriptors << QStringLiteral("];") << QStringLiteral("?>")
          << QStringLiteral("<main class='container kit-ficha'>")
          << QStringLiteral("<?= kit_escolha_registro('Código do registro', $atitude) ?>")
          << QStringLiteral("<?php include __DIR__ . \"/../../cabecalhorelatorio.php\"; ?>")
          << QStringLiteral("<h1 class=\"h3 text-center fw-bold\"><?= kit_h($titulo) ?></h1>") << QStringLiteral("<?php")
          << QStringLiteral("// Sem registro, a ficha em branco.")
          << QStringLiteral("foreach ($tabela !== [] ? $tabela : [''] as $row) {") << layout(groups) << QStringLiteral("}")
          << QStringLiteral("?>");
    // The detail section goes after the sheet loop but inside <main>, so it is printed once even
    // when the loop prints several rows.
    lines << details;
    // The footer include comes before </body>, and the version signature is appended after
    // </html>.
    lines << QStringLiteral("</main>") << QStringLiteral("<?php include __DIR__ . \"/../../rodape.php\"; ?>")
          << QStringLiteral("</body>") << QStringLiteral("</html>") << PhpPageText::htmlSignature(versionText);
    return lines.text();
}

void GeraFichaPHP(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    QString refusal;
    const QString text = FichaPHP::text(page, context.dados.session().versionText, &refusal);
    // Refusal is checked instead of the text: a non-empty refusal means text() gave up, and no
    // file is written for this page.
    if (!refusal.isEmpty()) {
        ReportFiles::refuse(context, refusal);
        return;
    }
    ReportFiles::writePage(context, page, page.fileName() + QStringLiteral(".php"), text, true);
}
