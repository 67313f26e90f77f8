/*
 * Generates a PHP printable record sheet laid out as tabs and groups of numbered items. text first
 * checks the source table and shown column of every LISTA field. It then rewrites the first
 * block's STRINGSQL so the record key binds as positional parameters, and emits the prologue, the
 * head with its style block and one sheet per returned row. For each marked field of the first
 * block, the sheet writes a tab heading when TABULACAO changes and a group table when GRUPO
 * changes. groupBlock gathers that group's fields from every block, orders them by LINHA and
 * NUMERO and renders each through cell; GeraFichaForms writes the page or shows the refusal.
 */
#include "generation/FichaForms.h"

#include "generation/CodeText.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/PageFileWriter.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/TextLines.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

#include <QRegularExpression>

#include <algorithm>

// PageFileWriter::writeMain shows this when the page cannot be written.
const QString FichaForms::failureMessage =
    QStringLiteral("Ficha não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");

namespace {

// Twenty spaces line each cell up under the inner table rows that groupBlock writes.
const QString cellIndent(20, u' ');

// Shorthand for CodeText::php, used for every PHP literal on this page.
QString php(const QString &text)
{
    return CodeText::php(text);
}

// The record's column as the page reads it (keys upper-cased).
QString column(const RepositoryRow &field)
{
    // The key is upper-cased to match the prologue's array_change_key_case(..., CASE_UPPER), so
    // CAMPO "nome" reads the "NOME" key whatever case the driver returns.
    return QStringLiteral("$row[%1]").arg(php(field.trimmed(QStringLiteral("CAMPO")).toUpper()));
}

// Tab and group names carry a two-character ordering prefix.
QString shownName(const QString &name)
{
    // mid(2) drops the prefix: "01Dados" shows as "Dados", and a name of two characters or fewer
    // shows as empty.
    return CodeText::html(name.mid(2));
}

// "01".."99" at the start of the title: the item number.
bool isNumbered(const QString &title)
{
    // This is a string comparison of the first two characters: "05Sexo" passes, while "00Sexo",
    // "Sexo" ("Se" sorts after "99") and one-character titles do not.
    const QString prefix = title.left(2);
    return prefix.size() == 2 && prefix >= QLatin1String("01") && prefix <= QLatin1String("99");
}

// Each rule prints as its selector, its declarations indented four spaces, "}" and a blank line,
// in list order. Two one-line rules close the block.
QStringList styleBlock()
{
    const QList<QPair<QString, QStringList>> rules{
        {QStringLiteral("body"), {QStringLiteral("font-family: Arial, Verdana, sans-serif;")}},
        {QStringLiteral("span"),
         {QStringLiteral("font-family: Arial, Verdana, sans-serif;"), QStringLiteral("font-size: 16px;"),
          QStringLiteral("font-weight: bold;")}},
        {QStringLiteral("span s1"),
         {QStringLiteral("font-family: Arial, Verdana, sans-serif;"), QStringLiteral("font-size: 10px;")}},
        {QStringLiteral("table"),
         {QStringLiteral("width: 800px;"), QStringLiteral("font-size: 10px;"),
          QStringLiteral("/* border-collapse: collapse; */")}},
        {QStringLiteral("td"), {QStringLiteral("vertical-align: top;")}},
        {QStringLiteral("td span.numeroitem"),
         {QStringLiteral("border: 1px solid #333;"), QStringLiteral("font-family: Verdana, sans-serif;"),
          QStringLiteral("font-size: 9px;"), QStringLiteral("font-weight: bold;"),
          QStringLiteral("display: inline-block;"), QStringLiteral("padding: 4px 4px;"),
          QStringLiteral("border-radius: 4px 4px 4px 4px;"), QStringLiteral("width: 13px;"),
          QStringLiteral("height: 13px;"), QStringLiteral("text-align: center;")}},
        {QStringLiteral("td span.numeroitem2"),
         {QStringLiteral("border: 1px solid #333;"), QStringLiteral("font-family: Verdana, sans-serif;"),
          QStringLiteral("font-size: 8px;"), QStringLiteral("font-weight: bold;"),
          QStringLiteral("display: inline-block;"), QStringLiteral("padding: 2px 4px;"),
          QStringLiteral("width: 11px;"), QStringLiteral("height: 11px;"), QStringLiteral("text-align: center;")}},
        {QStringLiteral("td.numero"),
         {QStringLiteral("background-color: Silver;"), QStringLiteral("padding: 4px 8px;"),
          QStringLiteral("border: none !important;"), QStringLiteral("border-radius: 4px;"),
          QStringLiteral("display: inline-block;"), QStringLiteral("font-weight: bold;"),
          QStringLiteral("width: 80px;")}},
        {QStringLiteral("td.topo"),
         {QStringLiteral("border: 3px solid #333;"), QStringLiteral("border-radius: 10px;"),
          QStringLiteral("padding: 15px;"), QStringLiteral("background-color: #ffeecc;"),
          QStringLiteral("box-shadow: 0 2px 4px rgba(0,0,0,0.1);"), QStringLiteral("line-height: 1.5;"),
          QStringLiteral("width: 800px;")}},
        {QStringLiteral("td.center"), {QStringLiteral("text-align: center;")}},
        {QStringLiteral(".centro"), {QStringLiteral("text-align: center;")}},
        // The row that gives every column of a group's grid a cell of its own.
        {QStringLiteral("tr.ficha-grade td"),
         {QStringLiteral("padding: 0;"), QStringLiteral("border: 0;"), QStringLiteral("height: 0;")}},
        {QStringLiteral("td.vertical"),
         {QStringLiteral("border: 2px solid #333;"), QStringLiteral("writing-mode: vertical-lr;"),
          QStringLiteral("text-orientation: mixed;"), QStringLiteral("padding: 10px 5px;"),
          QStringLiteral("text-align: center;"), QStringLiteral("white-space: nowrap;"),
          QStringLiteral("font-weight: bold;"), QStringLiteral("background-color: silver;")}},
        {QStringLiteral("td.campo"),
         {QStringLiteral("border-left: 1px solid #333;"), QStringLiteral("border-right: 1px solid #333;"),
          QStringLiteral("border-bottom: 1px solid #333;"), QStringLiteral("border-top: none;"),
          QStringLiteral("padding: 4px 8px;"), QStringLiteral("border-radius: 0 0 4px 4px;"),
          QStringLiteral("margin: 0")}},
        {QStringLiteral("td.camposemdados"),
         {QStringLiteral("border-left: 1px solid #333;"), QStringLiteral("border-right: 1px solid #333;"),
          QStringLiteral("border-bottom: none;"), QStringLiteral("border-top: none;"), QStringLiteral("margin: 0")}},
        // Printing: one record per sheet, no group cut across two sheets, no
        // search box on paper.
        {QStringLiteral(".ficha-registro + .ficha-registro"), {QStringLiteral("break-before: page;")}},
        {QStringLiteral("@page"), {QStringLiteral("size: A4;"), QStringLiteral("margin: 12mm;")}},
    };
    QStringList lines{QStringLiteral("<style>")};
    // Structured bindings unpack each selector and its declarations.
    for (const auto &[selector, declarations] : rules) {
        lines << selector + QStringLiteral(" {");
        for (const QString &declaration : declarations)
            lines << QStringLiteral("    ") + declaration;
        lines << QStringLiteral("}") << QString();
    }
    // These two rules stay on one line because they do not fit the selector-and-declarations
    // shape: one nests inside @media.
    lines << QStringLiteral("table.ficha-grupo { break-inside: avoid; }")
          << QStringLiteral("@media print { .ficha-aviso { display: none; } }") << QStringLiteral("</style>");
    return lines;
}

// The value of a field by its kind, as PHP that prints it.
QString valueCode(const RepositoryRow &field)
{
    const QString tipo = field.trimmed(QStringLiteral("TIPO"));
    const QString c = column(field);
    const QString nullable = c + QStringLiteral(" ?? null");
    // A null date prints a line break to keep the cell's height; otherwise FormatDate2 formats it.
    if (tipo == QLatin1String("DATA"))
        return QStringLiteral("echo is_null(%1) ? \"<br>\" : FormatDate2(%2); ").arg(nullable, c);
    // The lookup SQL is built from MOSTRARCAMPO and TABELAORIGEM, which text has already checked
    // through GeneratedSqlNames. For example, "NOME" and "CIDADES" give "SELECT FIRST 1 NOME FROM
    // CIDADES WHERE ID = ?"; ficha_lista's result is escaped.
    if (tipo == QLatin1String("LISTA"))
        return QStringLiteral("echo htmlspecialchars(ficha_lista($pdo, %1, %2), ENT_QUOTES | ENT_SUBSTITUTE);")
            .arg(php(QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE ID = ?")
                         .arg(field.trimmed(QStringLiteral("MOSTRARCAMPO")),
                              field.trimmed(QStringLiteral("TABELAORIGEM")))),
                 nullable);
    // These three statements have no semicolon; the "?>" that cell appends ends them, as PHP
    // allows.
    if (tipo == QLatin1String("TIMESTAMP"))
        return QStringLiteral("echo FormatTimeStamp(%1)").arg(nullable);
    if (tipo == QLatin1String("CEP"))
        return QStringLiteral("echo formatarCEP(%1)").arg(nullable);
    if (tipo == QLatin1String("TELEFONE"))
        return QStringLiteral("echo FormataTelefone(%1)").arg(nullable);
    // VIRTUAL fields read no column and print two breaks as space to write in.
    if (tipo == QLatin1String("VIRTUAL"))
        return QStringLiteral("echo \"<br><br>\";");
    // Any other kind prints a break for null, otherwise the value cast to string and escaped.
    return QStringLiteral("if (is_null(%1)) { echo \"<br>\"; } else { echo htmlspecialchars((string) %2, "
                          "ENT_QUOTES | ENT_SUBSTITUTE);}")
        .arg(nullable, c);
}

QStringList pagePrologue(const PageSnapshot &page, const QString &query, const QStringList &parameters)
{
    // Without a block the table name is an empty literal.
    const PageBlock *block = page.firstBlock();
    QStringList values;
    // One $atitude per marker found, so execute receives as many values as the query has "?". For
    // example, two ":ATITUDE" markers give "$atitude, $atitude".
    for (int i = 0; i < parameters.size(); ++i)
        values << QStringLiteral("$atitude");
    // $acesso is set before rotina.php is included, and $rowAcessoVer is checked only after it;
    // anything but 'S' calls kit_acesso_negado. A missing or non-integer atitude becomes 0.
    // ficha_lista returns '' for a null key, or one that is not an optional minus and up to 18
    // digits, before any query runs.
    return {
        QStringLiteral("<?php"),
        PhpPageText::include(QStringLiteral("/conexao.php")),
        PhpPageText::include(QStringLiteral("/funcoes.php")),
        QStringLiteral("$acesso        = %1;").arg(php(page.page.text(QStringLiteral("CONTROLEACESSO")))),
        PhpPageText::include(QStringLiteral("/rotina.php")),
        QStringLiteral("// Só quem pode ver os registros da rotina imprime a ficha."),
        QStringLiteral("if ($rowAcessoVer !== 'S') {"),
        QStringLiteral("    kit_acesso_negado(false);"),
        QStringLiteral("}"),
        QStringLiteral("$nometabela    = %1;").arg(php(block ? block->name() : QString())),
        QStringLiteral("$chaveprimaria = \"ID\";"),
        QStringLiteral("$titulo        = %1;").arg(php(page.page.trimmed(QStringLiteral("TITULO")))),
        QStringLiteral("$atitude       = filter_input(INPUT_GET, 'atitude', FILTER_VALIDATE_INT);"),
        QStringLiteral("$atitude       = is_int($atitude) ? $atitude : 0;"),
        QStringLiteral("$SQL           = %1;").arg(php(query)),
        QStringLiteral("// O texto de uma lista pela chave guardada no registro."),
        QStringLiteral("function ficha_lista(PDO $pdo, string $sql, $chave): string"),
        QStringLiteral("{"),
        QStringLiteral("    if ($chave === null || !preg_match('/^-?\\d{1,18}$/', trim((string) $chave))) {"),
        QStringLiteral("        return '';"),
        QStringLiteral("    }"),
        QStringLiteral("    $consulta = $pdo->prepare($sql);"),
        QStringLiteral("    $consulta->execute([(int) $chave]);"),
        QStringLiteral("    $valor = $consulta->fetchColumn();"),
        QStringLiteral("    $consulta->closeCursor();"),
        QStringLiteral("    return $valor === false || $valor === null ? '' : (string) $valor;"),
        QStringLiteral("}"),
        QStringLiteral("$tabela        = $pdo->prepare($SQL);"),
        QStringLiteral("$tabela->execute([%1]);").arg(values.join(QStringLiteral(", "))),
        QStringLiteral("$linhas        = array_map(function ($linha) { return array_change_key_case($linha, "
                       "CASE_UPPER); }, $tabela->fetchAll(PDO::FETCH_ASSOC));"),
        QStringLiteral("?>"),
    };
}

// The item number cell shows the row's escaped ID, or nothing when the row has none; the title is
// escaped too.
QStringList sheetHeader(const PageSnapshot &page)
{
    return {
        QStringLiteral("<table>"),
        QStringLiteral("    <tr>"),
        QStringLiteral("        <td>"),
        QStringLiteral("            <div class=\"centro\">Republica Federativa do Brasil</div><br>"),
        QStringLiteral("            <div class=\"centro\">Ministério da Saúde</div>"),
        QStringLiteral("        </td>"),
        QStringLiteral("        <td>"),
        QStringLiteral("            <h1 class=\"centro\">SINAN</h1>"),
        QStringLiteral("            <h2 class=\"centro\">SISTEMA DE INFORMAÇÃO DE AGRAVOS DE NOTIFICAÇÃO</h2>"),
        QStringLiteral("            <h3 class=\"centro\">%1</h3>").arg(CodeText::html(page.page.trimmed(QStringLiteral("TITULO")))),
        QStringLiteral("        </td>"),
        QStringLiteral("        <td class=\"numero\"><span>Nº <?= htmlspecialchars((string) ($row['ID'] ?? ''), "
                       "ENT_QUOTES | ENT_SUBSTITUTE) ?></span></td>"),
        QStringLiteral("    </tr>"),
        QStringLiteral("</table>"),
    };
}

// Every field of the page (any block) on this tab and group, by line and number.
QList<RepositoryRow> groupFields(const PageSnapshot &page, const QString &tab, const QString &group)
{
    // Fields come from every block, matched on trimmed TABULACAO and GRUPO; MARCADO is not
    // consulted here.
    QList<RepositoryRow> fields;
    for (const PageBlock &block : page.blocks)
        for (const RepositoryRow &field : block.fields)
            if (field.trimmed(QStringLiteral("TABULACAO")) == tab && field.trimmed(QStringLiteral("GRUPO")) == group)
                fields << field;
    // The stable sort keeps block order among fields with the same LINHA and NUMERO.
    std::stable_sort(fields.begin(), fields.end(), [](const RepositoryRow &a, const RepositoryRow &b) {
        const int lineA = a.integer(QStringLiteral("LINHA"));
        const int lineB = b.integer(QStringLiteral("LINHA"));
        if (lineA != lineB)
            return lineA < lineB;
        return a.integer(QStringLiteral("NUMERO")) < b.integer(QStringLiteral("NUMERO"));
    });
    return fields;
}

// Wraps the group in a two-cell table, with its name in the vertical cell and its fields as rows
// of an inner table.
QStringList groupBlock(const PageSnapshot &page, const QString &tab, const QString &group)
{
    QStringList lines{QStringLiteral("<table class=\"ficha-grupo\">"), QStringLiteral("    <tr>"),
                      QStringLiteral("        <td class=\"vertical\">") + shownName(group) + QStringLiteral("</td>"),
                      QStringLiteral("        <td>"), QStringLiteral("            <table>")};
    const QList<RepositoryRow> fields = groupFields(page, tab, group);
    // Cells spanning several columns leave columns where no cell begins: an
    // empty first row gives each column of the grid its own cell.
    int columns = 0;
    bool spanned = false;
    for (int i = 0; i < fields.size();) {
        const int line = fields.at(i).integer(QStringLiteral("LINHA"));
        int width = 0;
        for (; i < fields.size() && fields.at(i).integer(QStringLiteral("LINHA")) == line; ++i) {
            const int span = fields.at(i).integer(QStringLiteral("COMPRIMENTO"));
            width += span > 1 ? span : 1;
            spanned = spanned || span > 1;
        }
        columns = std::max(columns, width);
    }
    // The spacer row appears only when some span exceeds 1; with the example above it holds three
    // empty cells.
    if (spanned)
        lines << QStringLiteral("                <tr class=\"ficha-grade\">") + QStringLiteral("<td></td>").repeated(columns) +
                     QStringLiteral("</tr>");
    // Sorting makes each LINHA a consecutive run, and each run becomes one row.
    for (int i = 0; i < fields.size();) {
        const int line = fields.at(i).integer(QStringLiteral("LINHA"));
        lines << QStringLiteral("                <tr>");
        for (; i < fields.size() && fields.at(i).integer(QStringLiteral("LINHA")) == line; ++i)
            lines << FichaForms::cell(fields.at(i));
        lines << QStringLiteral("                </tr>");
    }
    lines << QStringLiteral("            </table>") << QStringLiteral("        </td>") << QStringLiteral("    </tr>")
          << QStringLiteral("</table>");
    return lines;
}

} // namespace

