/*
 * Generates the PHP master-detail report from the same MasterDetailPlan as the ASP page. Each
 * detail's fragment is built first as lines and then spliced inside the per-row loop. The master
 * form is laid out by FormLayoutPHP from the plan's groups. The statement is built in a PHP block
 * after <body> opens. GeraRelatorioMDPHP also passes the session's version text for the closing
 * signature.
 */
#include "generation/RelatorioMDPHP.h"

#include "generation/CodeText.h"
#include "generation/FieldDescriptorPHP.h"
#include "generation/FiltroPHP.h"
#include "generation/FormLayoutPHP.h"
#include "generation/FormScan.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/MasterDetailPlan.h"
#include "generation/SelectableProcedures.h"
#include "generation/GenerationContext.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/ReportDetailList.h"
#include "generation/ReportFiles.h"
#include "generation/ReportPageText.h"
#include "generation/ReportQuery.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "repository/TDados.h"

namespace {

// Shorthand for ScriptLiteral::php.
QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

} // namespace

QString RelatorioMDPHP::text(const PageSnapshot &page, bool debugSql, const QString &versionText, QString *refusal,
                             const QSet<QString> &procedures)
{
    MasterDetailPlan plan;
    if (!plan.read(page, procedures, refusal))
        return QString();
    const PageBlock *master = plan.master;
    const QList<ReportFilter> &filters = plan.filters;
    // The conditions cover only masterFilters, and plan.filters feeds the posted values, the
    // summary and the back link.
    const ReportQuery conditions(page, *master, plan.masterFilters, ReportQuery::Placeholders::Report);
    QStringList descriptors;
    for (const RepositoryRow &field : plan.formFields)
        descriptors << FieldDescriptorPHP::form(*master, field);
    QStringList details;
    GeneratedSqlNames names;
    // masterValue is a PHP expression that is evaluated inside the foreach over $tabela, where
    // $row is the current master row.
    for (const PageBlock *detail : plan.details) {
        const QString masterValue = QStringLiteral("kit_coluna_da_linha($row, %1)[1]")
                                        .arg(php(ReportDetailList::masterColumn(*detail)));
        details << QStringLiteral("        <?php")
                << ReportDetailList::query(*detail, masterValue, names, ReportLanguage::Php,
                                           plan.procedures.contains(detail->name()))
                << ReportDetailList::arrays(*detail) << QStringLiteral("        ?>")
                << QStringLiteral("        <h2 class=\"h4 text-center mt-3\">%1</h2>")
                       .arg(ReportPageText::html(detail->row.trimmed(QStringLiteral("DESCRICAO"))))
                << QStringLiteral("        <?php echo listatabela2($tab_%1, $campos, $titulo, $resumo, $tipos); ?>")
                       .arg(detail->name());
    }
    const QString titulo = page.page.trimmed(QStringLiteral("TITULO"));
    const QString &tail = plan.tail;
    QStringList placeholderValues;
    // placeholderValues becomes the start of $parametros, so the key value and the filter values
    // are appended after it.
    const QString base = ReportQuery::bindPlaceholders(plan.base, ReportQuery::Placeholders::Report, &placeholderValues);

    // Only the groups are set, and FormScan's other members keep their defaults.
    FormScan scan;
    scan.groups = plan.groups;

    TextLines lines;
    // atitude counts as sent whenever the key is in $_REQUEST. "0" yields no rows, and any other
    // value appends "A.ID = ?" with an int parameter before the filter statements.
    lines << ReportPageText::prologue(page, QStringLiteral("../../"),
                                      {QStringLiteral("common3.php"), QStringLiteral("tabelaslist2.php")})
          << ReportFilters::postedValuesPHP(filters) << QStringLiteral("?>")
          << ReportPageText::head(page, titulo,
                                  {QStringLiteral("/bootstrap-5.1.3-dist/css/bootstrap.min.css"), QStringLiteral("/main.css"),
                                   QStringLiteral("/css/onoff.css"), QStringLiteral("/tabelarel.css")})
          << QStringLiteral("</head>") << QStringLiteral("<body>") << QStringLiteral("<?php")
          << QStringLiteral("set_time_limit(60);") << QStringLiteral("$nometabela = %1;").arg(php(master->name()))
          << QStringLiteral("$chaveprimaria = \"ID\";") << QStringLiteral("$titulo = %1;").arg(php(titulo))
          << QStringLiteral("// Sem \"atitude\": todos os registros do filtro; \"0\": nenhum; um código: só ele.")
          << QStringLiteral("$atitude = isset($_REQUEST['atitude']) ? (string) kit_chave_atitude() : \"(1=1)\";")
          << QStringLiteral("$SQL = %1;").arg(php(base))
          << QStringLiteral("$parametros = [%1];").arg(placeholderValues.join(QStringLiteral(", ")))
          << QStringLiteral("if ($atitude !== \"(1=1)\") { $SQL .= \" AND (A.ID = ?)\"; $parametros[] = (int) $atitude; }")
          << conditions.filterStatements();
    if (!tail.isEmpty())
        lines << QStringLiteral("$SQL .= %1;").arg(php(tail));
    // In debug mode the echo prints inside the body, ahead of the report.
    if (debugSql)
        lines << QStringLiteral("echo kit_relatorio_depurar($SQL, $parametros);");
    // The foreach takes $item by reference, so unset($item) drops that reference and later uses of
    // $item do not write into the last descriptor.
    lines << QStringLiteral("$tabela = $atitude === \"0\" ? [] : kit_relatorio_linhas($pdo, $SQL, $parametros);")
          << FieldDescriptorPHP::array(QStringLiteral("$campos"), descriptors)
          << QStringLiteral("// Um relatório só mostra: todo campo é de leitura.")
          << QStringLiteral("foreach ($campos as &$item) { $item['LEITURA'] = 'S'; }") << QStringLiteral("unset($item);")
          << QStringLiteral("$camposMestre = $campos;") << QStringLiteral("?>");

    const QString back = filters.isEmpty() ? QString() : QStringLiteral("filtro_") + page.fileName().toLower() + QStringLiteral(".php");
    // Each row pass resets $campos from $camposMestre before the master layout, because the detail
    // fragments reuse that name.
    lines << QStringLiteral("<main class=\"container-fluid kit-relatorio kit-relatorio-md\">") << ReportPageText::printBar(back)
          << QStringLiteral("<table class=\"kit-relatorio-moldura\">")
          << QStringLiteral("<thead><tr><td><div class=\"cabecalho-print\"><?php include __DIR__ . \"/../../cabecalhorelatorio.php\"; ?></div></td></tr></thead>")
          << QStringLiteral("<tbody>")
          << QStringLiteral("<tr><td><h1 class=\"h4 text-center\"><?= kit_h($titulo) ?></h1></td></tr>")
          << ReportPageText::summaryRows(page, filters) << QStringLiteral("<tr><td>")
          << QStringLiteral("<?php if ($atitude !== \"0\") { foreach ($tabela as $row) { $campos = $camposMestre; ?>")
          << QStringLiteral("    <div class=\"kit-registro-md\">") << QStringLiteral("        <?php")
          << CodeText::indented(FormLayoutPHP::layout(scan), QStringLiteral("        "))
          << QStringLiteral("        ?>");
    // The details are placed after the master layout, inside the same record div and loop pass.
    lines << details;
    // "<?php } } ?>" closes both the foreach and the atitude check. $tabela === [] holds both for
    // atitude "0" and when no rows are found.
    lines << QStringLiteral("    </div>") << QStringLiteral("<?php } } ?>")
          << QStringLiteral("<?php if ($tabela === []) { ?><p class=\"text-center text-muted\">Nenhum registro encontrado.</p><?php } ?>")
          << QStringLiteral("</td></tr>") << QStringLiteral("</tbody>") << QStringLiteral("</table>") << QStringLiteral("</main>")
          << QStringLiteral("<?php include __DIR__ . \"/../../rodape.php\"; ?>") << QStringLiteral("</body>")
          << QStringLiteral("</html>") << PhpPageText::htmlSignature(versionText);
    return lines.text();
}

void GeraRelatorioMDPHP(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    QString refusal;
    // Passes versionText so the page ends with the generator's HTML signature.
    const QString text = RelatorioMDPHP::text(page, context.dados.session().xDebug, context.dados.session().versionText,
                                              &refusal, selectableProcedures(context.dados, page));
    if (!refusal.isEmpty()) {
        ReportFiles::refuse(context, refusal);
        return;
    }
    ReportFiles::writePage(context, page, page.fileName() + QStringLiteral(".php"), text, true);
    if (!ReportFilters::of(page).isEmpty())
        GeraFiltroPHP(context, page);
}
