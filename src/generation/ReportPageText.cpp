#include "generation/ReportPageText.h"

#include "generation/PhpPageText.h"
#include "generation/ScriptLiteral.h"

namespace ReportPageText {

namespace {

QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

QString groupNumber(const RepositoryRow &field)
{
    const QString grupo = field.trimmed(QStringLiteral("GRUPO"));
    return grupo.isEmpty() ? QStringLiteral("0") : QString(grupo.at(0));
}

QString summaryRow(const QString &guard, const QString &content)
{
    return QStringLiteral("<?php if (%1) { ?><tr class=\"kit-resumo-filtro\"><td>%2</td></tr><?php } ?>")
        .arg(guard, content);
}

} // namespace

QString include(const QString &siteRoot, const QString &file)
{
    return QStringLiteral("include_once __DIR__ . \"/%1%2\";").arg(siteRoot, file);
}

QString html(const QString &text)
{
    return text.toHtmlEscaped();
}

QStringList prologue(const PageSnapshot &page, const QString &siteRoot, const QStringList &includes)
{
    QStringList lines = PhpPageText::sessionGuard();
    lines << QStringLiteral("<?php") << include(siteRoot, QStringLiteral("conexao.php"));
    for (const QString &file : includes)
        lines << include(siteRoot, file);
    lines << include(siteRoot, QStringLiteral("funcoes.php"))
          << QStringLiteral("$acesso = %1;").arg(php(page.page.text(QStringLiteral("CONTROLEACESSO"))))
          << PhpPageText::include(QStringLiteral("/rotina.php"))
          << QStringLiteral("kit_exigir_direito_ver($rowAcessoVer);");
    return lines;
}

QStringList head(const PageSnapshot &page, const QString &title, const QStringList &styleSheets,
                 const QStringList &scripts)
{
    QStringList lines{QStringLiteral("<!DOCTYPE html>"), QStringLiteral("<html lang=\"pt-BR\">"),
                      QStringLiteral("<head>"),
                      QStringLiteral("    <meta charset=\"%1\">").arg(html(PhpPageText::phpCharset(QStringLiteral("UTF-8")))),
                      QStringLiteral("    <title>%1</title>").arg(html(title)),
                      QStringLiteral("    <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
                      QStringLiteral("    <meta name=\"description\" content=\"%1\">").arg(html(title)),
                      QStringLiteral("    <meta name=\"author\" content=\"%1\">").arg(PhpPageText::authorCredit()),
                      QStringLiteral("    <meta name=\"robots\" content=\"noindex, nofollow\" />"),
                      QStringLiteral("    <link rel=\"icon\" href=\"/imagens/icone.png\">")};
    for (const QString &sheet : styleSheets)
        lines << QStringLiteral("    <link rel=\"stylesheet\" href=\"%1\">").arg(sheet);
    for (const QString &script : scripts)
        lines << QStringLiteral("    <script src=\"%1\"></script>").arg(script);
    const QString scriptInicial = page.project.text(QStringLiteral("SCRIPTINICIAL"));
    if (!scriptInicial.trimmed().isEmpty())
        lines << scriptInicial;
    return lines;
}

QStringList summaryRows(const PageSnapshot &page, const QList<ReportFilter> &filters)
{
    QStringList rows;
    const PageBlock *last = page.blocks.isEmpty() ? nullptr : &page.blocks.last();
    if (last && last->isMaster()) {
        const QString link = last->row.trimmed(QStringLiteral("CAMPOLIGACAO"));
        for (const RepositoryRow &field : last->fields) {
            if (link.isEmpty() || field.trimmed(QStringLiteral("CAMPO")) != link ||
                field.trimmed(QStringLiteral("TABELAORIGEM")).isEmpty())
                continue;
            rows << summaryRow(QStringLiteral("$%1 !== 0").arg(link),
                               QStringLiteral("<h5>Produto:</h5><?= $%1 ?> - <?= kit_h(kit_relatorio_linha($pdo, %2, "
                                              "[$%1])['NOME'] ?? '') ?>")
                                   .arg(link, php(QStringLiteral("SELECT NOME FROM ") +
                                                  field.trimmed(QStringLiteral("TABELAORIGEM")) +
                                                  QStringLiteral(" WHERE ID = ?"))));
        }
    }
    for (const ReportFilter &filter : filters) {
        const QString titulo = html(filter.titulo());
        switch (filter.kind.unicode()) {
        case 'D':
            rows << summaryRow(QStringLiteral("$data1 !== null || $data2 !== null"),
                               QStringLiteral("Intervalo de Data: <?= FormatDate2($data1) ?> até <?= FormatDate2($data2) ?>"));
            break;
        case 'I': {
            const QString one = ReportFilters::intervalVariable(filter, 1);
            const QString two = ReportFilters::intervalVariable(filter, 2);
            const QString text = QStringLiteral("Intervalo de %1: <?= kit_h(%2) ?> até <?= kit_h(%3) ?>").arg(titulo, one, two);
            rows << summaryRow(one + QStringLiteral(" !== null || ") + two + QStringLiteral(" !== null"),
                               filter.tabelaOrigem().isEmpty() ? QStringLiteral("<h6>%1</h6>").arg(text) : text);
            break;
        }
        case 'U': {
            const QString variable = ReportFilters::uniqueVariable(filter);
            if (filter.tabelaOrigem().isEmpty()) {
                rows << summaryRow(variable + QStringLiteral(" !== ''"),
                                   QStringLiteral("Valor único p/ %1: <?= kit_h(%2) ?>").arg(titulo, variable));
                break;
            }
            const bool cnpj = filter.campo().compare(QLatin1String("CNPJ"), Qt::CaseInsensitive) == 0;
            const QString sql = (cnpj ? QStringLiteral("SELECT CNPJ, NOME FROM ") : QStringLiteral("SELECT NOME FROM ")) +
                                filter.tabelaOrigem() + QStringLiteral(" WHERE ID = ?");
            QString content = QStringLiteral("Valor único p/ %1: <?= %2 ?> - <?= kit_h(kit_relatorio_linha($pdo, %3, [%2])['NOME'] ?? '') ?>")
                                  .arg(titulo, variable, php(sql));
            if (cnpj)
                content += QStringLiteral(" <?= formatarCnpj(kit_relatorio_linha($pdo, %1, [%2])['CNPJ'] ?? '') ?>")
                               .arg(php(sql), variable);
            rows << summaryRow(variable + QStringLiteral(" !== 0"), content);
            break;
        }
        case 'M':
            rows << summaryRow(ReportFilters::keysVariable(filter) + QStringLiteral(" !== []"),
                               QStringLiteral("%1 selecionados: <?= implode(',', %2) ?>")
                                   .arg(titulo, ReportFilters::keysVariable(filter)));
            break;
        case 'T':
            rows << summaryRow(ReportFilters::textVariable(filter) + QStringLiteral(" !== ''"),
                               QStringLiteral("%1 selecionado: <?= kit_h(%2) ?>").arg(titulo, ReportFilters::textVariable(filter)));
            break;
        default:
            break;
        }
    }
    return rows;
}

bool grouped(const QList<RepositoryRow> &listedFields, QString *refusal)
{
    bool any = false;
    for (const RepositoryRow &field : listedFields) {
        const QString grupo = field.trimmed(QStringLiteral("GRUPO"));
        if (grupo.isEmpty())
            continue;
        if (!grupo.at(0).isDigit()) {
            if (refusal)
                *refusal = QStringLiteral("O grupo \"%1\" do campo %2 não começa por um número.")
                               .arg(grupo, field.trimmed(QStringLiteral("CAMPO")));
            return false;
        }
        any = true;
    }
    return any;
}

QStringList columnArrays(const QList<RepositoryRow> &listedFields)
{
    QStringList titulo, tipos, campos, grupo, resumo;
    for (const RepositoryRow &field : listedFields) {
        const QString marker = field.trimmed(QStringLiteral("FUNCAO")).isEmpty()
                                   ? php(QStringLiteral("N"))
                                   : php(field.trimmed(QStringLiteral("QUANTDECIMAL")));
        const QString tipo = field.trimmed(QStringLiteral("TIPO"));
        if (!field.is(QStringLiteral("VISIVEL"), QStringLiteral("N"))) {
            titulo << php(field.trimmed(QStringLiteral("TITULO")));
            tipos << php(tipo);
            campos << php(field.trimmed(QStringLiteral("CAMPO")));
            grupo << groupNumber(field);
            resumo << marker;
        }
        if (tipo == QLatin1String("LISTA") || tipo == QLatin1String("SELECTPICKER")) {
            titulo << php(QStringLiteral("Nome do ") + field.trimmed(QStringLiteral("TITULO")));
            tipos << php(QStringLiteral("TEXTO"));
            campos << php(field.trimmed(QStringLiteral("TABELAORIGEM")) + u'_' +
                          field.trimmed(QStringLiteral("MOSTRARCAMPO")));
            grupo << groupNumber(field);
            resumo << marker;
        }
    }
    const QString sep = QStringLiteral(", ");
    return {QStringLiteral("$titulo = array(%1);").arg(titulo.join(sep)),
            QStringLiteral("$tipos = array(%1);").arg(tipos.join(sep)),
            QStringLiteral("$campos = array(%1);").arg(campos.join(sep)),
            QStringLiteral("$Grupo = array(%1);").arg(grupo.join(sep)),
            QStringLiteral("$resumo = array(%1);").arg(resumo.join(sep))};
}

QStringList printBar(const QString &backLink)
{
    QStringList lines{QStringLiteral("<div class=\"d-print-none my-2 kit-barra-impressao\">")};
    if (!backLink.isEmpty())
        lines << QStringLiteral("    <a class=\"btn btn-outline-secondary\" href=\"%1\">Voltar aos filtros</a>").arg(html(backLink));
    lines << QStringLiteral("    <button type=\"button\" class=\"btn btn-primary\" onclick=\"window.print()\">Imprimir</button>")
          << QStringLiteral("</div>");
    return lines;
}

} // namespace ReportPageText