// Picks one of eight layouts by whether VALORPADRAO has text, whether the title is numbered and
// the field's kind, and returns it as a single indented line.
QStringList FichaForms::cell(const RepositoryRow &field)
{
    const QString title = field.trimmed(QStringLiteral("TITULO"));
    const QString tipo = field.trimmed(QStringLiteral("TIPO"));
    const QString defaultText = field.text(QStringLiteral("VALORPADRAO")).trimmed();
    const int span = field.integer(QStringLiteral("COMPRIMENTO"));
    // A span of 1 or less leaves w empty, so the tag carries no colspan.
    const QString w = span > 1 ? QStringLiteral("colspan=%1").arg(span) : QString();
    const bool numbered = isNumbered(title);
    // nn and the prefix-free title feed only the numbered layouts, through opening; unnumbered
    // layouts use the whole escaped title.
    const QString nn = title.left(2);
    const QString t = CodeText::html(title.mid(2));
    const QString whole = CodeText::html(title);
    const QString v = valueCode(field);
    // The numbered opening shows the two-character item number as a badge, then the title without
    // it.
    const QString opening = QStringLiteral("<td class=\"campo\" %1><span class=\"numeroitem\">%2</span> %3").arg(w, nn, t);

    QString line;
    // VALORPADRAO goes into the cell as it stands, markup included. A numbered non-TEXTO field
    // shows it above its value badge, a numbered TEXTO field centres it alone, and an unnumbered
    // field centres it under the whole title with no value.
    if (!defaultText.isEmpty()) {
        if (numbered && tipo != QLatin1String("TEXTO"))
            line = opening + QStringLiteral("<br>") + defaultText +
                   QStringLiteral("     <span class=\"numeroitem\"><strong><?php ") + v +
                   QStringLiteral("?></strong></span></td>");
        else if (numbered)
            line = opening + QStringLiteral("<div class=\"centro\">") + defaultText + QStringLiteral("</div></td>");
        else
            line = QStringLiteral("<td class=\"campo\" %1>%2<div class=\"centro\">%3</div></td>").arg(w, whole, defaultText);
    } else if (numbered) {
        // Without a default, a numbered COMBO puts its value in a badge and other kinds print it
        // in bold. An empty kind or VIRTUAL gets the camposemdados cell, which has no bottom
        // border, and only the title.
        if (tipo == QLatin1String("COMBO"))
            line = opening + QStringLiteral("<br><span class=\"numeroitem\"><strong><?php ") + v +
                   QStringLiteral("?></strong></span></td>");
        else if (!tipo.isEmpty() && tipo != QLatin1String("VIRTUAL"))
            line = opening + QStringLiteral("<br><strong><?php ") + v + QStringLiteral("?></strong></td>");
        else
            line = QStringLiteral("<td class=\"camposemdados\" %1><span class=\"numeroitem\">%2</span> %3<br></td>")
                       .arg(w, nn, t);
    } else if (tipo == QLatin1String("COMBO")) {
        // An unnumbered COMBO puts its value in the smaller numeroitem2 badge ahead of the whole
        // title.
        line = QStringLiteral("<td class=\"campo\" %1><span class=\"numeroitem2\"><strong><?php ").arg(w) + v +
               QStringLiteral("?></strong></span>&nbsp;") + whole + QStringLiteral("</td>");
    } else if (!tipo.isEmpty()) {
        // Any other non-empty kind lands here, VIRTUAL included, which prints its two breaks.
        line = QStringLiteral("<td class=\"campo\" %1>%2<br><strong><?php ").arg(w, whole) + v +
               QStringLiteral("?></strong></td>");
    } else {
        // A field with no kind shows only its title.
        line = QStringLiteral("<td class=\"camposemdados\" %1>%2<br></td>").arg(w, whole);
    }
    return {cellIndent + line};
}

