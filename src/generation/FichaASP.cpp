/*
 * Builds the classic ASP record sheet. text reads a SheetPlan and emits a script that loads the
 * master row with ID equal to atitude, or a blank dictionary when there is none. It adds one
 * KitCampoFicha descriptor per plan field to the campos dictionary and, when the plan has a detail
 * block, loads its rows through ReportDetailList. The HTML part lays out each record with
 * KitLayoutRelatorio and the detail rows with listatabelaD. GeraFichaASP writes the page, or
 * refuses it when the plan cannot be read.
 */
#include "generation/FichaASP.h"

#include "generation/AspPageText.h"
#include "generation/CodeText.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/PageSnapshot.h"
#include "generation/ReportDetailList.h"
#include "generation/ReportFiles.h"
#include "generation/ReportPageText.h"
#include "generation/SheetPlan.h"
#include "generation/TextLines.h"

namespace {

// Shorthand for AspPageText::literal, passed to Field::values so every value becomes a VBScript
// literal.
QString vb(const QString &text)
{
    return AspPageText::literal(text);
}

// Field::values renders the field's values through vb with "Null" as the fallback text, and they
// become KitCampoFicha's arguments. Keys are campos.Count before each Add, so plan fields get keys
// 0, 1, 2 in order.
QString descriptor(const SheetPlan::Field &field)
{
    return QStringLiteral("campos.Add campos.Count, KitCampoFicha(%1)")
        .arg(field.values(vb, QStringLiteral("Null")).join(QStringLiteral(", ")));
}

} // namespace

QString FichaASP::text(const PageSnapshot &page, QString *refusal)
{
    SheetPlan plan;
    // On a failed read, refusal is filled and the empty text is ignored by the caller.
    if (!plan.read(page, refusal))
        return QString();
    const QString titulo = page.page.trimmed(QStringLiteral("TITULO"));
    TextLines lines;
    lines << ReportPageText::prologueASP(page, QStringLiteral("/"),
                                         {QStringLiteral("common2.asp"), QStringLiteral("tabelaslist2.asp")})
          << QStringLiteral("Server.ScriptTimeout = 30")
          << QStringLiteral("Dim nometabela, chaveprimaria, titulo, atitude, SQL, tabela, campos, registro, listaTitulo, "
                            "listaTipos, listaCampos, listaResumo");
    // tab_<name> is declared only when a detail block exists; the branch below fills it or sets it
    // to an empty array, and listatabelaD reads it.
    if (plan.detail)
        lines << QStringLiteral("Dim tab_%1").arg(plan.detail->name());
    // The key is bound through "?" and never joined into the SQL. A key of 0 runs no query, and
    // the next lines then swap in a single empty dictionary.
    lines << QStringLiteral("nometabela = %1").arg(vb(plan.master->name())) << QStringLiteral("chaveprimaria = \"ID\"")
          << QStringLiteral("titulo = %1").arg(vb(titulo)) << QStringLiteral("atitude = KitChaveAtitude()")
          << QStringLiteral("SQL = \"SELECT * FROM \" & nometabela & \" WHERE ID = ?\"")
          << QStringLiteral("If atitude <> 0 Then tabela = KitRelatorioLinhas(SQL, Array(atitude)) Else tabela = Array()")
          << QStringLiteral("' Sem registro, a ficha em branco.")
          << QStringLiteral("If UBound(tabela) < 0 Then tabela = Array(Server.CreateObject(\"Scripting.Dictionary\"))")
          << QStringLiteral("Set campos = Server.CreateObject(\"Scripting.Dictionary\")");
    // Descriptors are added in plan order, which sets their dictionary keys.
    for (const SheetPlan::Field &field : plan.fields)
        lines << descriptor(field);
    // The detail query runs only for a non-zero key and is indented four spaces inside the If. Its
    // list arrays are emitted after End If, so they exist either way.
    if (plan.detail) {
        GeneratedSqlNames names;
        lines << QStringLiteral("If atitude <> 0 Then")
              << CodeText::indented(ReportDetailList::query(*plan.detail, QStringLiteral("atitude"), names, ReportLanguage::Asp),
                                    QStringLiteral("    "))
              << QStringLiteral("Else") << QStringLiteral("    tab_%1 = Array()").arg(plan.detail->name())
              << QStringLiteral("End If") << ReportDetailList::arrays(*plan.detail, ReportLanguage::Asp);
    }
    // Because tabela always holds at least one element, the For Each prints exactly one blank
    // sheet when there is no record.
    lines << QStringLiteral("%>")
          << ReportPageText::head(page, titulo,
                                  {QStringLiteral("/bootstrap-5.1.3-dist/css/bootstrap.min.css"), QStringLiteral("/main.css"),
                                   QStringLiteral("/tabelarel.css")},
                                  {}, page.charset())
          << QStringLiteral("</head>") << QStringLiteral("<body>") << QStringLiteral("<div class='container kit-ficha'>")
          << QStringLiteral("<%= KitEscolhaRegistro(\"Código do registro\", atitude) %>")
          << AspPageText::include(QStringLiteral("/cabecalhorelatorio.asp"))
          << QStringLiteral("<h3 class=\"text-center fw-bold\"><%= KitH(titulo) %></h3>")
          << QStringLiteral("<% For Each registro In tabela %><%= KitLayoutRelatorio(campos, registro, True) %><% Next %>");
    // The detail heading is the escaped DESCRICAO of the detail block. listatabelaD gets the rows,
    // columns and titles, with Empty for its remaining arguments.
    if (plan.detail)
        lines << QStringLiteral("<h5 class=\"mt-3\">%1</h5>")
                     .arg(ReportPageText::html(plan.detail->row.trimmed(QStringLiteral("DESCRICAO"))))
              << QStringLiteral("<%= listatabelaD(tab_%1, listaCampos, listaTitulo, Empty, Empty, Empty, Empty, Empty, Empty) %>")
                     .arg(plan.detail->name());
    lines << QStringLiteral("</div>") << AspPageText::include(QStringLiteral("/rodape.asp")) << QStringLiteral("</body>")
          << QStringLiteral("</html>") << AspPageText::signature();
    return lines.text();
}

void GeraFichaASP(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    QString refusal;
    const QString text = FichaASP::text(page, &refusal);
    // A refusal goes to ReportFiles::refuse and nothing is written.
    if (!refusal.isEmpty()) {
        ReportFiles::refuse(context, refusal);
        return;
    }
    // The page is written as ASP under the page's file name.
    ReportFiles::writePage(context, page, page.fileName() + QStringLiteral(".asp"), text, true, ReportLanguage::Asp);
}
