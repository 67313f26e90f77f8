#pragma once

#include "RowSetColumns.h"
#include "RowSetHooks.h"
#include "RowSetPendingChanges.h"
#include "RowSetWriter.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FirebirdTransaction;
class RowSetCursor;
struct RowSetDefinition;
class UserInteraction;

// A dataset over one select statement of a Firebird database: the rows it
// returns, a current row, and the editing cycle browse -> edit/insert -> post
// with the data module's rules hung on it as hooks.
//
// The select is kept as lines so that a caller can rewrite one line (a filter,
// an order) and refresh. `:NAME` parameters are bound from setParameter() or,
// for a detail, from the current row of its master. Rows are fetched in
// chunks as they are needed; the grid never needs all of them up front.
//
// Writes go through the insert, modify and delete statements, whose
// parameters are named after columns (`:OLD_<column>` is the value the row
// had before the edit). A new row's key is read back from the database
// (`RETURNING <key>` is added to the insert when it has none), so the row
// holds the real key, never a placeholder.
//
// Outcomes: Done, or Aborted when a rule refused (its message has already been
// shown once through UserInteraction; the caller just stops). Database errors
// are thrown as FirebirdError after the row set has been put back the way it
// was: a failed post leaves the row in its editing state with what was typed,
// and nothing of that change stays in the database.
class RowSet : public QObject
{
    Q_OBJECT

  public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class Outcome { Done, Aborted };

    enum class WriteMode {
        // Each post or delete is written, committed at once with a retaining
        // commit; the row set then reopens and returns to the same row.
        CommitAtOnce,
        // Written into the transaction but not committed: the owner commits
        // later and refreshes. The written row is re-read by the refresh
        // statement so that it shows what the database made of it.
        HoldInTransaction,
        // Posts and deletes are kept in memory (the rows show them) until
        // applyUpdates() writes them all at once or cancelUpdates() drops them.
        CachedUpdates,
    };

    enum LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    // A detail's parameter and the master column it takes its value from.
    struct MasterLink
    {
        QString parameter;
        QString masterColumn;
    };

    using Calculation = std::function<QVariant(const RowSet &, int row)>;

    static constexpr int defaultFetchChunk = 256;

    RowSet(FirebirdTransaction &transaction, UserInteraction &interaction, QObject *parent = nullptr);
    // Name, select lines, statements and key column from the definition; the
    // master is resolved by the owner (setMaster), since only it knows the
    // other row sets.
    RowSet(const RowSetDefinition &definition, FirebirdTransaction &transaction, UserInteraction &interaction,
           QObject *parent = nullptr);
    ~RowSet() override;

    // --- description -------------------------------------------------------
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    QStringList selectLines() const { return m_selectLines; }
    void setSelectLines(const QStringList &lines) { m_selectLines = lines; }
    // Rewrites one line (0-based, an existing one); takes effect at the next open or refresh.
    void setSelectLine(int index, const QString &line);
    QString selectSql() const { return m_selectLines.join(u'\n'); }

    void setInsertSql(const QString &sql) { m_writer.setInsertSql(sql); }
    void setModifySql(const QString &sql) { m_writer.setModifySql(sql); }
    void setDeleteSql(const QString &sql) { m_writer.setDeleteSql(sql); }
    void setRefreshSql(const QString &sql) { m_writer.setRefreshSql(sql); }
    // The column that identifies a row (the one a generator fills).
    QString keyColumn() const { return m_writer.keyColumn(); }
    void setKeyColumn(const QString &column) { m_writer.setKeyColumn(column); }
    bool canModify() const { return m_writer.canModify(); }

    // Parameters of the select, by name without the colon, any case.
    void setParameter(const QString &name, const QVariant &value);
    QVariant parameter(const QString &name) const;

    // Makes this row set a detail of master: while this row set is open it
    // reopens whenever the master's current row brings other link values.
    // Passing nullptr unlinks it.
    void setMaster(RowSet *master, const QList<MasterLink> &links);
    RowSet *master() const { return m_master; }

    RowSetHooks &hooks() { return m_hooks; }
    // One check per column (any case); a second call replaces the first.
    void setColumnCheck(const QString &column, RowSetHooks::ColumnCheck check);
    // A column whose value is computed from the row; it follows the columns of
    // the select, is read-only, and is computed once per row until the row
    // changes or recalculate() is called. Add them before the first open.
    void addCalculatedColumn(const QString &name, Calculation calculation);
    // Forgets computed values (when what they depend on changed elsewhere).
    void recalculate();

    WriteMode writeMode() const { return m_writeMode; }
    // Throws std::logic_error while cached changes are held or a row is being edited.
    void setWriteMode(WriteMode mode);

    int fetchChunk() const { return m_fetchChunk; }
    void setFetchChunk(int rows);

    // --- opening -----------------------------------------------------------
    // Runs the select and fetches the first chunk; no-op when already open.
    void open();
    // Cancels a pending edit and forgets the rows. Held cached changes stay.
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    // Re-runs the select (with the current lines and parameters) and returns
    // to the row with the same key, or to the same position when there is no
    // key. A pending edit is posted first (or cancelled when nothing was
    // changed); false when that post did not complete.
    bool refresh();

