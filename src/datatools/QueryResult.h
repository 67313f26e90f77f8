#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

// The rows a query gave, held in memory: what the assistant shows and the
// command line prints.
struct QueryResult
{
    QString statement;
    QStringList columns;
    QList<QVariantList> rows;
    // More rows were there than the limit let through.
    bool truncated = false;
};
