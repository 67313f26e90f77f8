/*
 * Generates the ASP master-detail report. RelatorioMDASP::text reads a MasterDetailPlan and builds
 * the master statement from the plan's base, adding bound placeholders, filter conditions and an
 * optional key condition. It then emits a loop that shows each master row as a read-only form,
 * with one list per detail block under it, each queried by that row's linking value.
 * GeraRelatorioMDASP supplies the debug flag and the page's selectable procedures, writes the page
 * through ReportFiles and adds the filter page when filters exist.
 */
#include "generation/RelatorioMDASP.h"

#include "generation/AspPageText.h"
#include "generation/CodeText.h"
#include "generation/FieldDescriptorASP.h"
#include "generation/FiltroASP.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/MasterDetailPlan.h"
#include "generation/PageSnapshot.h"
#include "generation/ReportDetailList.h"
#include "generation/ReportFiles.h"
#include "generation/ReportPageText.h"
#include "generation/ReportQuery.h"
#include "generation/SelectableProcedures.h"
#include "generation/TextLines.h"
#include "repository/TDados.h"

namespace {

// Shorthand for AspPageText::literal for VBScript values.
QString vb(const QString &text)
{
    return AspPageText::literal(text);
}

} // namespace

// Returns empty text with *refusal set when the plan cannot be read.
QString RelatorioMDASP::text(const PageSnapshot &page, bool debugSql, QString *refusal, const QSet<QString> &procedures)
{
    MasterDetailPlan plan;
    if (!plan.read(page, procedures, refusal))
        return QString();
    const PageBlock *master = plan.master;
    // The conditions cover only masterFilters. plan.filters feeds the posted values, the summary
    // and the back link.
    const ReportQuery conditions(page, *master, plan.masterFilters, ReportQuery::Placeholders::Report, ReportLanguage::Asp);
    QStringList placeholderValues;
    // placeholderValues receives the ASP expressions for the bound placeholders and becomes the
    // first contents of parametros, so later KitAcrescenta calls come after them.
    const QString base =
        ReportQuery::bindPlaceholders(plan.base, ReportQuery::Placeholders::Report, &placeholderValues, ReportLanguage::Asp);
    const QString titulo = page.page.trimmed(QStringLiteral("TITULO"));

    TextLines lines;
    // atitude has three cases. Without it, "(1=1)" keeps every filtered row. "0" runs no query.
    // Any other code appends "A.ID = ?" and adds CLng(atitude) before the filter statements add
    // theirs, keeping markers and parameters in the same order.
    lines << ReportPageText::prologueASP(page, QStringLiteral("/"),
                                         {QStringLiteral("common3.asp"), QStringLiteral("tabelaslist2.asp")})
          << ReportFilters::postedValuesASP(plan.filters) << QStringLiteral("Server.ScriptTimeout = 60")
          << QStringLiteral("Dim nometabela, chaveprimaria, atitude, SQL, parametros, tabela, campos, campo, chave, registro, "
                            "valorMestre, listaTitulo, listaTipos, listaCampos, listaResumo")
          << QStringLiteral("nometabela = %1").arg(vb(master->name())) << QStringLiteral("chaveprimaria = \"ID\"")
          << QStringLiteral("' Sem \"atitude\": todos os registros do filtro; \"0\": nenhum; um código: só ele.")
          << QStringLiteral("atitude = \"(1=1)\"")
          << QStringLiteral("If KitAtitudeEnviada() Then atitude = CStr(KitChaveAtitude())")
          << conditions.assign(base)
          << QStringLiteral("parametros = Array(%1)").arg(placeholderValues.join(QStringLiteral(", ")))
          << QStringLiteral("If atitude <> \"(1=1)\" Then")
          << QStringLiteral("    SQL = SQL & \" AND (A.ID = ?)\"") << QStringLiteral("    KitAcrescenta parametros, CLng(atitude)")
          << QStringLiteral("End If") << conditions.filterStatements();
    // tail is appended after every condition, so it must be text that can follow them.
    if (!plan.tail.isEmpty())
        lines << QStringLiteral("SQL = SQL & %1").arg(vb(plan.tail));
    // Declares tab_<detail> for each detail, which the listatabela2 call in the loop reads.
    for (const PageBlock *detail : plan.details)
        lines << QStringLiteral("Dim tab_%1").arg(detail->name());
    // With atitude "0" the statement never runs and tabela is an empty array.
    lines << QStringLiteral("If atitude = \"0\" Then tabela = Array() Else tabela = KitRelatorioLinhas(SQL, parametros)")
          << QStringLiteral("Set campos = Server.CreateObject(\"Scripting.Dictionary\")");
    // Each form field adds its descriptor to campos. The loop after it then marks every entry
    // LEITURA "S", so the master form only displays.
    for (const RepositoryRow &field : plan.formFields)
        lines << FieldDescriptorASP::form(*master, field);
    lines << QStringLiteral("' Um relatório só mostra: todo campo é de leitura.")
          << QStringLiteral("For Each chave In campos.Keys") << QStringLiteral("    Set campo = campos(chave)")
          << QStringLiteral("    campo(\"LEITURA\") = \"S\"")
          << QStringLiteral("Next") << QStringLiteral("%>")
          << ReportPageText::head(page, titulo,
                                  {QStringLiteral("/bootstrap-5.1.3-dist/css/bootstrap.min.css"), QStringLiteral("/main.css"),
                                   QStringLiteral("/css/onoff.css"), QStringLiteral("/tabelarel.css")},
                                  {}, page.charset())
          << QStringLiteral("</head>") << QStringLiteral("<body>");
    if (debugSql)
        lines << QStringLiteral("<%= KitRelatorioDepurar(SQL, parametros) %>");
    const QString back =
        plan.filters.isEmpty() ? QString() : QStringLiteral("filtro_") + page.fileName().toLower() + QStringLiteral(".asp");
    lines << QStringLiteral("<div class=\"container-fluid kit-relatorio kit-relatorio-md\">") << ReportPageText::printBar(back)
          << QStringLiteral("<table class=\"kit-relatorio-moldura\">")
          << QStringLiteral("<thead><tr><td><div class=\"cabecalho-print\">%1</div></td></tr></thead>")
                 .arg(AspPageText::include(QStringLiteral("/cabecalhorelatorio.asp")))
          << QStringLiteral("<tbody>")
          << QStringLiteral("<tr><td><h4 class=\"text-center\">%1</h4></td></tr>").arg(ReportPageText::html(titulo))
          << ReportPageText::summaryRows(page, plan.filters, ReportLanguage::Asp) << QStringLiteral("<tr><td>")
          << QStringLiteral("<% For Each registro In tabela %>") << QStringLiteral("    <div class=\"kit-registro-md\">")
          << QStringLiteral("        <%= KitLayoutRelatorio(campos, registro, False) %>") << QStringLiteral("        <%");
    // A single GeneratedSqlNames is shared by every detail query on the page.
    GeneratedSqlNames names;
    for (const PageBlock *detail : plan.details) {
        // For each detail, the master row's linking column is read into valorMestre (Null when the
        // row lacks it), the detail query runs with that value, and the list prints under the
        // detail's description. The "%>" and "<%" pairs close the script around each HTML heading
        // and reopen it afterwards.
        lines << QStringLiteral("        If Not KitColunaDaLinha(registro, %1, valorMestre) Then valorMestre = Null")
                     .arg(vb(ReportDetailList::masterColumn(*detail)))
              << CodeText::indented(ReportDetailList::query(*detail, QStringLiteral("valorMestre"), names, ReportLanguage::Asp,
                                                            plan.procedures.contains(detail->name())),
                                 QStringLiteral("        "))
              << CodeText::indented(ReportDetailList::arrays(*detail, ReportLanguage::Asp), QStringLiteral("        ")) << QStringLiteral("        %>")
              << QStringLiteral("        <h4 class=\"text-center mt-3\">%1</h4>")
                     .arg(ReportPageText::html(detail->row.trimmed(QStringLiteral("DESCRICAO"))))
              << QStringLiteral("        <%= listatabela2(tab_%1, listaCampos, listaTitulo, listaResumo, listaTipos, Empty) %>").arg(detail->name())
              << QStringLiteral("        <%");
    }
    // UBound of an empty array is -1, so the empty message shows for no rows and for atitude "0".
    lines << QStringLiteral("        %>") << QStringLiteral("    </div>") << QStringLiteral("<% Next %>")
          << QStringLiteral("<% If UBound(tabela) < 0 Then %><p class=\"text-center text-muted\">Nenhum registro encontrado.</p><% End If %>")
          << QStringLiteral("</td></tr>") << QStringLiteral("</tbody>") << QStringLiteral("</table>") << QStringLiteral("</div>")
          << AspPageText::include(QStringLiteral("/rodape.asp")) << QStringLiteral("</body>") << QStringLiteral("</html>")
          << AspPageText::signature();
    return lines.text();
}

void GeraRelatorioMDASP(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    QString refusal;
    // Passes the page's selectable procedures so that the plan knows which details are procedures.
    const QString text =
        RelatorioMDASP::text(page, context.dados.session().xDebug, &refusal, selectableProcedures(context.dados, page));
    if (!refusal.isEmpty()) {
        ReportFiles::refuse(context, refusal);
        return;
    }
    ReportFiles::writePage(context, page, page.fileName() + QStringLiteral(".asp"), text, true, ReportLanguage::Asp);
    if (!ReportFilters::of(page).isEmpty())
        GeraFiltroASP(context, page);
}
