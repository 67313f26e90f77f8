/*
 * Runs a bulk command in fixed steps. run refuses on a pending edit or a locked page. It then
 * makes `Campos` hold writes in the transaction when it normally commits at once. walk applies the
 * Change through RowSetWrite::edit row by row, recording before and after values in the snapshot.
 * finish commits or rolls back. In held-cache mode there is no transaction to roll back, so finish
 * walks again with restoring to write the partial changes back. undo reopens the command's block,
 * checks that every saved row still holds its after values, and then replays the before values
 * through run, so an undo is itself an ordinary run.
 */
#include "design/FieldBulkRun.h"

#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/UserInteraction.h"
#include "repository/PageLock.h"
#include "repository/RowSet.h"
#include "repository/RowSetDefinitions.h"
#include "repository/TDados.h"
#include "shell/RowSetWrite.h"

#include <QHash>

namespace {

const QString kIndice = QStringLiteral("INDICE");
const QString kPagina = QStringLiteral("PAGINA");
const QString kTabela = QStringLiteral("TABELA");

// Progress every few rows: each report repaints the window.
constexpr int kProgressStep = 10;

// INDICE values become hash keys as text, so a key stored in a snapshot and the same key read back
// from `Campos` match when they print alike.
QString keyText(const QVariant &key)
{
    return key.toString();
}

} // namespace

const QString FieldBulkRun::changedSince =
    QStringLiteral("Os campos foram alterados depois de \"%1\". Não é possível desfazer.");

FieldBulkRun::FieldBulkRun(TDados &dados, const QString &command) : m_dados(dados), m_command(command) {}

bool FieldBulkRun::sameValue(const QVariant &a, const QVariant &b)
{
    const bool aEmpty = a.isNull() || a.toString().isEmpty();
    const bool bEmpty = b.isNull() || b.toString().isEmpty();
    // Empty on either side is equal only to empty: null and "" match, but "" and "0" do not. " "
    // is not empty here, because nothing is trimmed.
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty;
    // Other values compare as text, so 5 and "5" are the same value.
    return a.toString() == b.toString();
}

FieldBulkRun::Values FieldBulkRun::ifDifferent(const RowSet &rows, int row, const Values &wanted)
{
    for (const auto &[column, value] : wanted) {
        // One differing column returns the full wanted list, so columns that already match are
        // written again along with it.
        if (!sameValue(rows.valueAt(row, column), value))
            return wanted;
    }
    return {};
}

void FieldBulkRun::selectBlock(const QVariant &page, const QVariant &block)
{
    RowSet &rows = m_dados.Campos();
    // When the open rowset cannot be brought back to browse mode, nothing is narrowed and `Campos`
    // keeps the rows it had.
    if (rows.isOpen() && rows.checkBrowseMode() != RowSet::Outcome::Done)
        return;
    rows.close();
    // The where clause takes the place of the definition's filter line. fetchAll makes rowCount
    // cover every row before a walk counts them.
    rows.setSelectLine(RowSetDefinitions::byName(QStringLiteral("Campos")).filterLine,
                       QStringLiteral("WHERE PAGINA = :PAGINA AND TABELA = :TABELA"));
    rows.setParameter(kPagina, page);
    rows.setParameter(kTabela, block);
    rows.open();
    rows.fetchAll();
}

void FieldBulkRun::selectCurrentBlock()
{
    RowSet &paginas = m_dados.Paginas();
    RowSet &tabelas = m_dados.Tabelas();
    // A closed page or block rowset passes a null parameter, which matches no rows.
    selectBlock(paginas.isOpen() ? paginas.value(kIndice) : QVariant(),
                tabelas.isOpen() ? tabelas.value(kIndice) : QVariant());
}

bool FieldBulkRun::pageLocked(const QVariant &page)
{
    // While the session is building all pages, the lock is not read and every page counts as
    // unlocked.
    if (m_dados.session().buildingAll)
        return false;
    FirebirdStatement query(m_dados.TransBancoProjeto(),
                            QStringLiteral("SELECT TRAVADO FROM PAGINAS WHERE INDICE = :INDICE"));
    query.setParameter(kIndice, page);
    query.execute();
    // A page with no PAGINAS row counts as unlocked.
    const bool locked = query.next() && PageLock::isLocked(query.value(0));
    query.close();
    return locked;
}

