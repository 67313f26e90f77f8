#pragma once

#include "generation/ReportFilters.h"

#include <QList>
#include <QSet>
#include <QString>

// What the master-detail report needs from the page, in either language:
// the master block and its filters, the fields of its read-only form, its
// statement (before the placeholders are bound) and ordering tail, the
// detail blocks (and which of them are selectable procedures), with the
// checks that refuse the page (no master, a lookup without its source, a
// name that is no identifier).
struct MasterDetailPlan
{
    const PageBlock *master = nullptr;
    QList<ReportFilter> filters;       // every filter of the page (read from the post)
    QList<ReportFilter> masterFilters; // those that restrict the master's rows
    QList<RepositoryRow> formFields;   // the master's fields on its form
    bool groups = false;               // some form field has a GRUPO
    QString base;                      // the master's statement, ending in its WHERE
    QString tail;                      // its ORDER BY tail
    QList<const PageBlock *> details;
    QSet<QString> procedures;

    // False with *refusal set when the page cannot be built.
    bool read(const PageSnapshot &page, const QSet<QString> &selectableProcedures, QString *refusal);
};
