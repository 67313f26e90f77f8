#include "generation/ServPHP.h"

#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/ListingColumns.h"
#include "generation/ListingQuery.h"
#include "generation/PageFileWriter.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

// Passed to both writes in GeraServPHP as the message for a file that cannot be written.
const QString ServPHP::failureMessage =
    QStringLiteral("Paginá _Serv não pode ser Criada! Arquivo pode estar protegido (Somente Leitura)");

namespace {

// Short alias for ScriptLiteral::php, used throughout to write a text into the generated code as a
// PHP literal.
QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

// The field's CAMPO column, trimmed; it names the column in the SQL and in the fetched row.
QString name(const RepositoryRow &field)
{
    return field.trimmed(QStringLiteral("CAMPO"));
}

// The row's value of a column, as the fetch names it (upper case).
QString rowValue(const QString &column)
{
    return QStringLiteral("($campo[%1] ?? null)").arg(php(column.toUpper()));
}

// A SQL text written into the endpoint as a PHP literal, one source line per line.
QString sqlLiteral(const QString &sql)
{
    // Each piece gets a leading space when it lacks one, so that joined lines never glue two SQL
    // words together; for example "FROM T" and "WHERE X" become the literals of " FROM T" and "
    // WHERE X", joined by a PHP concatenation and an indented line break.
    QStringList pieces;
    for (const QString &line : sql.split(u'\n'))
        pieces << php(line.startsWith(u' ') ? line : u' ' + line);
    return pieces.join(QStringLiteral(" .\n        "));
}

// Everything the cell builders need. It holds references to the page, block and query, so it must
// not outlive them; text() builds it after the query exists and uses it only within that call. key
// is the first key column, and charset is passed to every escaped cell.
struct ServContext
{
    const PageSnapshot &page;
    const PageBlock &block;
    const ListingQuery &query;
    QString key;
    QString charset;
};

bool hasBackendCode(const RepositoryRow &field)
{
    return !field.trimmed(QStringLiteral("CODIGO_BACKEND")).isEmpty();
}

// The cell of one field's value, by the first rule that matches its name or kind.
QString valueCell(const ServContext &c, const RepositoryRow &field)
{
    // Rules are tried in order and the first match wins, so a field named ID of kind DATA is shown
    // as its escaped raw value rather than as a date.
    const QString n = name(field);
    const QString upper = n.toUpper();
    const QString kind = ListingColumns::kind(field);
    const QString v = rowValue(n);
    // escaped carries the page charset; formatter wraps the raw value in a call to a site PHP
    // function, e.g. formatter("FormatDate2") gives FormatDate2 applied to the row value.
    auto escaped = [&c](const QString &expression) { return PhpPageText::escaped(expression, c.charset); };
    auto formatter = [&v](const char *function) { return QString::fromLatin1(function) + u'(' + v + u')'; };

    if (upper == QLatin1String("ID") || upper == QLatin1String("INDICE"))
        return escaped(v);
    // CODIGO is formatted as a procedure code only when the page's default table, upper-cased, is
    // PROCEDIMENTOS; otherwise it falls through to the later rules.
    if (upper == QLatin1String("CODIGO") &&
        c.page.page.trimmed(QStringLiteral("TABELAPADRAO")).toUpper() == QLatin1String("PROCEDIMENTOS"))
        return formatter("FormataCodProc");
    if (kind == QLatin1String("DATA"))
        return formatter("FormatDate2");
    if (kind == QLatin1String("HORA"))
        return formatter("FormataHora");
    // With backend code the INTEIRO variable name is lower-cased (IDADE reads $xidade), while the
    // DINHEIRO and NOME branches keep the field's own case; without backend code a null integer
    // shows as 0.
    if (kind == QLatin1String("INTEIRO"))
        return hasBackendCode(field) ? QStringLiteral("($x%1 ?? '')").arg(n.toLower())
                                     : escaped(v + QStringLiteral(" ?? 0"));
    // A null amount gives an empty cell; otherwise number_format with comma decimals and dot
    // thousands turns 1234.5 into "R$ 1.234,50", which is then escaped.
    if (kind == QLatin1String("DINHEIRO"))
        return hasBackendCode(field)
                   ? QStringLiteral("($x%1 ?? '')").arg(n)
                   : QStringLiteral("(%1 === null ? '' : %2)")
                         .arg(v,
                              escaped(
                                  QStringLiteral("'R$ ' . number_format((float) %1, 2, ',', '.')").arg(v)));
    if (kind == QLatin1String("TIMESTAMP"))
        return formatter("FormatTimeStamp");
    if (kind == QLatin1String("CNPJ"))
        return formatter("formatarCnpj");
    if (kind == QLatin1String("CPF"))
        return formatter("formatarCPF");
    if (kind == QLatin1String("CEP"))
        return formatter("formatarCEP");
    if (kind == QLatin1String("TELEFONE") || kind == QLatin1String("CELULAR"))
        return formatter("FormataTelefone");
    // Same number format as DINHEIRO but with no currency sign and no escaping; null gives an
    // empty cell.
    if (kind == QLatin1String("CO") || kind == QLatin1String("CH") || kind == QLatin1String("TOTAL"))
        return QStringLiteral("(%1 === null ? '' : number_format((float) %1, 2, ',', '.'))").arg(v);
    if (kind == QLatin1String("EMAIL"))
        return escaped(v + QStringLiteral(" ?? ''"));
    if (upper == QLatin1String("NOME"))
        return hasBackendCode(field) ? QStringLiteral("($x%1 ?? '')").arg(n)
                                     : escaped(v + QStringLiteral(" ?? ''"));
    // The image URL is built with http_build_query and then passed through htmlspecialchars for
    // the attribute. The image type comes from CAMPOCHAVE, defaulting to BMP. $chave is the row's
    // key, set in the loop before any cell is built.
    if (kind == QLatin1String("FOTO")) {
        QString type = field.trimmed(QStringLiteral("CAMPOCHAVE"));
        if (type.isEmpty())
            type = QStringLiteral("BMP");
        return QStringLiteral(
                   "'<img src=\"/imagens.php?' . htmlspecialchars(http_build_query(['campo' => %1, "
                   "'tipo' => %2, 'tabela' => %3, 'chave' => %4, 'registro' => (string) $chave]), "
                   "ENT_QUOTES) . '\" width=\"80\" height=\"100\" style=\"border-radius: 11%; "
                   "object-fit: cover;\" alt=\"\">'")
            .arg(php(n), php(type), php(c.block.name()), php(c.key));
    }
    if (kind == QLatin1String("TEXTO"))
        return escaped(v + QStringLiteral(" ?? ''"));
    // These cells only name PHP variables, which flagLines defines earlier in the same row
    // iteration; text() emits flagLines before rowLines, and that order must be kept.
    if (kind == QLatin1String("SEXO") || kind == QLatin1String("SEXO(M/F/A)"))
        return QStringLiteral("$sexo");
    if (upper == QLatin1String("UF") || upper == QLatin1String("UFCR"))
        return escaped(v + QStringLiteral(" ?? ''")) + QStringLiteral(" . '<br>' . $uf");
    if (upper == QLatin1String("ATIVO") || upper == QLatin1String("A_ATIVO"))
        return QStringLiteral("$ativo");
    if (upper == QLatin1String("INCLUIR"))
        return QStringLiteral("$incluir");
    if (upper == QLatin1String("ALTERAR"))
        return QStringLiteral("$alterar");
    if (upper == QLatin1String("EXCLUIR"))
        return QStringLiteral("$excluir");
    if (upper == QLatin1String("ONLINE"))
        return QStringLiteral("$online");
    if (upper == QLatin1String("LEITODISPONIVEL"))
        return QStringLiteral("$LeitoDisponivel");
    // Joined lookups, procedure lists and fields marked VISIBLE S show their escaped raw value; a
    // field that matches no rule gets an empty cell.
    if (ListingQuery::isJoinedLookup(kind) || kind == QLatin1String("LISTAPROC") ||
        kind == QLatin1String("LISTAPROC2") || field.is(QStringLiteral("VISIVEL"), QStringLiteral("S")))
        return escaped(v + QStringLiteral(" ?? ''"));
    return QStringLiteral("''");
}

// A description item reads the lookup's alias column when the query has a lookup for the field,
// and otherwise reads the field's own column; it is always escaped, with null shown as empty.
QString itemCell(const ServContext &c, const ListingColumns::Item &item)
{
    if (!item.description)
        return valueCell(c, item.field);
    const ListingQuery::Lookup *lookup = c.query.lookupOf(item.field);
    return PhpPageText::escaped(
        rowValue(lookup ? lookup->alias : name(item.field)) + QStringLiteral(" ?? ''"), c.charset);
}

// The images of the flag columns, written only when such a field is listed.
QStringList flagLines(const ListingColumns &columns)
{
    // True when the name of any listed field, upper-cased, equals any wanted name.
    auto listed = [&columns](std::initializer_list<const char *> names) {
        for (const RepositoryRow &field : columns.listedFields())
            for (const char *wanted : names)
                if (name(field).toUpper() == QLatin1String(wanted))
                    return true;
        return false;
    };
    // Emits a PHP assignment that picks the on or off image according to the test.
    auto onOff = [](const QString &variable, const QString &test) {
        return QStringLiteral("    %1 = (%2) ? '<img src=\"/imagens/ativo_s.png\" alt=\"S\">' : "
                              "'<img src=\"/imagens/ativo_n.png\" alt=\"N\">';")
            .arg(variable, test);
    };
    // The column is written between plain quotes rather than through php(); the value is trimmed
    // and compared with 'S', so a missing column reads as '' and counts as off.
    auto isS = [](const QString &column) {
        return QStringLiteral("trim((string) ($campo['%1'] ?? '')) === 'S'").arg(column);
    };
    QStringList lines;
    // ATIVO and A_ATIVO share $ativo, which is on when either column is S; the one not fetched
    // reads as '' and does not count.
    if (listed({"ATIVO", "A_ATIVO"}))
        lines << onOff(QStringLiteral("$ativo"), isS(QStringLiteral("ATIVO")) + QStringLiteral(" || ") +
                                                     isS(QStringLiteral("A_ATIVO")));
    // Only the first listed UF or UFCR field defines $uf (break), so when both are listed both
    // cells show the flag for the first one's value.
    for (const RepositoryRow &field : columns.listedFields()) {
        const QString upper = name(field).toUpper();
        if (upper == QLatin1String("UF") || upper == QLatin1String("UFCR")) {
            // Characters other than letters and digits are stripped before the value goes into the
            // image path; an empty abbreviation shows the off image instead of a flag.
            lines << QStringLiteral(
                         "    $siglaUf = preg_replace('/[^A-Za-z0-9]/', '', (string) ($campo['%1'] ?? ''));")
                         .arg(upper)
                  << QStringLiteral(
                         "    $uf = ($siglaUf === '') ? '<img src=\"/imagens/ativo_n.png\" alt=\"\">' : "
                         "'<img src=\"/imagens/uf/' . $siglaUf . '.png\" width=\"35\" alt=\"' . $siglaUf . "
                         "'\">';");
            break;
        }
    }
    // Each pair maps a column name to the PHP variable that valueCell returns for it.
    const QList<QPair<const char *, const char *>> flags{
        {"INCLUIR", "$incluir"}, {"ALTERAR", "$alterar"}, {"EXCLUIR", "$excluir"}, {"ONLINE", "$online"}};
    for (const auto &flag : flags)
        if (listed({flag.first}))
            lines << onOff(QString::fromLatin1(flag.second), isS(QString::fromLatin1(flag.first)));
    // Only the first listed SEXO field sets $sexo. 'M' gives the male image, 'A' gives the mixed
    // image, and anything else, empty included, gives the female image.
    for (const RepositoryRow &field : columns.listedFields()) {
        const QString kind = ListingColumns::kind(field);
        if (kind == QLatin1String("SEXO") || kind == QLatin1String("SEXO(M/F/A)")) {
            lines << QStringLiteral("    $valorSexo = trim((string) ($campo['%1'] ?? ''));")
                         .arg(name(field).toUpper())
                  << QStringLiteral(
                         "    $sexo = ($valorSexo === 'M') ? '<img src=\"/imagens/sexom2.png\" alt=\"M\">' : "
                         "(($valorSexo === 'A') ? '<img src=\"/imagens/sexomf2.png\" alt=\"A\">' : "
                         "'<img src=\"/imagens/sexof2.png\" alt=\"F\">');");
            break;
        }
    }
    // A bed shows the free image when LEITODISPONIVEL is S and the occupied image otherwise.
    if (listed({"LEITODISPONIVEL"}))
        lines << QStringLiteral(
                     "    $LeitoDisponivel = (%1) ? '<img src=\"/imagens/leito_livre.png\" alt=\"Livre\">' : "
                     "'<img src=\"/imagens/leito_ocupado.png\" alt=\"Ocupado\">';")
                     .arg(isS(QStringLiteral("LEITODISPONIVEL")));
    return lines;
}

// Builds $stringDados, the HTML of each row's first (actions) cell, placed first in the row by
// rowLines. Edit and delete appear unless the block's flag is N, so an absent flag keeps them, and
// each depends on the user's rights at run time. Execute and call appear only when their flag is
// S. Audit always appears.
QStringList actionLines(const ServContext &c)
{
    const RepositoryRow &block = c.block.row;
    const QString table = c.block.name();
    // onclick calls the given JS function with $chaveJs, the JSON-encoded and HTML-escaped row
    // key, so a quoted string key fits inside the attribute; the table name is appended to the
    // delete, execute, call and audit function names, e.g. ExclusaoX for table X.
    auto button = [](const QString &title, const QString &call, const QString &content) {
        return QStringLiteral(
                   "'<button type=\"button\" class=\"botao\" title=\"%1\" onclick=\"%2(' . $chaveJs . ')\">%3"
                   "</button>'")
            .arg(title, call, content);
    };
    auto image = [](const QString &file, const QString &alt) {
        return QStringLiteral("<img src=\"/imagens/%1\" width=\"16\" height=\"16\" alt=\"%2\">")
            .arg(file, alt);
    };
    auto icon = [](const QString &name) {
        return QStringLiteral("<i class=\"bi %1\" style=\"font-size: 16px; width: 16px; height: 16px;\"></i>")
            .arg(name);
    };
    QStringList lines;
    lines << QStringLiteral("    $stringDados = '<div class=\"btn-group\">';");
    // A user who can edit gets the edit button; otherwise a user who can only view gets the view
    // button; a user with neither right gets no button here.
    if (!block.is(QStringLiteral("BOTAOEDICAO"), QStringLiteral("N")))
        lines << QStringLiteral("    if ($pode_alterar) {")
              << QStringLiteral("        $stringDados .= %1;")
                     .arg(button(QStringLiteral("Editar"), QStringLiteral("alterar"),
                                 image(QStringLiteral("editar.png"), QStringLiteral("Editar"))))
              << QStringLiteral("    } elseif ($pode_visualizar) {")
              << QStringLiteral("        $stringDados .= %1;")
                     .arg(button(QStringLiteral("Visualizar"), QStringLiteral("visualizar"),
                                 image(QStringLiteral("editar2.png"), QStringLiteral("Visualizar"))))
              << QStringLiteral("    }");
    if (!block.is(QStringLiteral("BOTAOEXCLUSAO"), QStringLiteral("N")))
        lines << QStringLiteral("    if ($pode_excluir) {")
              << QStringLiteral("        $stringDados .= %1;")
                     .arg(button(QStringLiteral("Excluir"), QStringLiteral("Exclusao") + table,
                                 image(QStringLiteral("lixeira.png"), QStringLiteral("Excluir"))))
              << QStringLiteral("    }");
    if (block.is(QStringLiteral("BOTAOEXECUTAR"), QStringLiteral("S")))
        lines << QStringLiteral("    $stringDados .= %1;")
                     .arg(button(QStringLiteral("Executar"), QStringLiteral("Exec") + table,
                                 icon(QStringLiteral("bi-cart"))));
    if (block.is(QStringLiteral("BOTAOCHAMAR"), QStringLiteral("S")))
        lines << QStringLiteral("    $stringDados .= %1;")
                     .arg(button(QStringLiteral("Chamar"), QStringLiteral("BtChamar") + table,
                                 icon(QStringLiteral("bi-megaphone"))));
    lines << QStringLiteral("    $stringDados .= %1;")
                 .arg(button(QStringLiteral("Auditoria"), QStringLiteral("audit") + table,
                             QStringLiteral("❓")))
          << QStringLiteral("    $stringDados .= '</div>';");
    return lines;
}

// The export (through <file>_exportar.php) reads every row of the same
// search, in the requested order, and writes each one as it is built.
QStringList exportQueryLines(const ListingColumns &columns)
{
    // Each exported column title is its cell's item titles joined by "-", e.g. items titled Nome
    // and CPF give "Nome-CPF".
    QStringList titles;
    for (const ListingColumns::Cell &cell : columns.cells()) {
        QStringList parts;
        for (const ListingColumns::Item &item : cell.items)
            parts << item.field.text(QStringLiteral("TITULO")).trimmed();
        titles << ScriptLiteral::php(parts.join(u'-'));
    }
    // The export runs the same select with no FIRST or SKIP and sets $doFim false, so the reversal
    // after the loop never applies. The branch leaves an "} else {" open, and text() closes it
    // after the paging code, right after the query is executed.
    return {QStringLiteral("// Exportação (pelo _exportar.php): todas as linhas da pesquisa, na ordem pedida, "
                           "escritas uma a uma."),
            QStringLiteral("if ($exportar) {"),
            QStringLiteral("    $consulta = $pdo->prepare('SELECT ' . $corpo . $onde . $agrupamento . ' ORDER BY ' . $orderBy);"),
            QStringLiteral("    $consulta->execute($valoresOnde);"),
            QStringLiteral("    $doFim = false;"),
            QStringLiteral("    kit_exportacao_inicio(KIT_EXPORTAR, [%1]);").arg(titles.join(QStringLiteral(", "))),
            QStringLiteral("} else {")};
}

// Each row is a PHP array: the actions cell first, then one entry per listing cell in
// ListingColumns order, so the indices match $colunasMap (actions at 0).
QStringList rowLines(const ServContext &c, const ListingColumns &columns)
{
    QStringList lines;
    lines << QStringLiteral("    $data[] = [") << QStringLiteral("        $stringDados,");
    for (const ListingColumns::Cell &cell : columns.cells()) {
        QStringList parts;
        for (const ListingColumns::Item &item : cell.items) {
            const QString part = itemCell(c, item);
            // A "|" of a value must not split the grouped cell in the browser.
            parts << (cell.items.size() > 1 ? QStringLiteral("str_replace('|', '&#124;', %1)").arg(part)
                                            : part);
        }
        // A cell of two items, such as Nome and CPF, becomes the two escaped values concatenated
        // around a literal "|", with any "|" inside a value already replaced by &#124;.
        lines << QStringLiteral("        ") + parts.join(QStringLiteral(" . \"|\" . ")) + u',';
    }
    lines << QStringLiteral("    ];");
    return lines;
}

// What a search compares for one field, as the site library's grid search takes it.
QString searchEntry(const ListingQuery::Search &search)
{
    // The keys chave and digitos are added only when the search has a lookup key or is marked as
    // digits, so kit_grade_busca receives them only for such fields.
    QString entry = QStringLiteral("['expressao' => %1, 'tabela' => %2, 'coluna' => %3")
                        .arg(php(search.searched), php(search.table), php(search.column));
    if (!search.lookupKey.isEmpty())
        entry += QStringLiteral(", 'chave' => %1").arg(php(search.lookupKey));
    if (search.digits)
        entry += QStringLiteral(", 'digitos' => true");
    return entry + u']';
}

// Emits $colunasMap (one order and filter expression list per DataTables column, numbered from 1
// because column 0 holds the actions), $colunasLongas, $colunasBusca with the same indices, and
// $buscaGlobal. Ordering uses the first expression of a column.
QStringList columnMapLines(const ListingQuery &query)
{
    QStringList lines;
    lines << QStringLiteral(
                 "// 1- Mapeamento de colunas para ordenação e filtro individual (O índice 0 é a coluna de "
                 "Ações)")
          << QStringLiteral("$colunasMap = [");
    QStringList wide;
    const QList<QList<ListingQuery::Search>> map = query.columnMap();
    for (int i = 0; i < map.size(); ++i) {
        QStringList expressions;
        for (const ListingQuery::Search &search : map[i]) {
            expressions << php(search.expression);
            // Long-text expressions are recorded once; ordering looks them up in $colunasLongas
            // and orders by their first 255 characters cast to VARCHAR.
            if (search.wide && !wide.contains(search.expression))
                wide << search.expression;
        }
        lines << QStringLiteral("    %1 => [%2],").arg(i + 1).arg(expressions.join(QStringLiteral(", ")));
    }
    lines << QStringLiteral("];")
          << QStringLiteral("// Textos longos: ordenados pelo início do texto.")
          << QStringLiteral("$colunasLongas = [");
    for (const QString &expression : wide)
        lines << QStringLiteral("    %1 => true,").arg(php(expression));
    lines << QStringLiteral("];")
          << QStringLiteral("// O que a busca compara em cada coluna (kit_grade_busca: só as colunas que podem")
          << QStringLiteral("// conter o texto, pelo tipo de cada uma no banco; descrições na tabela de origem).")
          << QStringLiteral("$colunasBusca = [");
    // Same indices as $colunasMap, so one DataTables column index selects both its order
    // expression and its search entries.
    for (int i = 0; i < map.size(); ++i) {
        QStringList entries;
        for (const ListingQuery::Search &search : map[i])
            entries << searchEntry(search);
        lines << QStringLiteral("    %1 => [%2],").arg(i + 1).arg(entries.join(QStringLiteral(", ")));
    }
    lines << QStringLiteral("];") << QStringLiteral("$buscaGlobal = [");
    for (const ListingQuery::Search &search : query.globalSearch())
        lines << QStringLiteral("    %1,").arg(searchEntry(search));
    lines << QStringLiteral("];");
    return lines;
}

// The date and interval filters: a value that does not fit the field's kind
// is ignored, so it can never make the statement fail.
QStringList rangeFilterLines(const PageBlock &block)
{
    // For each range field, two filters are emitted from the request parameters <column>_inicial
    // (>=) and <column>_final (<=); for example, field DATANASC reads datanasc_inicial and
    // datanasc_final. VIRTUAL and INCLUDE fields are skipped.
    QStringList lines;
    const QList<RepositoryRow> fields = ListingColumns::rangeFilterFields(block.fields);
    if (fields.isEmpty())
        return lines;
    lines << QStringLiteral("// 4.1. Filtro definido por campos");
    for (const RepositoryRow &field : fields) {
        const QString kind = ListingColumns::kind(field);
        if (kind == QLatin1String("VIRTUAL") || kind == QLatin1String("INCLUDE"))
            continue;
        const QString column = name(field);
        // A date reader is used when PESQUISA is D or the kind is a date kind, and it converts the
        // value with ConverterDataBanco3; a number reader keeps only values that pass is_numeric;
        // anything else is trimmed text of at most 250 characters. Only the column name enters the
        // SQL. The value goes in as a ? appended to $params, in the same order as its condition in
        // $where.
        const bool date = field.is(QStringLiteral("PESQUISA"), QStringLiteral("D")) ||
                          kind == QLatin1String("DATA") || kind == QLatin1String("TIMESTAMP") ||
                          kind == QLatin1String("CALENDARIO");
        const bool number = kind == QLatin1String("INTEIRO") || kind == QLatin1String("NUMERO") ||
                            kind == QLatin1String("DINHEIRO");
        const QString check = date ? QStringLiteral("$lerData")
                                   : (number ? QStringLiteral("$lerNumero") : QStringLiteral("$lerTexto"));
        for (const auto &bound : {qMakePair(QStringLiteral("_inicial"), QStringLiteral(">=")),
                                  qMakePair(QStringLiteral("_final"), QStringLiteral("<="))}) {
            lines << QStringLiteral("$filtro = %1($_GET[%2] ?? null);")
                         .arg(check, php(column.toLower() + bound.first))
                  << QStringLiteral("if ($filtro !== '') {")
                  << QStringLiteral("    $where .= %1;")
                         .arg(php(QStringLiteral(" AND A.%1 %2 ? ").arg(column, bound.second)))
                  << QStringLiteral("    $params[] = $filtro;") << QStringLiteral("}");
        }
    }
    return lines;
}

} // namespace

