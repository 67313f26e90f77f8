#pragma once

#include "generation/ReportFilters.h"

#include <QList>
#include <QString>

// What the report page and the chart report need from the page, in either
// language: the block, the filters, the listed fields, the grouping, the
// chart's kind and columns, and the master's link column, with the checks
// that refuse a page (chart columns or kind missing, no active block, a name
// that is no identifier, a GRUPO that is no number).
struct ReportPagePlan
{
    enum class Kind { Report, Chart };

    static const QString chartColumnsMessage;
    static const QString chartKindMessage;
    static const QString noBlockMessage;

    const PageBlock *block = nullptr;
    bool chart = false;
    QString graph; // "Pizza", "Barras" or "Linha"
    QString graphLabel;
    QString graphValue;
    QList<ReportFilter> filters;
    QList<RepositoryRow> listed;
    bool grouped = false;
    QString link; // CAMPOLIGACAO of the page's last block, when it is a master

    // False with *refusal set when the page cannot be built.
    bool read(const PageSnapshot &page, Kind kind, QString *refusal);

    // "graphpie", "graphbarras" or "graphlinha".
    QString graphFile() const;
};