bool FieldBulkRun::refusedByLock()
{
    RowSet &paginas = m_dados.Paginas();
    // With no open page or no current row there is nothing to refuse.
    if (!paginas.isOpen() || paginas.currentRow() < 0 || !pageLocked(paginas.value(kIndice)))
        return false;
    m_dados.interaction().showMessage(PageLock::editRefused);
    return true;
}

void FieldBulkRun::fail(Result &result, const QString &message)
{
    result.status = Status::Failed;
    m_dados.interaction().showMessage(message, UserInteraction::MessageKind::Error);
}

FieldBulkRun::Result FieldBulkRun::run(int firstRow, const Change &change)
{
    Result result;
    result.snapshot.command = m_command;
    RowSet &rows = m_dados.Campos();
    if (!rows.isOpen())
        return result;
    try {
        // A pending grid edit that cannot be settled refuses the command with status Refused. No
        // message is shown from here.
        if (rows.checkBrowseMode() != RowSet::Outcome::Done) {
            result.status = Status::Refused;
            return result;
        }
        // The lock is read from the page of the first row, after every row has been fetched.
        rows.fetchAll();
        // Refused before anything is asked or written, even when no row would change.
        if (rows.rowCount() > 0 && pageLocked(rows.valueAt(0, kPagina))) {
            m_dados.interaction().showMessage(PageLock::editRefused);
            result.status = Status::Refused;
            return result;
        }
    } catch (const FirebirdError &error) {
        fail(result, error.message());
        return result;
    }

    // One transaction for the command: held until its end, then committed
    // or rolled back whole. Held cached changes ("Cache") stay held.
    const bool batched = rows.writeMode() == RowSet::WriteMode::CommitAtOnce;
    // batched remembers the switch, so finish sets CommitAtOnce back. Held "Cache" mode is left as
    // it is.
    if (batched)
        rows.setWriteMode(RowSet::WriteMode::HoldInTransaction);
    try {
        walk(rows, firstRow, change, result);
    } catch (...) {
        // Not a database error (those are shown by the walk): nothing of the
        // command stays, and the caller reports it.
        result.status = Status::Failed;
        // The status is set to Failed first so that finish rolls back, or writes back the held
        // changes, before the exception goes on.
        finish(rows, batched, result);
        throw;
    }
    finish(rows, batched, result);
    return result;
}

void FieldBulkRun::walk(RowSet &rows, int firstRow, const Change &change, Result &result)
{
    // Filled in by the command, not typed: the checks guarding typed flags stay quiet.
    const auto writing = m_dados.programmaticWrite();
    UserInteraction &interaction = m_dados.interaction();
    // Counted from firstRow. Example: 120 rows from row 0 give total 120, which reaches
    // progressFrom, so progress is reported at 0, 10, …, 110 and then as 120/120.
    const int total = qMax(0, rows.rowCount() - firstRow);
    const bool showProgress = total >= progressFrom;
    try {
        for (int row = qMax(0, firstRow); row < rows.rowCount(); ++row) {
            if (showProgress && (row - firstRow) % kProgressStep == 0)
                interaction.reportProgress(row - firstRow, total, m_command);
            const Values values = change(rows, row);
            if (values.isEmpty())
                continue;
            // The before values are read ahead of the edit. The after values are read back once
            // the edit is done, so they hold what the rules stored, which is what undo compares
            // against later.
            FieldRowsSnapshot::Row saved{rows.valueAt(row, kIndice), {}, {}};
            for (const auto &[column, value] : values)
                saved.before.insert(column, rows.valueAt(row, column));
            // A refused move or edit stops the walk. Rows edited earlier stay in the transaction
            // until finish decides their fate.
            if (!rows.moveTo(row) || !RowSetWrite::edit(rows, values)) {
                result.status = Status::Refused;
                break;
            }
            for (const auto &[column, value] : values)
                saved.after.insert(column, rows.value(column));
            // The page and block come from the first row that changed.
            if (result.snapshot.isEmpty()) {
                result.snapshot.page = rows.value(kPagina);
                result.snapshot.block = rows.value(kTabela);
            }
            result.snapshot.rows.append(saved);
            ++result.changed;
        }
    } catch (const FirebirdError &error) {
        // A database error ends the walk as Failed. Progress is still reported as complete, so the
        // progress display reaches its end.
        fail(result, error.message());
    }
    if (showProgress)
        interaction.reportProgress(total, total, m_command);
}