// Returns an empty text without a refusal when the page has no block, and an empty text with the
// names' message when the generated SQL names are invalid; GeraServPHP tells the two apart by the
// refusal.
QString ServPHP::text(const PageSnapshot &page, const QString &versionText, QString *refusal)
{
    const PageBlock *block = page.firstBlock();
    if (!block)
        return QString();
    const ListingColumns columns = ListingColumns::forPage(page);
    // A composite key names a row with all its columns; its first column
    // stands for it where one column is enough (counting).
    const QStringList keys = block->keyColumns();
    const QString key = keys.first();
    const QString table = page.page.trimmed(QStringLiteral("TABELAPADRAO"));
    const ListingQuery query(*block, columns, table, key);
    GeneratedSqlNames names;
    // check records the names the query generates; an invalid set stops generation, and the
    // message goes into refusal only when the caller passed one.
    query.check(names);
    if (!names.valid()) {
        if (refusal)
            *refusal = names.message();
        return QString();
    }
    const ServContext c{page, *block, query, key, page.charset()};
    const bool multiCompany = block->row.is(QStringLiteral("MULTIEMPRESA"), QStringLiteral("S"));
    const bool withoutMenu = page.page.is(QStringLiteral("SEMMENU"), QStringLiteral("S"));
    const QString keyColumn = QStringLiteral("A.") + key;
    QStringList keyPlain, keyAscending, keyDescending, rowKey;
    for (const QString &column : keys) {
        keyPlain << QStringLiteral("A.") + column;
        keyAscending << keyPlain.last() + QStringLiteral(" ASC");
        keyDescending << keyPlain.last() + QStringLiteral(" DESC");
        rowKey << rowValue(column) + QStringLiteral(" ?? ''");
    }

    TextLines lines;
    QStringList guard = PhpPageText::sessionGuard();
    guard.removeLast(); // the endpoint stays in PHP
    // The generated endpoint answers with JSON and returns 500 when no PDO connection exists. User
    // 1 has every right; other users get theirs from the $rowAcesso values set by rotina.php.
    // $lerInteiro accepts only 1 to 10 digits with surrounding spaces, returns the default below
    // the minimum, and clamps values above the maximum: a length of "5000" gives 1000, while "0"
    // or "abc" gives 10. The try opened here is closed by the PDOException catch at the end.
    lines << guard << QStringLiteral("// incluir a conexão com o banco de dados")
          << PhpPageText::include(QStringLiteral("/conexao.php"))
          << PhpPageText::include(QStringLiteral("/funcoes.php"))
          << PhpPageText::include(QStringLiteral("/funcoesbanco.php"))
          << QStringLiteral("require_once $_SERVER['DOCUMENT_ROOT'] . '/lib/core/grid.php';")
          << QStringLiteral("header('Content-Type: application/json');")
          << QStringLiteral("if (!isset($pdo) || !($pdo instanceof PDO)) {")
          << QStringLiteral("    http_response_code(500);")
          << QStringLiteral("    echo json_encode(['error' => 'Erro no banco de dados: sem conexão']);")
          << QStringLiteral("    exit;") << QStringLiteral("}")
          << QStringLiteral("$acesso = %1;").arg(php(page.page.text(QStringLiteral("CONTROLEACESSO"))))
          << QStringLiteral("// Direitos do usuário na rotina (o super administrador pode tudo)")
          << PhpPageText::include(QStringLiteral("/rotina.php"))
          << QStringLiteral("$superAdministrador = ((int) $_SESSION['IDUSUARIO'] === 1);")
          << QStringLiteral("$pode_alterar = $superAdministrador || $rowAcessoAlterar == 'S';")
          << QStringLiteral("$pode_excluir = $superAdministrador || $rowAcessoExcluir == 'S';")
          << QStringLiteral("$pode_visualizar = $superAdministrador || $rowAcessoVer == 'S';")
          << QStringLiteral("// Só quem pode ver (ou alterar) os registros da rotina os recebe.")
          << QStringLiteral("if (!$pode_visualizar && !$pode_alterar) {")
          << QStringLiteral("    kit_acesso_negado(true);") << QStringLiteral("}")
          << QStringLiteral("")
          << QStringLiteral(
                 "// Valores da requisição: inteiros dentro dos limites, textos de até 250 caracteres,")
          << QStringLiteral("// datas e números só quando o são; nada mais chega ao banco.")
          << QStringLiteral(
                 "$lerInteiro = static function ($valor, int $padrao, int $minimo, int $maximo): int {")
          << QStringLiteral("    if (!is_string($valor) || !preg_match('/^\\s*\\d{1,10}\\s*$/', $valor)) {")
          << QStringLiteral("        return $padrao;") << QStringLiteral("    }")
          << QStringLiteral("    $numero = (int) $valor;")
          << QStringLiteral("    return ($numero < $minimo) ? $padrao : min($numero, $maximo);")
          << QStringLiteral("};") << QStringLiteral("$lerTexto = static function ($valor): string {")
          << QStringLiteral("    return is_string($valor) ? mb_substr(trim($valor), 0, 250) : '';")
          << QStringLiteral("};")
          << QStringLiteral("$lerData = static function ($valor) use ($lerTexto): string {")
          << QStringLiteral("    $valor = $lerTexto($valor);")
          << QStringLiteral("    return $valor === '' ? '' : ConverterDataBanco3($valor);")
          << QStringLiteral("};")
          << QStringLiteral("$lerNumero = static function ($valor) use ($lerTexto): string {")
          << QStringLiteral("    $valor = $lerTexto($valor);")
          << QStringLiteral("    return is_numeric($valor) ? $valor : '';") << QStringLiteral("};")
          << QStringLiteral("") << QStringLiteral("try {")
          << QStringLiteral("// 1. Recebendo os parâmetros do DataTables")
          << QStringLiteral("$draw = $lerInteiro($_GET['draw'] ?? null, 1, 0, 2147483647);")
          << QStringLiteral("$start = $lerInteiro($_GET['start'] ?? null, 0, 0, 2147483647);")
          << QStringLiteral("$length = $lerInteiro($_GET['length'] ?? null, 10, 1, 1000);")
          << QStringLiteral("$searchValue = $lerTexto($_GET['search']['value'] ?? null);")
          << QStringLiteral("") << columnMapLines(query) << QStringLiteral("")
          << QStringLiteral("$where = '1=1';") << QStringLiteral("$params = [];");

    // Only a non-empty search adds a condition; the fragment is built by kit_grade_busca from the
    // global entries, with $params passed along for its values.
    lines << QStringLiteral("// 2. Filtro Global") << QStringLiteral("if ($searchValue !== '') {")
          << QStringLiteral("    $where .= ' AND ' . kit_grade_busca($pdo, $buscaGlobal, $searchValue, $params);")
          << QStringLiteral("}");

    // A column entry is skipped when its index is not an integer, has no mapped column, is not an
    // array, carries an empty value, or has no search entries.
    lines
        << QStringLiteral("// 3. Filtros Individuais das Colunas (Footer do DataTables)")
        << QStringLiteral(
               "$colunas = (isset($_GET['columns']) && is_array($_GET['columns'])) ? $_GET['columns'] : [];")
        << QStringLiteral("foreach ($colunas as $indice => $coluna) {")
        << QStringLiteral("    if (!is_int($indice) || !isset($colunasMap[$indice]) || !is_array($coluna)) {")
        << QStringLiteral("        continue;") << QStringLiteral("    }")
        << QStringLiteral("    $valor = $lerTexto($coluna['search']['value'] ?? null);")
        << QStringLiteral("    if ($valor === '' || $colunasBusca[$indice] === []) {")
        << QStringLiteral("        continue;") << QStringLiteral("    }")
        << QStringLiteral("    $where .= ' AND ' . kit_grade_busca($pdo, $colunasBusca[$indice], $valor, $params);")
        << QStringLiteral("}");

    // Without a valid order request the rows are ordered by key descending. A clicked column
    // orders by its first expression, and any direction other than 'asc' means DESC. The key
    // breaks ties unless the expression is the first key column itself: ordering A.NOME asc with
    // key ID gives "A.NOME ASC, A.ID" and the inverse "A.NOME DESC, A.ID DESC". Column 0, the
    // actions, has no map entry and keeps the default.
    lines << QStringLiteral("// 4. Ordenação (Click no cabeçalho)")
          << QStringLiteral("$orderBy = %1;").arg(php(keyDescending.join(QStringLiteral(", "))))
          << QStringLiteral("// A mesma ordem ao contrário: as páginas da segunda metade são lidas do fim.")
          << QStringLiteral("$ordemInversa = %1;").arg(php(keyAscending.join(QStringLiteral(", "))))
          << QStringLiteral("$ordem = $_GET['order'][0] ?? null;")
          << QStringLiteral("if (is_array($ordem)) {")
          << QStringLiteral("    $colunaOrdem = $lerInteiro($ordem['column'] ?? null, 0, 0, 1000);")
          << QStringLiteral("    if (isset($colunasMap[$colunaOrdem][0])) {")
          << QStringLiteral("        $expressao = $colunasMap[$colunaOrdem][0];")
          << QStringLiteral("        if (isset($colunasLongas[$expressao])) {")
          << QStringLiteral("            $expressao = 'CAST(SUBSTRING(' . $expressao . ' FROM 1 FOR 255) AS "
                            "VARCHAR(255))';")
          << QStringLiteral("        }")
          << QStringLiteral("        $direcao = (($ordem['dir'] ?? '') === 'asc') ? ' ASC' : ' DESC';")
          << QStringLiteral("        $inversa = ($direcao === ' ASC') ? ' DESC' : ' ASC';")
          << QStringLiteral("        // A chave desempata, para que as páginas não repitam registros.")
          << QStringLiteral("        $desempata = ($expressao !== %1);").arg(php(keyColumn))
          << QStringLiteral("        $orderBy = $expressao . $direcao . ($desempata ? %1 : '');")
                 .arg(php(QStringLiteral(", ") + keyPlain.join(QStringLiteral(", "))))
          << QStringLiteral("        $ordemInversa = $expressao . $inversa . ($desempata ? %1 : '');")
                 .arg(php(QStringLiteral(", ") + keyDescending.join(QStringLiteral(", "))))
          << QStringLiteral("    }") << QStringLiteral("}");

    // Range filters extend $where and $params, so they take part in the filtered count and the
    // select emitted below.
    lines << rangeFilterLines(*block);

    // The block's own condition and the restrictions of the session.
    const QString base = query.baseCondition().trimmed();
    // The block condition becomes "(1=1)" when empty and is parenthesised otherwise. Session
    // restrictions are kept apart from $params because the total counts use only the restrictions:
    // MULTIEMPRESA S adds the session CNPJ, and SEMMENU S adds the session's CLPPACIENTE as
    // ATENDIMENTO.
    lines << QStringLiteral("// Condição do próprio bloco e restrições da sessão")
          << QStringLiteral("$condicaoBloco = %1;")
                 .arg(php(base.isEmpty() ? QStringLiteral("(1=1)") : u'(' + base + u')'))
          << QStringLiteral("$restricoes = '';") << QStringLiteral("$paramsRestricoes = [];");
    if (multiCompany)
        lines << QStringLiteral("$restricoes .= ' AND (A.EMPRESACNPJ = ?)';")
              << QStringLiteral("$paramsRestricoes[] = (string) ($_SESSION['CNPJ'] ?? '');");
    if (withoutMenu)
        lines << QStringLiteral("$restricoes .= ' AND (A.ATENDIMENTO = ?)';")
              << QStringLiteral("$paramsRestricoes[] = (int) ($_SESSION['CLPPACIENTE'] ?? 0);");
    // $deTotal reuses $de when the two FROM texts are equal; $agrupamento carries its own leading
    // space so it can be appended directly after a condition.
    lines << QStringLiteral("$de = %1;").arg(sqlLiteral(query.fromClause()))
          << QStringLiteral(
                 "// O total conta a tabela com a condição do bloco: as junções só trazem descrições.")
          << QStringLiteral("$deTotal = %1;")
                 .arg(query.totalFromClause() == query.fromClause() ? QStringLiteral("$de")
                                                                    : sqlLiteral(query.totalFromClause()))
          << QStringLiteral("$agrupamento = %1;")
                 .arg(query.groupTail().isEmpty() ? QStringLiteral("''") : php(u' ' + query.groupTail()));
    // Without grouping the count is COUNT of the first key column; with grouping the grouped
    // select is wrapped so that COUNT(*) counts groups, e.g. SELECT COUNT(*) FROM (SELECT 1 AS UM
    // ... GROUP BY ...).
    auto countHead = [&query, &keyColumn](const QString &from) {
        return query.groupTail().isEmpty()
                   ? QStringLiteral("'SELECT COUNT(%1) ' . %2 . ' WHERE ' . $condicaoBloco . $restricoes")
                         .arg(keyColumn, from)
                   : QStringLiteral("'SELECT COUNT(*) FROM (SELECT 1 AS UM ' . %1 . ' WHERE ' . "
                                    "$condicaoBloco . $restricoes . $agrupamento . ')'")
                         .arg(from);
    };
    // Counts are skipped entirely in an export. The total uses kit_grade_total with the table name
    // and the restriction values only. With no filter, the filtered count either reuses the total
    // or is counted again over $de; otherwise kit_grade_filtrados returns the count and whether it
    // hit its limit.
    lines << QStringLiteral("") << QStringLiteral("// 5. Contagem Total de Registros (Sem filtros)")
          << QStringLiteral("// A exportação (pelo _exportar.php) lê todas as linhas e não conta nada.")
          << QStringLiteral("$exportar = defined('KIT_EXPORTAR');")
          << QStringLiteral("$recordsTotal = 0;") << QStringLiteral("$recordsFiltered = 0;")
          << QStringLiteral("$contagemLimitada = false;") << QStringLiteral("if (!$exportar) {")
          << QStringLiteral("    // Contar uma tabela grande lê todos os registros: o total fica guardado por pouco")
          << QStringLiteral("    // tempo, e as gravações do próprio site na tabela o descartam.")
          << QStringLiteral("    $recordsTotal = kit_grade_total($pdo, %1, %2, $paramsRestricoes);")
                 .arg(php(table), countHead(QStringLiteral("$deTotal")))
          << QStringLiteral(
                 "    // 6. Contagem de Registros Filtrados (com os filtros global, das colunas e de datas)")
          << QStringLiteral("    // Com filtros, contados até o limite: acima dele a grade mostra \"mais de 10.000\".")
          << QStringLiteral("    if ($where === '1=1') {");
    // The total may be reused only when the query says the total FROM counts every row the
    // listing's own FROM returns.
    if (query.totalCountsAllRows())
        lines << QStringLiteral("        $recordsFiltered = $recordsTotal; // nenhum filtro: a mesma contagem");
    else
        lines << QStringLiteral("        // A junção obrigatória pode deixar registros de fora: contados com ela.")
              << QStringLiteral("        $recordsFiltered = kit_grade_total($pdo, %1, %2, $paramsRestricoes);")
                     .arg(php(table), countHead(QStringLiteral("$de")));
    lines << QStringLiteral("    } else {")
          << QStringLiteral("        [$recordsFiltered, $contagemLimitada] = kit_grade_filtrados($pdo, '1 AS UM ' . $de . "
                            "' WHERE ' . $condicaoBloco . $restricoes . ' AND ' . $where . $agrupamento,")
          << QStringLiteral("            array_merge($paramsRestricoes, $params));")
          << QStringLiteral("    }") << QStringLiteral("}");
    // $valoresOnde puts the restriction values before the filter values, matching the order of the
    // ? marks in $onde, where $restricoes comes before $where.
    lines
        << QStringLiteral("")
        << QStringLiteral(
               "// 7. Busca Paginada no Firebird (Limitando os registros que vão para a memória do servidor)")
        << QStringLiteral("$corpo = %1;").arg(sqlLiteral(query.selectBody()))
        << QStringLiteral("$onde = ' WHERE ' . $condicaoBloco . $restricoes . ' AND ' . $where;")
        << QStringLiteral("$valoresOnde = array_merge($paramsRestricoes, $params);") << exportQueryLines(columns);
    // Page turns follow a single integer-like key; a composite key or a
    // grouped select keeps to skipping.
    const bool keyTurns = keys.size() == 1 && query.groupTail().isEmpty();
    // With key turns the offset paging below sits inside the else of the continuation test, so it
    // is indented one level.
    const QString indent = keyTurns ? QStringLiteral("    ") : QString();
    // The signature hashes the condition, its values and the order, so a remembered position only
    // continues the identical search. Continuation is tried only for the plain key order,
    // ascending or descending, and kit_grade_continuacao returns the comparison operator, the key
    // to continue from and whether to read from the end, or null. The parameters follow the ?
    // order: length, condition values, then the limit key.
    if (keyTurns)
        lines << QStringLiteral("// Virada de página: a página seguinte (ou a anterior) à última entregue, na ordem da")
              << QStringLiteral("// chave e com os mesmos filtros, continua da chave em que aquela parou.")
              << QStringLiteral("$assinatura = hash('sha256', json_encode([$onde, $valoresOnde, $orderBy]));")
              << QStringLiteral("$continuacao = in_array($orderBy, [%1, %2], true)")
                     .arg(php(keyDescending.first()), php(keyAscending.first()))
              << QStringLiteral("    ? kit_grade_continuacao(basename(__FILE__), $assinatura, $start, $length, $orderBy === %1)")
                     .arg(php(keyDescending.first()))
              << QStringLiteral("    : null;") << QStringLiteral("if ($continuacao !== null) {")
              << QStringLiteral("    [$operador, $chaveLimite, $doFim] = $continuacao;")
              << QStringLiteral("    $sql = 'SELECT FIRST ? ' . $corpo . $onde . ' AND %1 ' . $operador . ' ?' . "
                                "$agrupamento . ' ORDER BY ' . ($doFim ? $ordemInversa : $orderBy);")
                     .arg(keyColumn)
              << QStringLiteral("    $valores = array_merge([$length], $valoresOnde, [$chaveLimite]);")
              << QStringLiteral("} else {");
    // Example: with 100 filtered rows, length 10 and start 90, there are 10 remaining rows and 90
    // > 10, so the page reads 10 rows from the end in inverse order, skipping 0; with start 95, 5
    // rows are read. With start 20 it reads normally, skipping 20. This is not done when the count
    // hit its limit, since the real remainder is then unknown.
    lines << indent + QStringLiteral("// Uma página da segunda metade é lida do fim, na ordem inversa (o banco percorre")
          << indent + QStringLiteral("// menos registros até ela), e devolvida na ordem pedida.")
          << indent + QStringLiteral("$restantes = max(0, $recordsFiltered - $start);")
          << indent + QStringLiteral("$doFim = !$contagemLimitada && ($start > $restantes);")
          << indent + QStringLiteral("$quantos = $doFim ? min($length, $restantes) : $length;")
          << indent + QStringLiteral("$pular = $doFim ? $restantes - $quantos : $start;")
          << indent + QStringLiteral("$ordem = $doFim ? $ordemInversa : $orderBy;")
          << indent + QStringLiteral("// Poucos registros achados, espalhados pela tabela: lidos sem percorrer o índice da ordem.")
          << indent + QStringLiteral("if ($where !== '1=1' && !$contagemLimitada && $recordsFiltered < KIT_GRADE_POUCOS) {")
          << indent + QStringLiteral("    $ordem = kit_grade_ordem_natural($ordem);")
          << indent + QStringLiteral("}")
          << indent + QStringLiteral("$sql = 'SELECT FIRST ? SKIP ? ' . $corpo . $onde . $agrupamento . ' ORDER BY ' . $ordem;")
          << indent + QStringLiteral("$valores = array_merge([$quantos, $pular], $valoresOnde);");
    // A skip larger than KIT_GRADE_SALTO first reads only the keys of the page, using $deTotal
    // when the condition and order need only the table and the total FROM covers every row. The
    // page's full rows are then selected by those keys; kit_grade_chaves_pagina receives
    // $valoresPagina, and the final select runs with it.
    if (keyTurns)
        lines << QStringLiteral("    // Um salto longe das pontas: as linhas puladas são lidas só pela chave, e as da")
              << QStringLiteral("    // página depois, pelas suas chaves, com as colunas e descrições da listagem.")
              << QStringLiteral("    // Sem as junções das descrições quando a condição e a ordem não as citam.")
              << QStringLiteral("    if ($pular > KIT_GRADE_SALTO) {")
              << QStringLiteral("        $deChaves = kit_grade_so_tabela($onde . ' ' . $ordem) ? %1 : $de;")
                     .arg(query.totalCountsAllRows() ? QStringLiteral("$deTotal") : QStringLiteral("$de"))
              << QStringLiteral("        $valoresPagina = $valoresOnde;")
              << QStringLiteral("        $naPagina = kit_grade_chaves_pagina($pdo, %1, 'SELECT FIRST ? SKIP ? ' . %1 . ' ' . $deChaves . "
                                "$onde . ' ORDER BY ' . $ordem, $valores, $valoresPagina);")
                     .arg(php(keyColumn))
              << QStringLiteral("        $sql = 'SELECT ' . $corpo . $onde . ' AND ' . $naPagina . ' ORDER BY ' . $ordem;")
              << QStringLiteral("        $valores = $valoresPagina;") << QStringLiteral("    }")
              << QStringLiteral("}");
    // When a filter found no rows, no query runs, $consulta stays null and the loop below does
    // nothing. The trailing brace closes the else left open by exportQueryLines.
    lines << QStringLiteral("// Um filtro que nada achou: nada a ler.")
          << QStringLiteral("$consulta = null;")
          << QStringLiteral("if ($where === '1=1' || $recordsFiltered > 0) {")
          << QStringLiteral("    $consulta = $pdo->prepare($sql);") << QStringLiteral("    $consulta->execute($valores);")
          << QStringLiteral("}") << QStringLiteral("}");
    // The keys delivered on this page, later handed to kit_grade_lembrar so a following page turn
    // can continue from them.
    if (keyTurns)
        lines << QStringLiteral("$chaves = [];");
    // A single key gives its value as the row key, and a composite key joins its values with "-",
    // e.g. 12 and 3 give "12-3".
    lines
        << QStringLiteral("$data = [];")
        << QStringLiteral("while ($consulta !== null && ($campo = $consulta->fetch(PDO::FETCH_ASSOC))) {")
        << (keys.size() == 1
                ? QStringLiteral("    $chave = %1;").arg(rowKey.first())
                // A composite key travels as its values joined by "-".
                : QStringLiteral("    $chave = implode('-', [%1]);").arg(rowKey.join(QStringLiteral(", "))))
        << QStringLiteral("    $chaveJs = htmlspecialchars(json_encode((string) $chave), ENT_QUOTES);");
    if (keyTurns)
        lines << QStringLiteral("    $chaves[] = $chave;");
    // Flag variables come first and pasted backend code comes before the cells, because the cells
    // read $sexo, $uf and the $x variables set by both.
    lines << flagLines(columns) << actionLines(c);
    for (const RepositoryRow &field : columns.listedFields())
        if (hasBackendCode(field))
            lines.addText(field.text(QStringLiteral("CODIGO_BACKEND")));
    // In an export each built row is popped from $data and written at once, so $data never grows,
    // and the script exits before any JSON. A page read from the end is reversed back to the
    // requested order, and with key turns its keys are reversed too.
    lines << rowLines(c, columns) << QStringLiteral("    if ($exportar) {")
          << QStringLiteral("        kit_exportacao_linha(array_pop($data));") << QStringLiteral("    }")
          << QStringLiteral("}") << QStringLiteral("if ($exportar) {") << QStringLiteral("    exit;")
          << QStringLiteral("}") << QStringLiteral("if ($doFim) {")
          << QStringLiteral("    $data = array_reverse($data);");
    if (keyTurns)
        lines << QStringLiteral("    $chaves = array_reverse($chaves);");
    lines << QStringLiteral("}");
    // Stores this page's keys under the file name and search signature for the next continuation.
    if (keyTurns)
        lines << QStringLiteral("kit_grade_lembrar(basename(__FILE__), $assinatura, $start, $chaves);");
    // recordsFiltered may be a limited count, flagged by contagemLimitada. Invalid UTF-8 is
    // substituted so json_encode does not fail. A database error is logged and answered with
    // status 500 and a generic message.
    lines << QStringLiteral("")
          << QStringLiteral("// 8. Monta a resposta JSON esperada pelo DataTables")
          << QStringLiteral("echo json_encode([") << QStringLiteral("    'draw' => $draw,")
          << QStringLiteral("    'recordsTotal' => $recordsTotal,")
          << QStringLiteral("    'recordsFiltered' => $recordsFiltered,")
          << QStringLiteral("    'contagemLimitada' => $contagemLimitada,")
          << QStringLiteral("    'data' => $data,")
          << QStringLiteral("], JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE);")
          << QStringLiteral("} catch (PDOException $e) {") << QStringLiteral("    http_response_code(500);")
          << QStringLiteral("    error_log(\"Firebird Error: \" . $e->getMessage());")
          << QStringLiteral(
                 "    echo json_encode(['error' => 'Erro no banco de dados: a lista não pôde ser lida.'], "
                 "JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE);")
          << QStringLiteral("}") << QStringLiteral("// Gerado por ") + versionText << QStringLiteral("?>");
    return lines.text();
}

