#include "generation/EtiquetaPHP.h"

#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/ReportFiles.h"
#include "generation/ReportPageText.h"
#include "generation/ReportQueryPHP.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "repository/TDados.h"

namespace {

QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

} // namespace

QString EtiquetaPHP::text(const PageSnapshot &page, const QString &versionText, QString *refusal)
{
    const PageBlock *block = nullptr;
    for (const PageBlock &candidate : page.blocks)
        if (candidate.isActive() && !block)
            block = &candidate;
    GeneratedSqlNames names;
    if (block)
        names.require(block->name(), QStringLiteral("tabela"));
    // The cells: the listed fields of lines 1, 2 and 3, in field order; a
    // field of another line ends the run.
    QList<RepositoryRow> cells;
    if (block) {
        for (const RepositoryRow &field : ReportQueryPHP::listedFields(*block)) {
            const int linha = field.integer(QStringLiteral("LINHA"));
            if (linha < 1 || linha > 3)
                break;
            names.require(field.trimmed(QStringLiteral("CAMPO")), QStringLiteral("campo"));
            cells << field;
        }
    }
    if (!block || !names.valid()) {
        if (refusal)
            *refusal = block ? names.message() : QStringLiteral("A página não tem tabela ativa para a etiqueta.");
        return QString();
    }
    QString sql = block->row.trimmed(QStringLiteral("STRINGSQL"));
    if (sql.isEmpty())
        sql = QStringLiteral("SELECT * FROM ") + block->name() + QStringLiteral(" A");
    const int order = sql.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
    if (order >= 0)
        sql = sql.left(order);
    sql += QStringLiteral(" WHERE A.ID = ?");

    TextLines lines;
    lines << ReportPageText::prologue(page, QStringLiteral("../"), {}) << QStringLiteral("?>")
          << ReportPageText::head(page, QStringLiteral("Pulseira"), {QStringLiteral("/bootstrap-5.1.3-dist/css/bootstrap.min.css")})
          << QStringLiteral("    <style>")
          << QStringLiteral("        html, body { font-family: Sora, Arial, sans-serif; margin: 0; padding: 0; display: flex; "
                            "flex-direction: column; align-items: center; justify-content: center; background: #f0f0f0; height: 100%; }")
          << QStringLiteral("        @page { size: 40cm 3.5cm; margin: 0; }")
          << QStringLiteral("        .pulseira { width: 29cm; height: 2.5cm; background: white; margin: 0.5cm auto; display: flex; "
                            "align-items: center; justify-content: center; overflow: hidden; }")
          << QStringLiteral("        .pulseira + .pulseira { break-before: page; page-break-before: always; }")
          << QStringLiteral("        .info { display: flex; flex-direction: column; align-items: center; margin-bottom: 3px; }")
          << QStringLiteral("        .nome, .id, .data { font-size: 16px; }")
          << QStringLiteral("        .btn-outline-secondary { color: #495057; border-color: #495057; }")
          << QStringLiteral("        .pulseira td { padding: 0 8px; vertical-align: middle; }")
          << QStringLiteral("        @media print { html, body { background: white; display: block; height: auto; } "
                            ".pulseira { margin: 0.5cm auto 0; } .d-print-none { display: none !important; } }")
          << QStringLiteral("    </style>") << QStringLiteral("</head>") << QStringLiteral("<body>") << QStringLiteral("<main>")
          << QStringLiteral("<h1 class=\"visually-hidden\">%1</h1>").arg(ReportPageText::html(page.page.trimmed(QStringLiteral("TITULO"))))
          << QStringLiteral("<?php") << QStringLiteral("set_time_limit(180);") << QStringLiteral("$atitude = kit_chave_atitude();")
          << QStringLiteral("$SQL = %1;").arg(php(sql))
          << QStringLiteral("$tabela = $atitude !== 0 ? kit_relatorio_linhas($pdo, $SQL, [$atitude]) : [];")
          << QStringLiteral("echo kit_escolha_registro('Código do registro', $atitude);")
          << QStringLiteral("if ($atitude !== 0 && $tabela === []) { echo '<p class=\"d-print-none\">Registro não encontrado.</p>'; }")
          << QStringLiteral("foreach ($tabela as $linha) {")
          << QStringLiteral("    $id = kit_coluna_da_linha($linha, 'ID')[1];");
    for (const RepositoryRow &field : cells)
        lines << QStringLiteral("    $%1 = kit_coluna_da_linha($linha, %2)[1];")
                     .arg(field.trimmed(QStringLiteral("CAMPO")).toLower(), php(field.trimmed(QStringLiteral("CAMPO"))));
    lines << QStringLiteral("?>") << QStringLiteral("<div class=\"pulseira\">")
          << QStringLiteral("<table style=\"font-weight: bold\"><tr>")
          << QStringLiteral("<td><img src=\"/LOGO.jpg\" width=\"75\" height=\"75\" alt=\"\"></td>")
          << QStringLiteral("<td><?= kit_codigo_barras($id) ?></td>") << QStringLiteral("<td><table class=\"info\">");
    for (const RepositoryRow &field : cells) {
        const QString variable = u'$' + field.trimmed(QStringLiteral("CAMPO")).toLower();
        const QString value = field.is(QStringLiteral("TIPO"), QStringLiteral("DATA"))
                                  ? QStringLiteral("FormatDate2(%1)").arg(variable)
                                  : QStringLiteral("kit_h(%1)").arg(variable);
        lines << QStringLiteral("<tr><td><span class=\"nome\">%1: <?= %2 ?></span></td></tr>")
                     .arg(ReportPageText::html(field.trimmed(QStringLiteral("TITULO"))), value);
    }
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
    if (!refusal.isEmpty()) {
        ReportFiles::refuse(context, refusal);
        return;
    }
    ReportFiles::writeLabel(context, page.fileName() + QStringLiteral(".php"), text);
}
