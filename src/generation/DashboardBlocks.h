#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class PageSnapshot;

// One chart or ranked list of a dashboard page: an active table block with
// its own query (STRINGSQL) and its fields (the first gives the labels, the
// next the values).
struct DashboardBlock
{
    enum class Kind { List, Doughnut, Bars, ColouredBars, Pie };

    int number = 0;       // 1, 2, ... in block order
    QString name;         // NOME as written in ids and PHP names (letters, digits, _)
    QString title;        // DESCRICAO
    Kind kind = Kind::Bars;
    QString query;        // STRINGSQL with the period as the markers below
    QStringList periodParameters; // ":DATA_INICIO" / ":DATA_FIM" in the order they occur
    QString labelColumn;  // CAMPO of the first field, upper case
    QString labelTitle;   // its TITULO
    QString valueColumn;  // CAMPO of the second field, upper case; a list's TOTAL when it has one
    QString valueTitle;

    bool isList() const { return kind == Kind::List; }
    // The canvas id "Grafico_" + name.
    QString canvasId() const { return QStringLiteral("Grafico_") + name; }
    // The query with every period marker written as "?" (ADO takes no names).
    QString positionalQuery() const;
};

// The blocks of a dashboard page and how their queries take the period.
//
// A block's query names the period with the markers :DATA_INICIO and
// :DATA_FIM, which the page binds as dates. The older form "R.DATA $sqlData"
// (a period written into the query's text) is read as
// "R.DATA BETWEEN :DATA_INICIO AND :DATA_FIM", so no text from the request is
// ever part of a statement.
namespace DashboardBlocks {

// The active blocks (ATIVO "S") in block order that have a query and two fields.
QList<DashboardBlock> of(const PageSnapshot &page);

// "Lista", "doughnut", "Barras", "Barras Color", "pie"; any other kind draws bars.
DashboardBlock::Kind kindOf(const QString &tipoGrafico);

// The query with "$sqlData" turned into the bound period, and the markers
// it uses, in order.
QString boundQuery(const QString &stringSql, QStringList *parameters);

} // namespace DashboardBlocks