void FieldBulkRun::finish(RowSet &rows, bool batched, Result &result)
{
    // A copy is kept before the rows are cleared, so held-cache mode still knows what it has to
    // write back.
    const FieldRowsSnapshot written = result.snapshot;
    // A partial command reports nothing changed and no snapshot, so the caller is never offered an
    // undo for it.
    if (result.status != Status::Done) {
        result.changed = 0;
        result.snapshot.rows.clear();
    }
    if (!batched) {
        // Held changes: what the command changed before it stopped goes back.
        if (result.status != Status::Done && !written.isEmpty()) {
            Result restored;
            // The write-back walk has its own Result, and that Result is discarded.
            walk(rows, 0, restoring(written), restored);
        }
        return;
    }
    rows.setWriteMode(RowSet::WriteMode::CommitAtOnce);
    FirebirdTransaction &transaction = m_dados.TransBancoProjeto();
    try {
        // The retaining forms keep the transaction open for the next statements. refresh then
        // rereads the rows as the database now holds them.
        if (result.status == Status::Done)
            transaction.commitRetaining();
        else
            transaction.rollbackRetaining();
        rows.refresh();
    } catch (const FirebirdError &error) {
        // A failed commit or refresh rolls the whole command back and reports it as Failed.
        transaction.rollbackRetaining();
        result.changed = 0;
        result.snapshot.rows.clear();
        fail(result, error.message());
    }
}

FieldBulkRun::Result FieldBulkRun::undo(const FieldRowsSnapshot &snapshot)
{
    Result result;
    result.snapshot.command = m_command;
    if (snapshot.isEmpty())
        return result;
    try {
        // Reopens the command's own block, whatever the grid shows now.
        selectBlock(snapshot.page, snapshot.block);
    } catch (const FirebirdError &error) {
        fail(result, error.message());
        return result;
    }
    RowSet &rows = m_dados.Campos();
    QHash<QString, int> rowOf;
    for (int row = 0; row < rows.rowCount(); ++row)
        rowOf.insert(keyText(rows.valueAt(row, kIndice)), row);
    // Changed again since (or deleted): writing the old values back would
    // undo what was done later, so nothing is written.
    for (const FieldRowsSnapshot::Row &saved : snapshot.rows) {
        // A deleted row gives -1 and is treated as changed.
        const int row = rowOf.value(keyText(saved.key), -1);
        bool same = row >= 0;
        // Only the columns the command wrote are compared. Other edits to the row do not block the
        // undo.
        for (auto it = saved.after.begin(); same && it != saved.after.end(); ++it)
            same = sameValue(rows.valueAt(row, it.key()), it.value());
        if (!same) {
            m_dados.interaction().showMessage(changedSince.arg(snapshot.command),
                                              UserInteraction::MessageKind::Warning);
            result.status = Status::Refused;
            return result;
        }
    }
    // Rows with no saved values get an empty change and are skipped. The returned snapshot
    // describes the undo itself.
    return run(0, restoring(snapshot));
}

FieldBulkRun::Change FieldBulkRun::restoring(const FieldRowsSnapshot &snapshot)
{
    QHash<QString, QVariantMap> before;
    for (const FieldRowsSnapshot::Row &saved : snapshot.rows)
        before.insert(keyText(saved.key), saved.before);
    // The map is captured by value, so the Change stays valid after the snapshot is gone.
    return [before](const RowSet &rows, int row) {
        Values values;
        const QVariantMap old = before.value(keyText(rows.valueAt(row, kIndice)));
        for (auto it = old.begin(); it != old.end(); ++it)
            values.append({it.key(), it.value()});
        return values;
    };
}
