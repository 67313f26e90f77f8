/*
 * Writes one row through RowSet in insert or edit state. append and edit only enter that state and
 * then pass the values to fillAndPost. fillAndPost cancels after a refused assignment, a refused
 * post or an exception.
 */
#include "shell/RowSetWrite.h"

#include "repository/RowSet.h"

namespace {

bool fillAndPost(RowSet &rows, const RowSetWrite::Values &values)
{
    try {
        for (const auto &[column, value] : values) {
            // Values are set in list order, and the first refusal stops the rest.
            if (rows.setValue(column, value) != RowSet::Outcome::Done) {
                rows.cancel();
                return false;
            }
        }
        if (rows.post() == RowSet::Outcome::Done)
            return true;
    } catch (...) {
        rows.cancel();
        // The row is cancelled first, then the same exception goes on to the caller.
        throw;
    }
    rows.cancel();
    return false;
}

} // namespace

namespace RowSetWrite {

bool append(RowSet &rows, const Values &values)
{
    // The && skips fillAndPost when entering insert state was refused, so nothing needs
    // cancelling.
    return rows.append() == RowSet::Outcome::Done && fillAndPost(rows, values);
}

bool edit(RowSet &rows, const Values &values)
{
    return rows.edit() == RowSet::Outcome::Done && fillAndPost(rows, values);
}

} // namespace RowSetWrite
