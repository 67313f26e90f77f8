#pragma once

#include "generation/PageSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the wristband label needs from the page, in either language: the
// block, the cells (the listed fields of lines 1, 2 and 3 in field order; a
// field of another line ends the run), the statement of one record with the
// key as its parameter, and the label's print styles.
struct LabelPlan
{
    const PageBlock *block = nullptr;
    QList<RepositoryRow> cells;
    QString sql; // ends in " WHERE A.ID = ?"

    // False with *refusal set when the page cannot be built.
    bool read(const PageSnapshot &page, QString *refusal);

    static QStringList styles();
};
