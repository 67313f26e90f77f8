/*
 * Builds the classic ASP page of a wristband label and writes it as a label file. text() reads a
 * LabelPlan from the page snapshot and declares one VBScript variable per plan cell. The page it
 * emits fetches the rows of the plan's SQL for the key from KitChaveAtitude. For each row it
 * copies the ID and every cell column into those variables, then prints a logo, a bar code and one
 * titled line per cell. GeraEtiquetaASP stops with ReportFiles::refuse on a non-empty refusal;
 * otherwise it writes the text under the page's file name plus ".asp".
 */
#include "generation/EtiquetaASP.h"

#include "generation/AspPageText.h"
#include "generation/GenerationContext.h"
#include "generation/LabelPlan.h"
#include "generation/PageSnapshot.h"
#include "generation/ReportFiles.h"
#include "generation/ReportPageText.h"
#include "generation/TextLines.h"

QString EtiquetaASP::text(const PageSnapshot &page, QString *refusal)
{
    LabelPlan plan;
    // When the plan cannot be read, read fills refusal and an empty string comes back; callers
    // test refusal, not the text.
    if (!plan.read(page, refusal))
        return QString();
    // One variable per cell, named by the lower-cased CAMPO (declared once).
    QStringList variables{QStringLiteral("atitude"), QStringLiteral("SQL"), QStringLiteral("tabela"),
                          QStringLiteral("linha"), QStringLiteral("id")};
    // The test ignores case, so a second cell whose CAMPO lower-cases to a name already listed
    // (for example "Nome" after "NOME") adds no second name to the Dim line.
    for (const RepositoryRow &field : plan.cells) {
        const QString name = field.trimmed(QStringLiteral("CAMPO")).toLower();
        if (!variables.contains(name, Qt::CaseInsensitive))
            variables << name;
    }
    TextLines lines;
    lines << ReportPageText::prologueASP(page, QStringLiteral("/"), {}) << QStringLiteral("Server.ScriptTimeout = 180")
          << QStringLiteral("Dim ") + variables.join(QStringLiteral(", ")) << QStringLiteral("atitude = KitChaveAtitude()")
          << QStringLiteral("SQL = %1").arg(AspPageText::literal(plan.sql))
          << QStringLiteral("If atitude <> 0 Then tabela = KitRelatorioLinhas(SQL, Array(atitude)) Else tabela = Array()")
          << QStringLiteral("%>")
          << ReportPageText::head(page, QStringLiteral("Pulseira"), {QStringLiteral("/bootstrap-5.1.3-dist/css/bootstrap.min.css")},
                                  {}, page.charset())
          << LabelPlan::styles() << QStringLiteral("</head>") << QStringLiteral("<body>")
          << QStringLiteral("<%= KitEscolhaRegistro(\"Código do registro\", atitude) %>")
          << QStringLiteral("<% If atitude <> 0 And UBound(tabela) < 0 Then %><p class=\"d-print-none\">Registro não encontrado.</p><% End If %>")
          << QStringLiteral("<%") << QStringLiteral("For Each linha In tabela")
          << QStringLiteral("    If Not KitColunaDaLinha(linha, \"ID\", id) Then id = \"\"");
    // The column is looked up by its CAMPO as written, but stored in the lower-cased variable that
    // the Dim line declared. A column missing from the row leaves Null, while a missing ID leaves
    // "" for the bar code.
    for (const RepositoryRow &field : plan.cells)
        lines << QStringLiteral("    If Not KitColunaDaLinha(linha, %1, %2) Then %2 = Null")
                     .arg(AspPageText::literal(field.trimmed(QStringLiteral("CAMPO"))),
                          field.trimmed(QStringLiteral("CAMPO")).toLower());
    lines << QStringLiteral("%>") << QStringLiteral("<div class=\"pulseira\">")
          << QStringLiteral("<table style=\"font-weight: bold\"><tr>")
          << QStringLiteral("<td><img src=\"/LOGO.jpg\" width=\"75\" height=\"75\" alt=\"\"></td>")
          << QStringLiteral("<td><%= KitCodigoBarras(id, 75) %></td>") << QStringLiteral("<td><table class=\"info\">");
    // Cells of kind DATA print through FormatDate2 and every other kind through KitH, each under
    // its HTML-escaped TITULO.
    for (const RepositoryRow &field : plan.cells) {
        const QString variable = field.trimmed(QStringLiteral("CAMPO")).toLower();
        const QString value = field.is(QStringLiteral("TIPO"), QStringLiteral("DATA"))
                                  ? QStringLiteral("FormatDate2(%1)").arg(variable)
                                  : QStringLiteral("KitH(%1)").arg(variable);
        lines << QStringLiteral("<tr><td><span class=\"nome\">%1: <%= %2 %></span></td></tr>")
                     .arg(ReportPageText::html(field.trimmed(QStringLiteral("TITULO"))), value);
    }
    // "<% Next %>" closes the For Each opened above, so one band prints per returned row. With no
    // rows the body holds only the record chooser and, for a non-zero key, the not-found note.
    lines << QStringLiteral("</table></td>") << QStringLiteral("</tr></table>") << QStringLiteral("</div>")
          << QStringLiteral("<% Next %>") << QStringLiteral("</body>") << QStringLiteral("</html>") << AspPageText::signature();
    return lines.text();
}

void GeraEtiquetaASP(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    QString refusal;
    const QString text = EtiquetaASP::text(page, &refusal);
    // The text is ignored whenever read left a refusal, so a refused plan never reaches the label
    // writer.
    if (!refusal.isEmpty()) {
        ReportFiles::refuse(context, refusal);
        return;
    }
    // The label is written as ASP, named after the page's file name.
    ReportFiles::writeLabel(context, page.fileName() + QStringLiteral(".asp"), text, ReportLanguage::Asp);
}
