/*
 * Builds the PHP page of the same wristband label that EtiquetaASP builds. text() reads a
 * LabelPlan and emits a page whose PHP fetches the plan's SQL rows for the key from
 * kit_chave_atitude. It then loops over those rows, copying the ID and each cell column into
 * variables and printing a logo, bar code and titled lines. GeraEtiquetaPHP passes the session's
 * version text for the closing signature and writes the result as ".php", or refuses it through
 * ReportFiles.
 */
#include "generation/EtiquetaPHP.h"

#include "generation/GenerationContext.h"
#include "generation/LabelPlan.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/ReportFiles.h"
#include "generation/ReportPageText.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "repository/TDados.h"

namespace {

// Local shorthand for ScriptLiteral::php, which quotes the SQL and the column names as PHP
// literals.
QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

} // namespace

QString EtiquetaPHP::text(const PageSnapshot &page, const QString &versionText, QString *refusal)
{
    LabelPlan plan;
    // A failed read leaves its reason in refusal and returns an empty string for the caller to
    // ignore.
    if (!plan.read(page, refusal))
        return QString();
    TextLines lines;
    // A key of 0 runs no query and leaves $tabela empty, so the not-found note shows only when a
    // non-zero key found no row.
    lines << ReportPageText::prologue(page, QStringLiteral("../"), {}) << QStringLiteral("?>")
          << ReportPageText::head(page, QStringLiteral("Pulseira"), {QStringLiteral("/bootstrap-5.1.3-dist/css/bootstrap.min.css")})
          << LabelPlan::styles() << QStringLiteral("</head>") << QStringLiteral("<body>") << QStringLiteral("<main>")
          << QStringLiteral("<h1 class=\"visually-hidden\">%1</h1>").arg(ReportPageText::html(page.page.trimmed(QStringLiteral("TITULO"))))
          << QStringLiteral("<?php")
          << QStringLiteral("set_time_limit(180);") << QStringLiteral("$atitude = kit_chave_atitude();")
          << QStringLiteral("$SQL = %1;").arg(php(plan.sql))
          << QStringLiteral("$tabela = $atitude !== 0 ? kit_relatorio_linhas($pdo, $SQL, [$atitude]) : [];")
          << QStringLiteral("echo kit_escolha_registro('Código do registro', $atitude);")
          << QStringLiteral("if ($atitude !== 0 && $tabela === []) { echo '<p class=\"d-print-none\">Registro não encontrado.</p>'; }")
          << QStringLiteral("foreach ($tabela as $linha) {")
          << QStringLiteral("    $id = kit_coluna_da_linha($linha, 'ID')[1];");
    // Element [1] of kit_coluna_da_linha's result becomes the variable "$" plus the lower-cased
    // CAMPO. PHP needs no declarations, so two cells whose CAMPO lower-cases alike simply assign
    // the same variable twice.
    for (const RepositoryRow &field : plan.cells)
        lines << QStringLiteral("    $%1 = kit_coluna_da_linha($linha, %2)[1];")
                     .arg(field.trimmed(QStringLiteral("CAMPO")).toLower(), php(field.trimmed(QStringLiteral("CAMPO"))));
    lines << QStringLiteral("?>") << QStringLiteral("<div class=\"pulseira\">")
          << QStringLiteral("<table style=\"font-weight: bold\"><tr>")
          << QStringLiteral("<td><img src=\"/LOGO.jpg\" width=\"75\" height=\"75\" alt=\"\"></td>")
          << QStringLiteral("<td><?= kit_codigo_barras($id) ?></td>") << QStringLiteral("<td><table class=\"info\">");
    // DATA cells go through FormatDate2 and all others through kit_h, each line titled by the
    // escaped TITULO.
    for (const RepositoryRow &field : plan.cells) {
        const QString variable = u'$' + field.trimmed(QStringLiteral("CAMPO")).toLower();
        const QString value = field.is(QStringLiteral("TIPO"), QStringLiteral("DATA"))
                                  ? QStringLiteral("FormatDate2(%1)").arg(variable)
                                  : QStringLiteral("kit_h(%1)").arg(variable);
        lines << QStringLiteral("<tr><td><span class=\"nome\">%1: <?= %2 ?></span></td></tr>")
                     .arg(ReportPageText::html(field.trimmed(QStringLiteral("TITULO"))), value);
    }
    // "<?php } ?>" closes the foreach opened in the script above, giving one band per row.
    lines << QStringLiteral("</table></td>") << QStringLiteral("</tr></table>") << QStringLiteral("</div>")
          << QStringLiteral("<?php } ?>") << QStringLiteral("</main>") << QStringLiteral("</body>") << QStringLiteral("</html>")
          << PhpPageText::htmlSignature(versionText);
    return lines.text();
}

void GeraEtiquetaPHP(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    QString refusal;
    const QString text = EtiquetaPHP::text(page, context.dados.session().versionText, &refusal);
    // Any refusal stops generation here, and the empty text is never written.
    if (!refusal.isEmpty()) {
        ReportFiles::refuse(context, refusal);
        return;
    }
    // Unlike the ASP twin, no language is passed, so writeLabel's default applies.
    ReportFiles::writeLabel(context, page.fileName() + QStringLiteral(".php"), text);
}