QString ServPHP::exportFileName(const PageSnapshot &page)
{
    // The export script's name: the page's file name lower-cased, plus _exportar.php.
    return page.fileName().toLower() + QStringLiteral("_exportar.php");
}

QString ServPHP::exportText(const PageSnapshot &page, const QString &versionText)
{
    // The script defines KIT_EXPORTAR, holding the lower-cased page file name, and only then
    // requires the endpoint from its own directory; the order matters because the endpoint reads
    // defined('KIT_EXPORTAR') as it runs.
    const QString serv = page.fileName().toLower() + QStringLiteral("_serv.php");
    TextLines lines;
    lines << QStringLiteral("<?php")
          << QStringLiteral("// Exportação da listagem em CSV: a mesma pesquisa (global, das colunas e dos "
                            "filtros de data),")
          << QStringLiteral("// a mesma ordem e os mesmos direitos de %1, lida e escrita linha a linha.").arg(serv)
          << PhpPageText::include(QStringLiteral("/lib/core/export.php"))
          << QStringLiteral("define('KIT_EXPORTAR', %1);").arg(ScriptLiteral::php(page.fileName().toLower()))
          << QStringLiteral("require __DIR__ . %1;").arg(ScriptLiteral::php(u'/' + serv))
          << QStringLiteral("// Gerado por ") + versionText;
    return lines.text();
}

void GeraServPHP(GenerationContext &context)
{
    // A refusal is shown as an error and nothing is written; an empty text without a refusal, as
    // for a page with no block, writes nothing silently.
    const PageSnapshot page = context.page();
    QString refusal;
    const QString text = ServPHP::text(page, context.dados.session().versionText, &refusal);
    if (!refusal.isEmpty()) {
        context.dados.interaction().showMessage(refusal, UserInteraction::MessageKind::Error);
        return;
    }
    if (text.isEmpty())
        return;
    PageFileWriter writer(context, page);
    // The export file is written only when the main endpoint was written, since the export script
    // requires that file.
    if (writer.writeMain(page.fileName().toLower() + QStringLiteral("_serv.php"), text, ServPHP::failureMessage))
        writer.write(ServPHP::exportFileName(page), ServPHP::exportText(page, context.dados.session().versionText),
                     ServPHP::failureMessage);
}
