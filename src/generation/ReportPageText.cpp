/*
 * Writes the text pieces shared by the printable pages, in PHP and, for most pieces, in classic
 * ASP too. These are the prologue that connects and checks access before output, the HTML head,
 * the filter summary under a report's title, the column arrays the list functions read and the
 * print bar. summaryRows works through SummaryDialect, which spells each echo, escape, row and
 * test in the page's language. It names its variables through ReportFilters, so they match those
 * of the posted-value readers and of ReportQuery. groupNumber takes only the first character of
 * GRUPO, which grouped() requires to be a digit.
 */
#include "generation/ReportPageText.h"

#include "generation/AspPageText.h"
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
    // Only the first character counts: GRUPO "12" gives 1 and an empty GRUPO gives 0, so each
    // array entry is a single character.
    const QString grupo = field.trimmed(QStringLiteral("GRUPO"));
    return grupo.isEmpty() ? QStringLiteral("0") : QString(grupo.at(0));
}

QString summaryRow(const QString &guard, const QString &content)
{
    // The row is only printed when the PHP guard holds at request time.
    return QStringLiteral("<?php if (%1) { ?><tr class=\"kit-resumo-filtro\"><td>%2</td></tr><?php } ?>")
        .arg(guard, content);
}

} // namespace

QString include(const QString &siteRoot, const QString &file)
{
    // The path is built from the generated file's own folder: siteRoot "../../" and file
    // "conexao.php" give include_once __DIR__ . "/../../conexao.php";.
    return QStringLiteral("include_once __DIR__ . \"/%1%2\";").arg(siteRoot, file);
}

QString html(const QString &text)
{
    // Escapes <, >, & and the double quote, so a repository title can sit in element text and in
    // double-quoted attributes alike.
    return text.toHtmlEscaped();
}

