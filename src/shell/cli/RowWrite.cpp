/*
 * Wraps each row-set step so that any outcome other than Done becomes a CliError naming what was
 * being written; insert chains append, set and post.
 */
#include "shell/cli/RowWrite.h"

#include "shell/cli/CliError.h"

#include "repository/RowSet.h"

namespace RowWrite {

namespace {

void require(RowSet::Outcome outcome, const QString &what)
{
    if (outcome != RowSet::Outcome::Done)
        throw CliError(
            QStringLiteral("%1 foi recusado (veja a mensagem acima); nada foi gravado.").arg(what));
}

} // namespace

void append(RowSet &rows, const QString &what)
{
    require(rows.append(), what);
}

void edit(RowSet &rows, const QString &what)
{
    require(rows.edit(), what);
}

void set(RowSet &rows, const Values &values, const QString &what)
{
    // Values are set in order and the first refusal throws, so columns before it stay set on the
    // edited row and later ones are never tried.
    for (const auto &[column, value] : values)
        require(rows.setValue(column, value), what);
}

void post(RowSet &rows, const QString &what)
{
    require(rows.post(), what);
}

void insert(RowSet &rows, const Values &values, const QString &what)
{
    // A refused append throws before any value is set or the row is posted.
    append(rows, what);
    set(rows, values, what);
    post(rows, what);
}

} // namespace RowWrite
