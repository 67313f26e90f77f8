/*
 * Builds the PHP lines that read and show one detail block's child rows on the record form.
 * statementFor picks one of three statement shapes (the designer's SQL kept as written, a
 * selectable procedure called with the record key, or a generated select bound to the master by
 * the link field) and keeps the ORDER BY apart so section can append a date filter before it.
 * section then emits the prepare and execute inside a try block, the parallel PHP arrays from
 * DetailQuery::forList, and the card that hands the rows to listatabelaD or listatabela2. Every
 * PHP variable carries the suffix n so several detail sections can share one page.
 */
#include "generation/DetailListPHP.h"

#include "generation/CodeText.h"
#include "generation/DetailQuery.h"
#include "generation/FormFields.h"
#include "generation/FormScan.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpNames.h"

#include <QRegularExpression>

using namespace FormFields;

namespace {

// Line breaks inside a generated statement, as in the rest of the file.
const QString kBreak = QStringLiteral("\r\n");

// Each value is quoted with CodeText::php and the results form a PHP short array literal; an empty
// list gives "[]".
QString phpArray(const QStringList &values)
{
    QStringList quoted;
    for (const QString &value : values)
        quoted << CodeText::php(value);
    return u'[' + quoted.join(QStringLiteral(", ")) + u']';
}

// Returns the start of the first "ORDER BY " in any letter case, or -1 when there is none; the
// trailing space is part of the search text.
int orderByPosition(const QString &sql)
{
    return int(sql.indexOf(QStringLiteral("ORDER BY "), 0, Qt::CaseInsensitive));
}

// Whole-word, case-insensitive match, so a name such as SOMEWHERE does not count; the expression
// is built once as a static.
bool hasWhere(const QString &sql)
{
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return where.match(sql).hasMatch();
}

// Kept in pieces so section can add conditions after sql and before orderBy.
struct Statement
{
    QString sql;        // up to the ordering
    QString parameters; // PHP array of the bound values
    QString orderBy;    // from the block's own SQL
};

QString designerSql(const PageBlock &block)
{
    return block.row.text(QStringLiteral("STRINGSQL"));
}

// One-element PHP array for execute, for example "[(int) $atitude]".
QString masterKeyParameter(const FormScan &scan, const PageBlock &block)
{
    return u'[' + DetailListPHP::masterValue(scan, block) + u']';
}

// The child rows of the current record.
Statement statementFor(const PageSnapshot &page, const FormScan &scan, const PageBlock &block,
                       const DetailQuery &query, bool isProcedure)
{
    const QString own = designerSql(block);
    const int order = orderByPosition(own);
    Statement statement;
    // The leading space lets section append the ordering directly: "SELECT * FROM ITENS A ORDER BY
    // 1" gives " ORDER BY 1".
    statement.orderBy = order < 0 ? QString() : u' ' + own.mid(order).trimmed();
    const FormScan::Link *link = scan.linkOf(&block);
    // Each join starts on its own line; with no lookups this stays empty.
    const QString joins = query.joins.isEmpty() ? QString() : kBreak + query.joins.join(kBreak);

    // With NAOMUDARSTRINGSQL set to S the designer's text is used as is, apart from the link
    // condition.
    if (is(block.row, "NAOMUDARSTRINGSQL", "S")) {
        // The designer's statement; the link condition goes before its ordering.
        statement.sql = (order < 0 ? own : own.left(order)).trimmed();
        statement.parameters = QStringLiteral("[]");
        if (link) {
            // The condition names alias A, so the designer's SQL must alias the detail table as A.
            // Example: "SELECT * FROM ITENS A ORDER BY 1" with link field PEDIDO gives "SELECT *
            // FROM ITENS A" + break + "    WHERE A.PEDIDO=?", and orderBy " ORDER BY 1".
            statement.sql += (hasWhere(statement.sql) ? kBreak + QStringLiteral("    AND A.")
                                                      : kBreak + QStringLiteral("    WHERE A.")) +
                             link->campo + QStringLiteral("=?");
            statement.parameters = masterKeyParameter(scan, block);
        }
        return statement;
    }
    // The block's name is called as a procedure with the record key; the link field is not
    // consulted here.
    if (isProcedure) {
        statement.sql = QStringLiteral("SELECT ") + query.columns.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ") + block.name() + QStringLiteral("(?) A") + joins;
        statement.parameters = QStringLiteral("[(int) $atitude]");
        // GROUP anywhere in the designer's SQL groups by every selected column position: three
        // columns give " GROUP BY 1,2,3".
        if (own.contains(QLatin1String("GROUP"), Qt::CaseInsensitive)) {
            QStringList positions{QStringLiteral("1")};
            for (int i = 2; i <= query.columns.size(); ++i)
                positions << QString::number(i);
            statement.sql += QStringLiteral(" GROUP BY ") + positions.join(u',');
        }
        return statement;
    }
    // The generated select can only be bound to the master through a link field.
    if (!link)
        throw FormRefusal(
            QStringLiteral("A tabela detalhe ") + block.name() +
            QStringLiteral(" não tem campo de Ligação com a tabela master.\rImpossivel Prosseguir"));
    // The key comes first as ID, matching the ID column forList puts in front when section asks
    // for it.
    statement.sql = QStringLiteral("SELECT A.") + FormScan::keyOf(block) + QStringLiteral(" as ID, ") +
                    query.columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + block.name() +
                    QStringLiteral(" A") + joins + kBreak + QStringLiteral("WHERE A.") + link->campo +
                    QStringLiteral("=?");
    statement.parameters = masterKeyParameter(scan, block);
    // This project's pages hide the audit columns' own field rows from the lists.
    if (integer(page.project, "PROJETO") == 26)
        statement.sql +=
            QStringLiteral(" AND (NOT A.CAMPO IN ('USER1','USER2','IP1', 'IP2', 'VERSAO1', 'VERSAO2', "
                           "'DATAUSER1', 'DATAUSER2'))");
    return statement;
}

} // namespace

