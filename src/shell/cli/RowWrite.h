#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class RowSet;

// Writing rows through a repository row set from a command: each step whose
// rule refuses (the rule has already shown its message) ends the command with
// a CliError that names what was being written.
namespace RowWrite {

using Values = QList<QPair<QString, QVariant>>;

void append(RowSet &rows, const QString &what);
void edit(RowSet &rows, const QString &what);
void set(RowSet &rows, const Values &values, const QString &what);
void post(RowSet &rows, const QString &what);

// append + set + post.
void insert(RowSet &rows, const Values &values, const QString &what);

} // namespace RowWrite