QStringList prologue(const PageSnapshot &page, const QString &siteRoot, const QStringList &includes)
{
    // The connection, the caller's includes and the site library are loaded before $acesso is set.
    // $acesso is set before rotina.php is included and the view right is demanded. The list ends
    // inside the open <?php block, so the caller goes on in PHP.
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

QStringList prologueASP(const PageSnapshot &page, const QString &siteRoot, const QStringList &includes)
{
    QStringList lines = AspPageText::sessionGuard();
    // conexao.asp and funcoes.asp always come first, ahead of the caller's includes. Each is
    // included by siteRoot plus the file name.
    for (const QString &file : QStringList{QStringLiteral("conexao.asp"), QStringLiteral("funcoes.asp")} + includes)
        lines << AspPageText::include(siteRoot + file);
    // The script block is closed around the rotina.asp include and reopened after it. This way the
    // access check, and whatever the caller adds next, run inside <%.
    lines << QStringLiteral("<%") << QStringLiteral("Dim acesso")
          << QStringLiteral("acesso = %1").arg(AspPageText::literal(page.page.text(QStringLiteral("CONTROLEACESSO"))))
          << QStringLiteral("%>") << AspPageText::include(QStringLiteral("/rotina.asp")) << QStringLiteral("<%")
          << QStringLiteral("KitExigirDireitoVer rowAcessoVer");
    return lines;
}

QStringList head(const PageSnapshot &page, const QString &title, const QStringList &styleSheets,
                 const QStringList &scripts, const QString &charset)
{
    // An empty charset becomes UTF-8 before PhpPageText::phpCharset gets it. The title is escaped
    // both for <title> and for the description meta.
    QStringList lines{QStringLiteral("<!DOCTYPE html>"), QStringLiteral("<html lang=\"pt-BR\">"),
                      QStringLiteral("<head>"),
                      QStringLiteral("    <meta charset=\"%1\">").arg(html(PhpPageText::phpCharset(charset.isEmpty() ? QStringLiteral("UTF-8") : charset))),
                      QStringLiteral("    <title>%1</title>").arg(html(title)),
                      QStringLiteral("    <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
                      QStringLiteral("    <meta name=\"description\" content=\"%1\">").arg(html(title)),
                      QStringLiteral("    <meta name=\"author\" content=\"%1\">").arg(PhpPageText::authorCredit()),
                      QStringLiteral("    <meta name=\"robots\" content=\"noindex, nofollow\" />"),
                      QStringLiteral("    <link rel=\"icon\" href=\"/imagens/icone.png\">")};
    // Style sheet and script paths are written as given, without escaping.
    for (const QString &sheet : styleSheets)
        lines << QStringLiteral("    <link rel=\"stylesheet\" href=\"%1\">").arg(sheet);
    for (const QString &script : scripts)
        lines << QStringLiteral("    <script src=\"%1\"></script>").arg(script);
    // The project's SCRIPTINICIAL is copied as written, and only when it holds more than white
    // space.
    const QString scriptInicial = page.project.text(QStringLiteral("SCRIPTINICIAL"));
    if (!scriptInicial.trimmed().isEmpty())
        lines << scriptInicial;
    return lines;
}

namespace {

// The summary's pieces in the page's language.
struct SummaryDialect
{
    ReportLanguage language;
    bool php() const { return language == ReportLanguage::Php; }
    QString out(const QString &expression) const
    {
        return php() ? QStringLiteral("<?= %1 ?>").arg(expression) : QStringLiteral("<%= %1 %>").arg(expression);
    }
    QString escaped(const QString &expression) const
    {
        return out((php() ? QStringLiteral("kit_h(%1)") : QStringLiteral("KitH(%1)")).arg(expression));
    }
    QString row(const QString &guard, const QString &content) const
    {
        return php() ? summaryRow(guard, content)
                     : QStringLiteral("<% If %1 Then %><tr class=\"kit-resumo-filtro\"><td>%2</td></tr><% End If %>")
                           .arg(guard, content);
    }
    // A column of the first row of "sql" with one key bound.
    QString column(const QString &sql, const QString &key, const QString &name) const
    {
        return php() ? QStringLiteral("kit_relatorio_linha($pdo, %1, [%2])['%3'] ?? ''").arg(ScriptLiteral::php(sql), key, name)
                     : QStringLiteral("KitCampoResumo(KitRelatorioLinha(%1, Array(%2)), \"%3\")")
                           .arg(AspPageText::literal(sql), key, name);
    }
    // These tests are the same text that ReportQuery::guardText writes for its Key, Text, Value
    // and Keys guards.
    QString notZero(const QString &v) const { return v + (php() ? QStringLiteral(" !== 0") : QStringLiteral(" <> 0")); }
    QString notEmpty(const QString &v) const { return v + (php() ? QStringLiteral(" !== ''") : QStringLiteral(" <> \"\"")); }
    QString given(const QString &v) const
    {
        return php() ? v + QStringLiteral(" !== null") : QStringLiteral("Not IsNull(%1)").arg(v);
    }
    QString either(const QString &a, const QString &b) const
    {
        return a + (php() ? QStringLiteral(" || ") : QStringLiteral(" Or ")) + b;
    }
    QString anyKey(const QString &v) const
    {
        return php() ? v + QStringLiteral(" !== []") : QStringLiteral("UBound(%1) >= 0").arg(v);
    }
    QString joined(const QString &v) const
    {
        return php() ? QStringLiteral("implode(',', %1)").arg(v) : QStringLiteral("Join(%1, \",\")").arg(v);
    }
};

} // namespace

QStringList summaryRows(const PageSnapshot &page, const QList<ReportFilter> &filters, ReportLanguage language)
{
    const SummaryDialect d{language};
    QStringList rows;
    // When the page's last block is a master with a CAMPOLIGACAO, each of its fields named by that
    // link and having a TABELAORIGEM adds one row. The row shows the posted key and the NOME read
    // from that table, and only for a nonzero key.
    const PageBlock *last = page.blocks.isEmpty() ? nullptr : &page.blocks.last();
    if (last && last->isMaster()) {
        const QString link = last->row.trimmed(QStringLiteral("CAMPOLIGACAO"));
        for (const RepositoryRow &field : last->fields) {
            if (link.isEmpty() || field.trimmed(QStringLiteral("CAMPO")) != link ||
                field.trimmed(QStringLiteral("TABELAORIGEM")).isEmpty())
                continue;
            const QString variable = ReportFilters::variable(language, link);
            rows << d.row(d.notZero(variable),
                          QStringLiteral("<h5>Produto:</h5>%1 - %2")
                              .arg(d.out(variable),
                                   d.escaped(d.column(QStringLiteral("SELECT NOME FROM ") +
                                                          field.trimmed(QStringLiteral("TABELAORIGEM")) +
                                                          QStringLiteral(" WHERE ID = ?"),
                                                      variable, QStringLiteral("NOME")))));
        }
    }
    // One row per filter of kinds D, I, U, M and T. O and S filters, like any other kind, add
    // nothing to the summary.
    for (const ReportFilter &filter : filters) {
        const QString titulo = html(filter.titulo());
        switch (filter.kind.unicode()) {
        case 'D': {
            const QString one = ReportFilters::dateVariable(language, 1);
            const QString two = ReportFilters::dateVariable(language, 2);
            // The date row shows when either bound was posted, while ReportQuery guards each bound
            // on its own.
            rows << d.row(d.either(d.given(one), d.given(two)),
                          QStringLiteral("Intervalo de Data: %1 até %2")
                              .arg(d.out(QStringLiteral("FormatDate2(%1)").arg(one)),
                                   d.out(QStringLiteral("FormatDate2(%1)").arg(two))));
            break;
        }
        case 'I': {
            const QString one = ReportFilters::intervalVariable(filter, 1, language);
            const QString two = ReportFilters::intervalVariable(filter, 2, language);
            const QString text = QStringLiteral("Intervalo de %1: %2 até %3").arg(titulo, d.escaped(one), d.escaped(two));
            // An interval without TABELAORIGEM is wrapped in <h6>; one with TABELAORIGEM is plain
            // text.
            rows << d.row(d.either(d.given(one), d.given(two)),
                          filter.tabelaOrigem().isEmpty() ? QStringLiteral("<h6>%1</h6>").arg(text) : text);
            break;
        }
        case 'U': {
            const QString variable = ReportFilters::uniqueVariable(filter, language);
            // Without TABELAORIGEM the value is free text, shown escaped when it is not empty.
            // With TABELAORIGEM it is a key, shown when nonzero next to the NOME read from that
            // table.
            if (filter.tabelaOrigem().isEmpty()) {
                rows << d.row(d.notEmpty(variable), QStringLiteral("Valor único p/ %1: %2").arg(titulo, d.escaped(variable)));
                break;
            }
            // For a CNPJ column, the table is read a second time for its CNPJ, which formatarCnpj
            // formats and which goes after the name. For example, CAMPO cnpj and TABELAORIGEM
            // EMPRESAS give SELECT CNPJ, NOME FROM EMPRESAS WHERE ID = ?.
            const bool cnpj = filter.campo().compare(QLatin1String("CNPJ"), Qt::CaseInsensitive) == 0;
            const QString sql = (cnpj ? QStringLiteral("SELECT CNPJ, NOME FROM ") : QStringLiteral("SELECT NOME FROM ")) +
                                filter.tabelaOrigem() + QStringLiteral(" WHERE ID = ?");
            QString content = QStringLiteral("Valor único p/ %1: %2 - %3")
                                  .arg(titulo, d.out(variable), d.escaped(d.column(sql, variable, QStringLiteral("NOME"))));
            if (cnpj)
                content += u' ' + d.out(QStringLiteral("formatarCnpj(%1)").arg(d.column(sql, variable, QStringLiteral("CNPJ"))));
            rows << d.row(d.notZero(variable), content);
            break;
        }
        case 'M': {
            const QString keys = ReportFilters::keysVariable(filter, language);
            // The chosen keys are printed joined by commas.
            rows << d.row(d.anyKey(keys), QStringLiteral("%1 selecionados: %2").arg(titulo, d.out(d.joined(keys))));
            break;
        }
        case 'T': {
            const QString text = ReportFilters::textVariable(filter, language);
            rows << d.row(d.notEmpty(text), QStringLiteral("%1 selecionado: %2").arg(titulo, d.escaped(text)));
            break;
        }
        default:
            break;
        }
    }
    return rows;
}

bool grouped(const QList<RepositoryRow> &listedFields, QString *refusal)
{
    // Returns true when at least one listed field has a GRUPO and every GRUPO met starts with a
    // digit. An empty list, or one without any GRUPO, gives false and leaves *refusal untouched.
    // The first GRUPO that does not start with a digit, such as "A1", sets *refusal and ends the
    // scan.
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

QStringList columnArrays(const QList<RepositoryRow> &listedFields, ReportLanguage language)
{
    // Each text becomes a string literal of the page's language.
    const auto quote = [language](const QString &text) {
        return language == ReportLanguage::Php ? ScriptLiteral::php(text) : AspPageText::literal(text);
    };
    QStringList titulo, tipos, campos, grupo, resumo;
    // The five arrays are parallel: each step pushes one entry to all five, so index i describes
    // the same printed column in every array.
    for (const RepositoryRow &field : listedFields) {
        // resumo is "N" for a field without FUNCAO, else its QUANTDECIMAL as a string, so an
        // aggregated field with QUANTDECIMAL 2 gives "2".
        const QString marker = field.trimmed(QStringLiteral("FUNCAO")).isEmpty()
                                   ? quote(QStringLiteral("N"))
                                   : quote(field.trimmed(QStringLiteral("QUANTDECIMAL")));
        const QString tipo = field.trimmed(QStringLiteral("TIPO"));
        // A hidden field (VISIVEL N) gets no column of its own, yet a hidden LISTA or SELECTPICKER
        // field still gets the name column below.
        if (!field.is(QStringLiteral("VISIVEL"), QStringLiteral("N"))) {
            titulo << quote(field.trimmed(QStringLiteral("TITULO")));
            tipos << quote(tipo);
            campos << quote(field.trimmed(QStringLiteral("CAMPO")));
            grupo << groupNumber(field);
            resumo << marker;
        }
        // List fields add a text column for the looked-up name, titled "Nome do" plus the title
        // and named TABELAORIGEM_MOSTRARCAMPO, the form ReportQuery::lookups uses for its aliases.
        // TABELAORIGEM CLIENTES and MOSTRARCAMPO NOME give CLIENTES_NOME.
        if (tipo == QLatin1String("LISTA") || tipo == QLatin1String("SELECTPICKER")) {
            titulo << quote(QStringLiteral("Nome do ") + field.trimmed(QStringLiteral("TITULO")));
            tipos << quote(QStringLiteral("TEXTO"));
            campos << quote(field.trimmed(QStringLiteral("TABELAORIGEM")) + u'_' +
                          field.trimmed(QStringLiteral("MOSTRARCAMPO")));
            grupo << groupNumber(field);
            resumo << marker;
        }
    }
    const QString sep = QStringLiteral(", ");
    // Grupo is written with a capital G, unlike the other four names, and its entries go in
    // unquoted as numbers.
    const QString form = language == ReportLanguage::Php ? QStringLiteral("$%1 = array(%2);") : QStringLiteral("%1 = Array(%2)");
    return {form.arg(QStringLiteral("titulo"), titulo.join(sep)), form.arg(QStringLiteral("tipos"), tipos.join(sep)),
            form.arg(QStringLiteral("campos"), campos.join(sep)), form.arg(QStringLiteral("Grupo"), grupo.join(sep)),
            form.arg(QStringLiteral("resumo"), resumo.join(sep))};
}

QStringList printBar(const QString &backLink)
{
    // Bootstrap's d-print-none keeps the bar off the printout. The back link appears only when one
    // is given, and is escaped.
    QStringList lines{QStringLiteral("<div class=\"d-print-none my-2 kit-barra-impressao\">")};
    if (!backLink.isEmpty())
        lines << QStringLiteral("    <a class=\"btn btn-outline-secondary\" href=\"%1\">Voltar aos filtros</a>").arg(html(backLink));
    lines << QStringLiteral("    <button type=\"button\" class=\"btn btn-primary\" onclick=\"window.print()\">Imprimir</button>")
          << QStringLiteral("</div>");
    return lines;
}

} // namespace ReportPageText