// A hidden link field takes its value from the PHP variable PhpNames::variable builds with prefix
// xl_ from the link column; otherwise the record key $atitude is cast to int.
QString DetailListPHP::masterValue(const FormScan &scan, const PageBlock &block)
{
    const FormScan::Link *link = scan.linkOf(&block);
    if (link && link->hidden)
        return PhpNames::variable(QStringLiteral("xl_"), link->campo);
    return QStringLiteral("(int) $atitude");
}

QStringList DetailListPHP::section(const PageSnapshot &page, const FormScan &scan, const PageBlock &block,
                                   int n, bool isProcedure)
{
    // The key goes in front only for non-procedure lists, the same case in which statementFor
    // selects it as ID.
    const DetailQuery query = DetailQuery::forList(block, !isProcedure);
    const Statement statement = statementFor(page, scan, block, query, isProcedure);
    const QString number = QString::number(n);
    const QString sqlVariable = QStringLiteral("$SQL") + number;
    const QString parameters = QStringLiteral("$par") + number;
    // PHP variable that holds the fetched rows; it becomes an empty array when the query fails.
    const QString rows = PhpNames::variable(QStringLiteral("tab_"), block.name());
    const QString table = block.name().toLower();

    QStringList lines{QStringLiteral("// ") + block.name(),
                      sqlVariable + QStringLiteral(" = ") + CodeText::php(statement.sql) + u';',
                      parameters + QStringLiteral(" = ") + statement.parameters + u';'};
    // Only the second detail gets the date filter, and only when the scan asks for one. The
    // condition starts with AND so it extends the link condition, and an empty $dataFiltro falls
    // back to today's rows.
    if (scan.dateFilter && n == 2)
        lines << QStringLiteral("if ($dataFiltro !== '') {")
              << QStringLiteral("    %1 .= ' AND A.DATA=?';").arg(sqlVariable)
              << QStringLiteral("    %1[] = $dataFiltro;").arg(parameters) << QStringLiteral("} else {")
              << QStringLiteral("    %1 .= ' AND A.DATA=CURRENT_DATE';").arg(sqlVariable)
              << QStringLiteral("}");
    // The ordering is appended last so that it follows any date condition.
    if (!statement.orderBy.isEmpty())
        lines << sqlVariable + QStringLiteral(" .= ") + CodeText::php(statement.orderBy) + u';';
    // A list that cannot be read is reported in its card; the rest of the
    // form still works.
    lines << QStringLiteral("try {")
          << QStringLiteral("    $stmt%1 = $pdo->prepare(%2);").arg(number, sqlVariable)
          << QStringLiteral("    $stmt%1->execute(%2);").arg(number, parameters)
          << QStringLiteral("    %1 = $stmt%2->fetchAll(PDO::FETCH_ASSOC);").arg(rows, number)
          << QStringLiteral("    $erroLista%1 = '';").arg(number)
          << QStringLiteral("} catch (PDOException $e) {")
          << QStringLiteral("    error_log('Lista %1: ' . $e->getMessage());").arg(block.name())
          << QStringLiteral("    %1 = [];").arg(rows)
          << QStringLiteral("    $erroLista%1 = 'Não foi possível ler a lista.';").arg(number)
          << QStringLiteral("}");

    // These four arrays come from forList in step, one entry per shown column, so the list
    // functions can index them together.
    lines << QStringLiteral("$titulo = ") + phpArray(query.titles) + u';'
          << QStringLiteral("$campos = ") + phpArray(query.names) + u';'
          << QStringLiteral("$resumo = ") + phpArray(query.summary) + u';'
          // The kinds write numbers, money and dates as the listings do.
          << QStringLiteral("$tipos = ") + phpArray(query.kinds) + u';';

    lines << QStringLiteral("echo \"<div class='card'>\";")
          << QStringLiteral("echo \"<div class='alert-danger' >\";");
    // The Incluir button is printed only when $atitude is not "0" and $podegravar is not 1. For n
    // = 2 its id is x20 and it opens the modal #wModal2.
    if (block.isEditable())
        lines << QStringLiteral("if ($atitude != \"0\" && $podegravar != 1) {")
              << QStringLiteral("    echo %1;")
                     .arg(CodeText::php(
                         QStringLiteral(
                             "<button type=\"button\" class=\"btn btn-danger\" id=\"x%1\" value=\"0\" "
                             "data-bs-toggle=\"modal\" data-bs-target=\"#wModal%2\"><i class=\"bi "
                             "bi-plus-circle\"></i> <b>Incluir</b></button>")
                             .arg(number + u'0', number)))
              << QStringLiteral("}");
    // DESCRICAO is escaped for HTML first, then quoted as a PHP string.
    lines << QStringLiteral("echo %1;")
                 .arg(CodeText::php(QStringLiteral("<b>") +
                                    CodeText::html(block.row.text(QStringLiteral("DESCRICAO"))) +
                                    QStringLiteral("</b>")))
          << QStringLiteral("echo \"</div>\";") << QStringLiteral("echo \"<div class='card-body'>\";")
          << QStringLiteral("if ($erroLista%1 !== '') {").arg(number)
          << QStringLiteral("    echo \"<div class='alert alert-warning'>\" . $erroLista%1 . \"</div>\";")
                 .arg(number)
          << QStringLiteral("}");
    // Editable lists get the lowercased table name, n and three designer flags; read-only lists
    // get the summary flags instead, for their totals.
    if (block.isEditable())
        lines << QStringLiteral("echo listatabelaD(%1, %2, $campos, $titulo, %3, %4, %5, %6, $tipos);")
                     .arg(rows, CodeText::php(table), number,
                          CodeText::php(block.row.trimmed(QStringLiteral("TIPOTABELA"))),
                          CodeText::php(block.row.trimmed(QStringLiteral("BOTAOIMPRIME"))),
                          CodeText::php(block.row.trimmed(QStringLiteral("BOTAOWHATSAPP"))));
    else
        lines << QStringLiteral("echo listatabela2(%1, $campos, $titulo, $resumo, $tipos);").arg(rows);
    // Closes the card-body div and then the card.
    lines << QStringLiteral("echo \"</div>\";") << QStringLiteral("echo \"</div><br>\";");
    return lines;
}