    // --- rows and columns --------------------------------------------------
    // Rows fetched so far.
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty() && allFetched(); }
    bool allFetched() const;
    // Fetches the next chunk; returns the number of rows added.
    int fetchMore();
    void fetchAll();

    int columnCount() const { return m_columns.count(); }
    QString columnName(int column) const { return m_columns.name(column); }
    // -1 when there is no such column (names compare without regard to case).
    int columnIndex(const QString &name) const { return m_columns.indexOf(name); }
    // For a calculated column, only the name is filled in.
    const ColumnInfo &columnInfo(int column) const { return m_columns.info(column); }
    bool isCalculated(int column) const { return m_columns.isCalculated(column); }

    // --- current row -------------------------------------------------------
    int currentRow() const { return m_current; }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    // Each move first posts a pending edit (or cancels it when unchanged), and
    // lets the details do the same; when one of those posts does not complete
    // nothing moves and the call returns false.
    bool first();
    bool next();
    bool prior();
    bool last();
    // Fetches as far as needed; a row past the end moves to the last row.
    bool moveTo(int row);
    // Moves to the first row whose column equals value; false when none does.
    bool locate(const QString &column, const QVariant &value, LocateOptions options = {});

    // Null when there is no current row; std::out_of_range for an unknown column.
    QVariant value(const QString &column) const;
    QVariant valueAt(int row, const QString &column) const;
    QVariant valueAt(int row, int column) const;
    // The value before the pending edit (the current value in browse state).
    QVariant oldValue(const QString &column) const;

    // --- editing -----------------------------------------------------------
    State state() const { return m_state; }
    bool isModified() const { return m_modified; }

    [[nodiscard]] Outcome edit();
    // New row before the current one / after the last one.
    [[nodiscard]] Outcome insert();
    [[nodiscard]] Outcome append();
    // In edit or insert state only (std::logic_error otherwise). Converts the
    // value to the column's type and runs the column's check: a refusal keeps
    // the old value (and, when the check says so, cancels the whole edit).
    Outcome setValue(const QString &column, const QVariant &value);
    [[nodiscard]] Outcome post();
    void cancel();
    // Posts when something was changed, cancels otherwise; no-op in browse state.
    [[nodiscard]] Outcome checkBrowseMode();
    [[nodiscard]] Outcome deleteRow();

    // --- cached updates ----------------------------------------------------
    bool hasPendingUpdates() const { return !m_pending.isEmpty(); }
    // Posts a pending edit into the held changes, then writes every held
    // change in one go, all or nothing, commits (retaining), reopens and
    // returns to the same row. On a database error nothing is written and the
    // changes stay held. Aborted when the pending edit's post was refused.
    [[nodiscard]] Outcome applyUpdates();
    // Drops every held change and shows the database's rows again.
    void cancelUpdates();

    UserInteraction &interaction() const { return m_interaction; }
    FirebirdTransaction &transaction() const { return m_transaction; }

  signals:
    // For the table model: the row list is about to be replaced / was replaced.
    void aboutToReset();
    void resetDone();
    void aboutToInsertRows(int first, int last);
    void rowsInserted();
    void aboutToRemoveRows(int first, int last);
    void rowsRemoved();
    // Values of a row changed (typed, cancelled, re-read, recalculated).
    void rowChanged(int row);
    void calculatedChanged(); // every row's calculated columns
    void currentRowChanged(int row);
    void stateChanged(RowSet::State state);

  private:
    struct Row
    {
        QVariantList values; // the select's columns
        int pendingId = 0;   // the held change this row shows, 0 when none
        mutable std::vector<std::optional<QVariant>> calculated; // filled as asked for
    };
    // Where to come back to after reopening: the row with this key (or
    // showing this held insert), else this position.
    struct Position
    {
        QVariant key;
        int pendingId = 0;
        int index = -1;
    };

    void requireOpen() const;
    void requireEditing() const;
    int requireColumn(const QString &column) const;
    void requireRow(int row) const;
    QVariant rowValue(int row, int column) const;
    int keyIndex() const;

    void execute();
    std::vector<Row> fetchChunk();
    bool ensureFetched(int row);
    int findRow(const std::function<bool(const Row &)> &matches);
    QVariant boundValue(const QString &parameter) const;
    QString openContext() const;
    QVariantList linkValues() const;
    void masterMoved();

    bool prepareToMove();
    void setCurrent(int row);
    void moveToClamped(int row);
    void setState(State state);
    Position positionOf(int row) const;
    int indexOf(const Position &position);
    void reopenAt(const Position &position);
    void removeRow(int row);
    void invalidateCalculated(int row);

    Outcome refuse(const RowSetVerdict &verdict);
    void notify(const RowSetVerdict &verdict);
    Outcome beginNewRow(bool atEnd);
    void finishEdit();
    void commit();
    void writeCurrentRow(RowSetWriter::Values &returned);
    void copyReturned(Row &row, const RowSetWriter::Values &returned);
    RowSetWriter::Resolver resolverFor(const QVariantList &values, const QVariantList &original) const;

    FirebirdTransaction &m_transaction;
    UserInteraction &m_interaction;

    QString m_name;
    QStringList m_selectLines;
    QVariantHash m_parameters;      // upper-case names
    QVariantHash m_boundParameters; // what the open select was run with
    RowSet *m_master = nullptr;
    QList<MasterLink> m_links;
    QList<RowSet *> m_details;
    QVariantList m_openedLinkValues;

    RowSetHooks m_hooks;
    QHash<QString, RowSetHooks::ColumnCheck> m_checks; // upper-case names
    QList<Calculation> m_calculations;

    RowSetColumns m_columns;
    RowSetWriter m_writer;
    RowSetPendingChanges m_pending;
    std::unique_ptr<RowSetCursor> m_cursor;
    QString m_context; // select text and parameters of the open rows

    std::vector<Row> m_rows;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    State m_state = State::Inactive;
    bool m_modified = false;
    QVariantList m_original; // the row when the edit began; empty for a new row
    int m_rowBeforeInsert = -1;
    WriteMode m_writeMode = WriteMode::CommitAtOnce;
    int m_fetchChunk = defaultFetchChunk;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RowSet::LocateOptions)
