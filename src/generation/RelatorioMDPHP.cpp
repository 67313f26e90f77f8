#include "generation/RelatorioMDPHP.h"

#include "generation/CodeText.h"
#include "generation/FieldDescriptorPHP.h"
#include "generation/FiltroPHP.h"
#include "generation/FormLayoutPHP.h"
#include "generation/FormScan.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/ReportDetailList.h"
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

QString RelatorioMDPHP::text(const PageSnapshot &page, bool debugSql, const QString &versionText, QString *refusal)
{
    auto refuse = [refusal](const QString &message) {
        if (refusal)
            *refusal = message;
        return QString();
    };
    const PageBlock *master = page.firstActiveMaster();
    if (!master)
        return refuse(QStringLiteral("A página não tem tabela mestre ativa para o relatório."));

    QList<ReportFilter> masterFilters;
    const QList<ReportFilter> filters = ReportFilters::of(page);
    for (const ReportFilter &filter : filters)
        if (filter.block == master)
            masterFilters << filter;
    const ReportQueryPHP conditions(page, *master, masterFilters, ReportQueryPHP::Placeholders::Report);
    GeneratedSqlNames names;
    conditions.check(names);

    QStringList descriptors;
    bool groups = false;
    QStringList details;
    try {
        for (const RepositoryRow &field : master->fields) {
            if (field.is(QStringLiteral("MARCADO"), QStringLiteral("N")) || field.trimmed(QStringLiteral("MARCADO")).isEmpty())
                continue;
            descriptors << FieldDescriptorPHP::form(*master, field);
            groups = groups || !field.trimmed(QStringLiteral("GRUPO")).isEmpty();
        }
        for (const PageBlock *detail : page.activeDetails()) {
            const QString masterValue = QStringLiteral("kit_coluna_da_linha($row, %1)[1]")
                                            .arg(php(ReportDetailList::masterColumn(*detail)));
            names.require(ReportDetailList::masterColumn(*detail), QStringLiteral("campo de ligação"));
            details << QStringLiteral("        <?php") << ReportDetailList::query(*detail, masterValue, names)
                    << ReportDetailList::arrays(*detail) << QStringLiteral("        ?>")
                    << QStringLiteral("        <h2 class=\"h4 text-center mt-3\">%1</h2>")
                           .arg(ReportPageText::html(detail->row.trimmed(QStringLiteral("DESCRICAO"))))
                    << QStringLiteral("        <?php echo listatabela2($tab_%1, $campos, $titulo, $resumo, $tipos); ?>")
                           .arg(detail->name());
        }
    } catch (const FormRefusal &refusalError) {
        return refuse(refusalError.message() + QStringLiteral("\rImpossivel Prosseguir"));
    }
    names.require(master->name(), QStringLiteral("tabela"));
    if (!names.valid())
        return refuse(names.message());

    const QString titulo = page.page.trimmed(QStringLiteral("TITULO"));
    const QString blockSql = master->row.trimmed(QStringLiteral("STRINGSQL"));
    const bool ownSql = master->row.is(QStringLiteral("NAOMUDARSTRINGSQL"), QStringLiteral("S")) && !blockSql.isEmpty();
    QString base = QStringLiteral("SELECT * FROM ") + master->name() + QStringLiteral(" A WHERE (1=1) ");
    QString tail;
    const int order = blockSql.indexOf(QStringLiteral("ORDER "), 0, Qt::CaseInsensitive);
    if (ownSql) {
        base = order >= 0 ? blockSql.left(order) : blockSql;
        if (!base.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive))
            base += QStringLiteral(" WHERE (1=1) ");
    }
    if (order >= 0)
        tail = u' ' + blockSql.mid(order);
    QStringList placeholderValues;
    base = ReportQueryPHP::bindPlaceholders(base, ReportQueryPHP::Placeholders::Report, &placeholderValues);

    FormScan scan;
    scan.groups = groups;

    TextLines lines;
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
    if (debugSql)
        lines << QStringLiteral("echo kit_relatorio_depurar($SQL, $parametros);");
    lines << QStringLiteral("$tabela = $atitude === \"0\" ? [] : kit_relatorio_linhas($pdo, $SQL, $parametros);")
          << FieldDescriptorPHP::array(QStringLiteral("$campos"), descriptors)
          << QStringLiteral("// Um relatório só mostra: todo campo é de leitura.")
          << QStringLiteral("foreach ($campos as &$item) { $item['LEITURA'] = 'S'; }") << QStringLiteral("unset($item);")
          << QStringLiteral("$camposMestre = $campos;") << QStringLiteral("?>");

    const QString back = filters.isEmpty() ? QString() : QStringLiteral("filtro_") + page.fileName().toLower() + QStringLiteral(".php");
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
    lines << details;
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
    const QString text = RelatorioMDPHP::text(page, context.dados.session().xDebug, context.dados.session().versionText, &refusal);
    if (!refusal.isEmpty()) {
        ReportFiles::refuse(context, refusal);
        return;
    }
    ReportFiles::writePage(context, page, page.fileName() + QStringLiteral(".php"), text, true);
    if (!ReportFilters::of(page).isEmpty())
        GeraFiltroPHP(context, page);
}
