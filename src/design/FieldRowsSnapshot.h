#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// What one bulk command changed in the field rows of a block: each changed
// row's key with the values of the columns the command wrote, as they were
// before and as the command left them. Enough to undo the command at once
// and to tell whether the rows were changed again since.
struct FieldRowsSnapshot
{
    struct Row
    {
        QVariant key; // CAMPOS.INDICE
        QVariantMap before;
        QVariantMap after;
    };

    QString command; // the caption of the command
    QVariant page;
    QVariant block;
    QList<Row> rows;

    bool isEmpty() const { return rows.isEmpty(); }
};