QString FichaForms::text(const PageSnapshot &page, const QString &versionText, QString *refusal)
{
    GeneratedSqlNames names;
    for (const PageBlock &block : page.blocks)
        for (const RepositoryRow &field : block.fields)
            if (field.is(QStringLiteral("TIPO"), QStringLiteral("LISTA"))) {
                // LISTA fields of every block are checked, since groupBlock can draw fields from
                // any block.
                names.require(field.trimmed(QStringLiteral("TABELAORIGEM")), QStringLiteral("tabela de origem"));
                names.require(field.trimmed(QStringLiteral("MOSTRARCAMPO")), QStringLiteral("campo mostrado"));
            }
    // An invalid name stops the page with the names' message as the refusal.
    if (!names.valid()) {
        if (refusal)
            *refusal = names.message();
        return QString();
    }
    const PageBlock *block = page.firstBlock();
    // The record key reaches the query only as a parameter.
    static const QRegularExpression keyMarker(QStringLiteral(":ATITUDE\\b"), QRegularExpression::CaseInsensitiveOption);
    // "$atitude" is first turned into ":ATITUDE", so both spellings become markers. For example,
    // "WHERE ID = $atitude OR PAI = :atitude" counts two markers and ends as "WHERE ID = ? OR PAI
    // = ?".
    QString query = block ? block->row.text(QStringLiteral("STRINGSQL")).trimmed() : QString();
    query.replace(QStringLiteral("$atitude"), QStringLiteral(":ATITUDE"));
    QStringList parameters;
    // Markers are counted before they are replaced; \b keeps ":ATITUDE2" from matching.
    for (QRegularExpressionMatchIterator it = keyMarker.globalMatch(query); it.hasNext(); it.next())
        parameters << QStringLiteral(":ATITUDE");
    query.replace(keyMarker, QStringLiteral("?"));
    const QString charset = page.charset();

    TextLines lines;
    // The notice with the number form shows only when the query returned no rows; print CSS hides
    // it.
    lines << PhpPageText::sessionGuard() << pagePrologue(page, query, parameters)
          << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html lang=\"pt-BR\">") << QStringLiteral("<head>")
          << QStringLiteral("<meta charset=\"%1\">").arg(CodeText::html(PhpPageText::phpCharset(charset)))
          << QStringLiteral("<title>%1</title>").arg(CodeText::html(page.page.trimmed(QStringLiteral("TITULO"))))
          << QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, shrink-to-fit=no\">")
          << QStringLiteral("<meta name=\"description\" content=\"%1\">")
                 .arg(CodeText::html(page.page.trimmed(QStringLiteral("TITULO"))))
          << QStringLiteral("<meta name=\"author\" content=\"%1\">").arg(PhpPageText::authorCredit())
          << QStringLiteral("<link rel=\"icon\" href=\"/imagens/icone.png\">") << styleBlock()
          << QStringLiteral("</head>") << QStringLiteral("<body>") << QStringLiteral("<main>")
          << QStringLiteral("<?php if (count($linhas) === 0) { ?>")
          << QStringLiteral("<div class=\"ficha-aviso\"><p>Nenhum registro encontrado.</p>")
          << QStringLiteral("<form method=\"get\"><label>Nº <input type=\"number\" name=\"atitude\" min=\"1\" "
                            "required></label> <button type=\"submit\">Abrir</button></form></div>")
          << QStringLiteral("<?php } ?>")
          << QStringLiteral("<?php foreach ($linhas as $row) { ?>") << QStringLiteral("<div class=\"ficha-registro\">");
    // The ONLOAD text goes inside each record's div as it stands, so it repeats once per record.
    lines.addText(page.page.text(QStringLiteral("ONLOAD")));
    lines << QString() << sheetHeader(page);

    // Walk the marked fields of the first block; a new tab writes its
    // heading, a new group its block (a group is not reset by a new tab).
    const QString marker = QStringLiteral("\x01");
    // The marker differs from any trimmed name, so the first marked field always opens a tab
    // heading and a group, even when both are empty.
    QString currentTab = marker;
    QString currentGroup = marker;
    if (block) {
        // Fields are walked in block order; only MARCADO "N" skips a field.
        for (const RepositoryRow &field : block->fields) {
            if (field.is(QStringLiteral("MARCADO"), QStringLiteral("N")))
                continue;
            const QString tab = field.trimmed(QStringLiteral("TABULACAO"));
            const QString group = field.trimmed(QStringLiteral("GRUPO"));
            // A tab heading is written each time TABULACAO differs from the previous marked
            // field's.
            if (tab != currentTab) {
                lines << QStringLiteral("<table>") << QStringLiteral("    <tr>")
                      << QStringLiteral("        <td class=\"topo\">") + shownName(tab) + QStringLiteral("</td>")
                      << QStringLiteral("    </tr>") << QStringLiteral("</table>");
                currentTab = tab;
            }
            // A GRUPO that comes back after another group gets a second table, and since
            // groupFields gathers every field of that tab and group, it repeats them.
            if (group != currentGroup) {
                currentGroup = group;
                lines << groupBlock(page, tab, group);
            }
        }
    }
    // These lines close the record's div and the foreach opened before the header.
    lines << QStringLiteral("</div>") << QStringLiteral("<?php") << QStringLiteral("} ?>")
          << QStringLiteral("</main>") << QStringLiteral("</body>") << QStringLiteral("</html>")
          << PhpPageText::htmlSignature(versionText);
    return lines.text();
}

void GeraFichaForms(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    QString refusal;
    const QString text = FichaForms::text(page, context.dados.session().versionText, &refusal);
    if (!refusal.isEmpty()) {
        // This page shows its refusal directly as an error message, where the ASP pages use
        // ReportFiles::refuse.
        context.dados.interaction().showMessage(refusal, UserInteraction::MessageKind::Error);
        return;
    }
    PageFileWriter writer(context, page);
    // The file name is lower-cased before ".php" is added.
    writer.writeMain(page.fileName().toLower() + QStringLiteral(".php"), text, FichaForms::failureMessage);
}
