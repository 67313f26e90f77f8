/*
 * Caches the rows of a Firebird select and lets callers browse, edit, insert and delete them, with
 * rule hooks consulted at each stage. open() runs the select through RowSetCursor and reads rows
 * lazily in chunks, and navigation fetches more on demand. Every move first posts or cancels the
 * edit in progress, in this row set and in its details, and each new current row makes the details
 * reload when their link values changed. The write mode decides where a post goes: CachedUpdates
 * holds changes in m_pending, which fetchChunk() lays over the fetched rows until applyUpdates();
 * HoldInTransaction writes without committing; CommitAtOnce writes, commits and reopens.
 */
#include "RowSet.h"

#include "RowSetCursor.h"
#include "RowSetDefinition.h"
#include "RowSetValueConversion.h"

#include "platform/FirebirdTransaction.h"
#include "platform/UserInteraction.h"

#include <algorithm>
#include <stdexcept>

namespace {

QString parameterKey(const QString &name)
{
    // For example, " :id" and "ID" both become the key "ID".
    QString key = name.trimmed().toUpper();
    if (key.startsWith(u':'))
        key.remove(0, 1);
    return key;
}

std::string describe(const RowSet &rowSet, const char *problem)
{
    return QStringLiteral("RowSet %1: %2").arg(rowSet.name(), QString::fromLatin1(problem)).toStdString();
}

const QString oldPrefix = QStringLiteral("OLD_");

} // namespace

RowSet::RowSet(FirebirdTransaction &transaction, UserInteraction &interaction, QObject *parent)
    : QObject(parent), m_transaction(transaction), m_interaction(interaction), m_writer(transaction),
      m_cursor(std::make_unique<RowSetCursor>(transaction))
{
}

RowSet::RowSet(const RowSetDefinition &definition, FirebirdTransaction &transaction,
               UserInteraction &interaction, QObject *parent)
    : RowSet(transaction, interaction, parent)
{
    setObjectName(definition.name);
    m_name = definition.name;
    m_selectLines = definition.selectLines;
    m_writer.setKeyColumn(definition.keyColumn);
    m_writer.setInsertSql(definition.insertSql);
    m_writer.setModifySql(definition.modifySql);
    m_writer.setDeleteSql(definition.deleteSql);
    m_writer.setRefreshSql(definition.refreshSql);
}

RowSet::~RowSet()
{
    // Detaching from the master removes this set from the master's detail list, and clearing each
    // detail's back pointer keeps neither side pointing at a destroyed object.
    setMaster(nullptr, {});
    for (RowSet *detail : std::as_const(m_details))
        detail->m_master = nullptr;
}

// --- description -------------------------------------------------------------

void RowSet::setSelectLine(int index, const QString &line)
{
    if (index < 0 || index >= m_selectLines.size())
        throw std::out_of_range(describe(*this, "no such select line"));
    m_selectLines[index] = line;
}

void RowSet::setParameter(const QString &name, const QVariant &value)
{
    m_parameters.insert(parameterKey(name), value);
}

QVariant RowSet::parameter(const QString &name) const
{
    return m_parameters.value(parameterKey(name));
}

void RowSet::setMaster(RowSet *master, const QList<MasterLink> &links)
{
    // Leaving the old master first keeps a row set from being listed twice. Link parameters are
    // normalised like the keys of setParameter().
    if (m_master)
        m_master->m_details.removeAll(this);
    m_master = master;
    m_links = links;
    for (MasterLink &link : m_links)
        link.parameter = parameterKey(link.parameter);
    if (m_master)
        m_master->m_details.append(this);
}

void RowSet::setColumnCheck(const QString &column, RowSetHooks::ColumnCheck check)
{
    // Checks are keyed by the trimmed, upper-cased column name, and setValue() looks them up by
    // the upper-cased column name.
    m_checks.insert(column.trimmed().toUpper(), std::move(check));
}

void RowSet::addCalculatedColumn(const QString &name, Calculation calculation)
{
    // Calculated column i comes after all select columns and is computed by m_calculations[i], so
    // the two lists must grow together, and only before the first open.
    if (isOpen())
        throw std::logic_error(describe(*this, "calculated columns are added before the first open"));
    m_columns.addCalculated(name);
    m_calculations.append(std::move(calculation));
}

void RowSet::recalculate()
{
    // The caches are emptied and refilled lazily by rowValue() on the next read.
    for (const Row &row : m_rows)
        row.calculated.clear();
    emit calculatedChanged();
}

void RowSet::setWriteMode(WriteMode mode)
{
    if (mode == m_writeMode)
        return;
    // Switching modes is refused while cached changes or an edit are pending, so no change is ever
    // split across two modes.
    if (hasPendingUpdates() || m_state == State::Edit || m_state == State::Insert)
        throw std::logic_error(describe(*this, "the write mode changes only with nothing pending"));
    m_writeMode = mode;
}

void RowSet::setFetchChunk(int rows)
{
    // For example, 0 or -5 becomes a chunk of one row.
    m_fetchChunk = std::max(1, rows);
}

// --- opening -----------------------------------------------------------------

void RowSet::open()
{
    if (isOpen())
        return;
    execute();
    setState(State::Browse);
    setCurrent(m_rows.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_rows.empty();
}

void RowSet::close()
{
    if (!isOpen())
        return;
    // Closing discards an unposted edit. It never posts it.
    if (m_state != State::Browse)
        cancel();
    emit aboutToReset();
    m_cursor->close();
    m_rows.clear();
    m_current = -1;
    m_bof = m_eof = true;
    emit resetDone();
    setState(State::Inactive);
    emit currentRowChanged(-1);
}

bool RowSet::refresh()
{
    if (!isOpen()) {
        open();
        return true;
    }
    // A refused post leaves the rows and the edit as they are, and refresh() returns false.
    // Otherwise the rows are reopened, and the current row is found again by its key.
    if (checkBrowseMode() != Outcome::Done)
        return false;
    reopenAt(positionOf(m_current));
    return true;
}

// Runs the select with the current lines and parameters and reads the first
// chunk. The state is left to the caller.
void RowSet::execute()
{
    emit aboutToReset();
    m_rows.clear();
    m_current = -1;
    try {
        // The link values are snapshotted before binding, so masterMoved() can later compare
        // against the values this select actually used.
        m_openedLinkValues = linkValues();
        m_boundParameters.clear();
        // Each parameter the cursor asks for is recorded with its value, for openContext() and for
        // statement resolvers.
        m_cursor->open(selectSql(), [this](const QString &name) {
            const QVariant value = boundValue(name);
            m_boundParameters.insert(name, value);
            return value;
        });
        m_columns.setSelectColumns(m_cursor->columns());
        m_context = openContext();
        m_rows = fetchChunk();
    } catch (...) {
        m_rows.clear();
        emit resetDone();
        setState(State::Inactive);
        throw;
    }
    emit resetDone();
}

QVariant RowSet::boundValue(const QString &parameter) const
{
    // A link parameter takes precedence over a value set with setParameter() under the same name.
    for (int i = 0; i < m_links.size(); ++i) {
        if (m_links.at(i).parameter == parameter)
            return m_openedLinkValues.value(i);
    }
    return m_parameters.value(parameter);
}

// Identifies the rows an insert made in cached-updates mode belongs to: the
// same select run with the same parameters.
QString RowSet::openContext() const
{
    // Sorting makes the context independent of binding order. For example, ID bound to the int 5
    // adds "\n:ID=int:5" after the select text.
    QStringList names = m_boundParameters.keys();
    names.sort();
    QString context = selectSql();
    for (const QString &name : std::as_const(names)) {
        const QVariant value = m_boundParameters.value(name);
        context +=
            QStringLiteral("\n:%1=%2:%3").arg(name, QString::fromLatin1(value.typeName()), value.toString());
    }
    return context;
}

QVariantList RowSet::linkValues() const
{
    QVariantList values;
    for (const MasterLink &link : m_links) {
        // Without an open master that has a current row, every link value is null.
        const bool hasRow = m_master && m_master->isOpen() && m_master->currentRow() >= 0;
        values.append(hasRow ? m_master->value(link.masterColumn) : QVariant());
    }
    return values;
}

void RowSet::masterMoved()
{
    // Moving the master to a row with the same link values keeps the detail's rows and current
    // row.
    if (!isOpen() || linkValues() == m_openedLinkValues)
        return;
    // The rows being edited belong to the master row that was left.
    if (m_state != State::Browse)
        cancel();
    execute();
    setCurrent(m_rows.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_rows.empty();
}

// --- fetching ----------------------------------------------------------------

bool RowSet::allFetched() const
{
    return !isOpen() || m_cursor->atEnd();
}

// Reads the next chunk, showing held changes over the rows they concern and,
// at the end, the held inserts that belong to these rows.
std::vector<RowSet::Row> RowSet::fetchChunk()
{
    std::vector<Row> chunk;
    // Nothing is returned once the cursor is exhausted, so held inserts are appended only by the
    // call that reached the end.
    if (m_cursor->atEnd())
        return chunk;
    chunk.reserve(std::size_t(m_fetchChunk));
    const int key = keyIndex();
    m_cursor->fetch(m_fetchChunk, [&](QVariantList &&values) {
        Row row;
        // Overlaying needs a key column. A fetched row matching a held change shows the changed
        // values, and one matching a held delete is skipped.
        if (!m_pending.isEmpty() && key >= 0) {
            row.pendingId = m_pending.changeForKey(key, values.value(key));
            if (row.pendingId != 0) {
                const RowSetPendingChanges::Change &change = m_pending.change(row.pendingId);
                if (change.kind == RowSetPendingChanges::Kind::Delete)
                    return;
                values = change.values;
            }
        }
        row.values = std::move(values);
        chunk.push_back(std::move(row));
    });
    // The held inserts made under this same select and parameters follow the last fetched row.
    if (m_cursor->atEnd()) {
        for (int id : m_pending.insertsIn(m_context)) {
            Row row;
            row.values = m_pending.change(id).values;
            row.pendingId = id;
            chunk.push_back(std::move(row));
        }
    }
    return chunk;
}

int RowSet::fetchMore()
{
    if (allFetched())
        return 0;
    std::vector<Row> chunk = fetchChunk();
    if (chunk.empty())
        return 0;
    // The signal carries the first and last new indexes. For example, 10 rows plus a chunk of 5
    // gives 10 to 14.
    const int first = rowCount();
    emit aboutToInsertRows(first, first + int(chunk.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(chunk.begin()), std::make_move_iterator(chunk.end()));
    emit rowsInserted();
    return int(chunk.size());
}

void RowSet::fetchAll()
{
    while (!allFetched())
        fetchMore();
}

bool RowSet::ensureFetched(int row)
{
    // Chunks are read until the row exists or the cursor is exhausted. A negative row returns
    // false without fetching anything.
    while (row >= rowCount() && !allFetched())
        fetchMore();
    return row >= 0 && row < rowCount();
}

int RowSet::findRow(const std::function<bool(const Row &)> &matches)
{
    // A search that finds nothing has read every row of the select.
    for (int r = 0; ensureFetched(r); ++r) {
        if (matches(m_rows[std::size_t(r)]))
            return r;
    }
    return -1;
}

// --- columns and values ------------------------------------------------------

int RowSet::keyIndex() const
{
    const int index = m_columns.indexOf(m_writer.keyColumn());
    // Only a select column can be the key. A calculated one, or none, gives -1, which turns off
    // overlaying and key-based positioning.
    return index >= 0 && !m_columns.isCalculated(index) ? index : -1;
}

QVariant RowSet::value(const QString &column) const
{
    const int c = requireColumn(column);
    // The column name is checked even when there is no current row, which yields a null value.
    return m_current < 0 ? QVariant() : rowValue(m_current, c);
}

QVariant RowSet::valueAt(int row, const QString &column) const
{
    const int c = requireColumn(column);
    requireRow(row);
    return rowValue(row, c);
}

QVariant RowSet::valueAt(int row, int column) const
{
    if (column < 0 || column >= columnCount())
        throw std::out_of_range(describe(*this, "column index out of range"));
    requireRow(row);
    return rowValue(row, column);
}

QVariant RowSet::oldValue(const QString &column) const
{
    const int c = requireColumn(column);
    // In Edit the value comes from before the edit, and in Insert it is null. Calculated columns,
    // and every column in other states, give the current value.
    if (m_state == State::Edit && !m_columns.isCalculated(c))
        return m_original.value(c);
    if (m_state == State::Insert)
        return QVariant();
    return value(column);
}

QVariant RowSet::rowValue(int row, int column) const
{
    const Row &r = m_rows[std::size_t(row)];
    const int selectCount = m_columns.selectCount();
    // Select columns are read directly. A calculated value is computed on its first read and
    // cached per row, and the cache is sized to the calculation count whenever it differs, for
    // example after recalculate() emptied it.
    if (column < selectCount)
        return r.values.value(column);
    const std::size_t calculated = std::size_t(column - selectCount);
    if (r.calculated.size() != std::size_t(m_calculations.size()))
        r.calculated.assign(std::size_t(m_calculations.size()), std::nullopt);
    if (!r.calculated[calculated])
        r.calculated[calculated] = m_calculations.at(qsizetype(calculated))(*this, row);
    return *r.calculated[calculated];
}

void RowSet::invalidateCalculated(int row)
{
    if (row >= 0 && row < rowCount())
        m_rows[std::size_t(row)].calculated.clear();
}

void RowSet::requireOpen() const
{
    if (!isOpen())
        throw std::logic_error(describe(*this, "the row set is not open"));
}

void RowSet::requireEditing() const
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw std::logic_error(describe(*this, "the row set is not in edit or insert state"));
}

int RowSet::requireColumn(const QString &column) const
{
    const int c = m_columns.indexOf(column);
    if (c < 0)
        throw std::out_of_range(describe(*this, "no such column: ") + column.toStdString());
    return c;
}

void RowSet::requireRow(int row) const
{
    if (row < 0 || row >= rowCount())
        throw std::out_of_range(describe(*this, "row index out of range"));
}

// --- navigation --------------------------------------------------------------

// A move leaves the current row: what is being typed in it, or in the rows
// of its details, is posted first, as a grid does when the user goes to
// another line.
bool RowSet::prepareToMove()
{
    requireOpen();
    // A refused post stops the move. Details are asked recursively, so every open level below is
    // posted first.
    if (checkBrowseMode() != Outcome::Done)
        return false;
    for (RowSet *detail : std::as_const(m_details)) {
        if (detail->isOpen() && !detail->prepareToMove())
            return false;
    }
    return true;
}

void RowSet::setCurrent(int row)
{
    // Each detail is told of every move and reloads only when its link values changed.
    m_current = row;
    emit currentRowChanged(row);
    for (RowSet *detail : std::as_const(m_details))
        detail->masterMoved();
}

void RowSet::moveToClamped(int row)
{
    // An index past the end clamps to the last row, or -1 when there are none. BOF and EOF are
    // both set only when there are no rows.
    if (!ensureFetched(row))
        row = rowCount() - 1;
    setCurrent(row);
    m_bof = m_eof = m_rows.empty();
}

bool RowSet::first()
{
    if (!prepareToMove())
        return false;
    ensureFetched(0);
    setCurrent(m_rows.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_rows.empty();
    return true;
}

bool RowSet::next()
{
    if (!prepareToMove())
        return false;
    // At the last row the current row stays put and only EOF is set.
    if (ensureFetched(m_current + 1)) {
        setCurrent(m_current + 1);
        m_bof = m_eof = false;
    } else {
        m_eof = true;
    }
    return true;
}

bool RowSet::prior()
{
    if (!prepareToMove())
        return false;
    // At the first row the current row stays put and only BOF is set.
    if (m_current > 0) {
        setCurrent(m_current - 1);
        m_bof = m_eof = false;
    } else {
        m_bof = true;
    }
    return true;
}

bool RowSet::last()
{
    if (!prepareToMove())
        return false;
    fetchAll();
    // With no rows, the current row becomes -1 and BOF is true too.
    setCurrent(rowCount() - 1);
    m_eof = true;
    m_bof = m_rows.empty();
    return true;
}

bool RowSet::moveTo(int row)
{
    requireOpen();
    // Negative targets go to row 0, and targets past the end go to the last row.
    row = std::max(row, 0);
    // Posting the row being left may reopen the rows in another order: the
    // target is the row that is there now, wherever it ends up.
    const Position target = positionOf(ensureFetched(row) ? row : rowCount() - 1);
    if (!prepareToMove())
        return false;
    moveToClamped(indexOf(target));
    return true;
}

bool RowSet::locate(const QString &column, const QVariant &value, LocateOptions options)
{
    const int c = requireColumn(column);
    if (!prepareToMove())
        return false;
    // Any option switches to text comparison. Without options the value is first converted to the
    // column's type, and a value that cannot be converted finds nothing.
    const bool textual = options != LocateOptions();
    const Qt::CaseSensitivity sensitivity =
        options.testFlag(CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString wantedText = value.toString();
    QVariant wanted = value;
    if (!textual && !m_columns.isCalculated(c)) {
        QString ignored;
        const std::optional<QVariant> converted =
            RowSetValueConversion::toColumnType(m_columns.info(c), value, ignored);
        if (!converted)
            return false;
        wanted = *converted;
    }
    for (int r = 0; ensureFetched(r); ++r) {
        const QVariant candidate = rowValue(r, c);
        bool matches;
        // Typed comparison matches null only to null. Text comparison never matches a null, and
        // PartialKey matches a prefix, so "ab" finds "Abc" with CaseInsensitive.
        if (!textual)
            matches = candidate.isNull() ? wanted.isNull() : candidate == wanted;
        else if (options.testFlag(PartialKey))
            matches = !candidate.isNull() && candidate.toString().startsWith(wantedText, sensitivity);
        else
            matches = !candidate.isNull() && candidate.toString().compare(wantedText, sensitivity) == 0;
        if (matches) {
            // On a miss the current row stays where it was.
            setCurrent(r);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

RowSet::Position RowSet::positionOf(int row) const
{
    Position position;
    position.index = row;
    if (row >= 0 && row < rowCount()) {
        const int key = keyIndex();
        // pendingId identifies rows that have no key yet, such as held inserts.
        if (key >= 0)
            position.key = m_rows[std::size_t(row)].values.value(key);
        position.pendingId = m_rows[std::size_t(row)].pendingId;
    }
    return position;
}

int RowSet::indexOf(const Position &position)
{
    const int key = keyIndex();
    const auto holdsKey = [&](int row) {
        // The same index still holding the key is accepted first; otherwise the rows are searched
        // by key, then by pendingId, and finally the old index is used. For example, index 4 with
        // key 17 stays 4 if row 4 still holds 17.
        return row >= 0 && row < rowCount() && m_rows[std::size_t(row)].values.value(key) == position.key;
    };
    int found = -1;
    if (key >= 0 && !position.key.isNull())
        found = holdsKey(position.index)
                    ? position.index
                    : findRow([&](const Row &row) { return row.values.value(key) == position.key; });
    if (found < 0 && position.pendingId != 0)
        found = findRow([&](const Row &row) { return row.pendingId == position.pendingId; });
    return found >= 0 ? found : std::max(position.index, 0);
}

void RowSet::reopenAt(const Position &position)
{
    // execute() leaves the state alone, so Browse is set here before moving.
    execute();
    setState(State::Browse);
    moveToClamped(indexOf(position));
}

// --- editing -----------------------------------------------------------------

void RowSet::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void RowSet::notify(const RowSetVerdict &verdict)
{
    // An empty message shows nothing. A refusal is shown as a warning, and any other verdict as
    // information.
    if (!verdict.message().isEmpty())
        m_interaction.showMessage(verdict.message(), verdict.isRefusal()
                                                         ? UserInteraction::MessageKind::Warning
                                                         : UserInteraction::MessageKind::Information);
}

// The rule's message is the only thing the user sees: the caller stops
// without a message of its own.
RowSet::Outcome RowSet::refuse(const RowSetVerdict &verdict)
{
    notify(verdict);
    // The verdict decides whether the edit in progress ends as well.
    if (verdict.cancelsEdit())
        cancel();
    return Outcome::Aborted;
}

RowSet::Outcome RowSet::edit()
{
    requireOpen();
    // Calling edit() while already editing or inserting is accepted without running the hooks
    // again.
    if (m_state != State::Browse)
        return Outcome::Done;
    if (m_current < 0)
        throw std::logic_error(describe(*this, "there is no row to edit"));
    if (!m_writer.canModify())
        throw std::logic_error(describe(*this, "the row set has no modify statement"));
    if (m_hooks.beforeEdit) {
        const RowSetVerdict verdict = m_hooks.beforeEdit(*this);
        if (verdict.isRefusal())
            return refuse(verdict);
        notify(verdict);
    }
    // The snapshot is taken before onEdit runs, so values the hook stamps count as changes against
    // it. The result is Aborted if the hook ended the edit.
    m_original = m_rows[std::size_t(m_current)].values;
    setState(State::Edit);
    if (m_hooks.onEdit)
        m_hooks.onEdit(*this);
    // Stamps alone do not make the row worth writing.
    m_modified = false;
    return m_state == State::Edit ? Outcome::Done : Outcome::Aborted;
}

RowSet::Outcome RowSet::insert()
{
    return beginNewRow(false);
}

RowSet::Outcome RowSet::append()
{
    return beginNewRow(true);
}

RowSet::Outcome RowSet::beginNewRow(bool atEnd)
{
    requireOpen();
    if (!m_writer.canInsert())
        throw std::logic_error(describe(*this, "the row set has no insert statement"));
    if (!prepareToMove())
        return Outcome::Aborted;
    if (m_hooks.beforeInsert) {
        const RowSetVerdict verdict = m_hooks.beforeInsert(*this);
        if (verdict.isRefusal())
            return refuse(verdict);
        notify(verdict);
    }
    // append() reads every row so the new one lands after all of them. insert() puts it at the
    // current index, or at 0, pushing the current row down.
    if (atEnd)
        fetchAll();
    const int position = atEnd ? rowCount() : std::max(m_current, 0);
    Row row;
    for (int c = 0; c < m_columns.selectCount(); ++c)
        row.values.append(QVariant());
    emit aboutToInsertRows(position, position);
    m_rows.insert(m_rows.begin() + position, std::move(row));
    emit rowsInserted();
    m_original.clear();
    // After cancel() removes the new row, the previous current row is back at this index. For
    // insert() that is the insert position, and for append() it is the old current index.
    m_rowBeforeInsert = atEnd ? m_current : position;
    setState(State::Insert);
    setCurrent(position);
    m_bof = m_eof = false;
    if (m_hooks.onNewRecord)
        m_hooks.onNewRecord(*this);
    // Defaults alone do not make the row worth writing.
    m_modified = false;
    return m_state == State::Insert ? Outcome::Done : Outcome::Aborted;
}

RowSet::Outcome RowSet::setValue(const QString &column, const QVariant &value)
{
    requireEditing();
    const int c = requireColumn(column);
    if (m_columns.isCalculated(c))
        throw std::logic_error(describe(*this, "a calculated column cannot be set: ") + column.toStdString());
    const ColumnInfo &info = m_columns.info(c);
    QString message;
    std::optional<QVariant> converted = RowSetValueConversion::toColumnType(info, value, message);
    if (!converted)
        return refuse(RowSetVerdict::refuse(message));
    const auto check = m_checks.constFind(info.name.toUpper());
    if (check != m_checks.constEnd() && *check) {
        // The check may replace the value through its reference. The result is converted again,
        // and a replacement that cannot be converted is stored as the check gave it.
        QVariant checked = *converted;
        const RowSetVerdict verdict = (*check)(*this, info.name, checked);
        if (verdict.isRefusal())
            return refuse(verdict);
        notify(verdict);
        // The check may have ended the edit through the row set itself.
        if (m_state != State::Edit && m_state != State::Insert)
            return Outcome::Aborted;
        converted = RowSetValueConversion::toColumnType(info, checked, message);
        if (!converted)
            converted = checked;
    }
    // Setting a value clears the row's calculated cache and marks the row worth posting.
    m_rows[std::size_t(m_current)].values[c] = *converted;
    invalidateCalculated(m_current);
    m_modified = true;
    emit rowChanged(m_current);
    return Outcome::Done;
}

RowSet::Outcome RowSet::post()
{
    requireOpen();
    // Nothing to post: an earlier refusal already ended the edit.
    if (m_state == State::Browse)
        return Outcome::Aborted;
    if (m_hooks.beforePost) {
        const RowSetVerdict verdict = m_hooks.beforePost(*this);
        if (verdict.isRefusal())
            return refuse(verdict);
        notify(verdict);
    }
    switch (m_writeMode) {
    case WriteMode::CachedUpdates: {
        Row &row = m_rows[std::size_t(m_current)];
        // Nothing reaches the database here. The change is merged into any earlier held change of
        // this row through pendingId and tagged with the open context.
        row.pendingId = m_pending.recordPost(row.pendingId, m_original, row.values, m_context);
        finishEdit();
        break;
    }
    case WriteMode::HoldInTransaction: {
        // Rows still to come from the open cursor could include the one
        // about to be inserted; read them all first so it is not listed twice.
        if (m_state == State::Insert)
            fetchAll();
        RowSetWriter::Values returned;
        // Values returned by the insert, such as a generated key, go into the row, which is then
        // reread when the writer yields fresh values.
        m_writer.atomically([&] { writeCurrentRow(returned); });
        Row &written = m_rows[std::size_t(m_current)];
        copyReturned(written, returned);
        if (const std::optional<RowSetWriter::Values> reread =
                m_writer.reread(resolverFor(written.values, {})))
            copyReturned(written, *reread);
        finishEdit();
        break;
    }
    case WriteMode::CommitAtOnce: {
        RowSetWriter::Values returned;
        m_writer.atomically([&] { writeCurrentRow(returned); });
        // The commit comes before the reopen, and the returned key lets reopenAt() find the posted
        // row. afterPost runs after the reopen.
        commit();
        copyReturned(m_rows[std::size_t(m_current)], returned);
        const Position position = positionOf(m_current);
        m_original.clear();
        m_modified = false;
        setState(State::Browse);
        reopenAt(position);
        break;
    }
    }
    if (m_hooks.afterPost)
        m_hooks.afterPost(*this);
    return Outcome::Done;
}

void RowSet::writeCurrentRow(RowSetWriter::Values &returned)
{
    const Row &row = m_rows[std::size_t(m_current)];
    // An insert resolves only the new values. A modify also gets the pre-edit values for OLD_
    // parameters.
    if (m_state == State::Insert)
        returned = m_writer.insert(resolverFor(row.values, {}));
    else
        m_writer.modify(resolverFor(row.values, m_original));
}

// Makes the write permanent. Should the commit itself fail, the work of the
// transaction is undone rather than left half-done for a later commit.
void RowSet::commit()
{
    try {
        m_transaction.commitRetaining();
    } catch (...) {
        try {
            // A failing rollback is ignored so the commit's own exception is the one that
            // propagates.
            m_transaction.rollbackRetaining();
        } catch (...) {
        }
        throw;
    }
}

void RowSet::copyReturned(Row &row, const RowSetWriter::Values &returned)
{
    // Returned names that are not select columns are ignored.
    for (const auto &[name, value] : returned) {
        const int c = m_columns.indexOf(name);
        if (c >= 0 && !m_columns.isCalculated(c))
            row.values[c] = value;
    }
    row.calculated.clear();
}

// The row keeps its place and shows what was posted.
void RowSet::finishEdit()
{
    m_original.clear();
    m_modified = false;
    invalidateCalculated(m_current);
    setState(State::Browse);
    emit rowChanged(m_current);
}

void RowSet::cancel()
{
    // Cancelling an insert removes the new row, and cancelling an edit restores the snapshot. In
    // Browse nothing happens.
    if (m_state == State::Insert) {
        const int row = m_current;
        m_original.clear();
        m_modified = false;
        setState(State::Browse);
        removeRow(row);
        // Back to the row that was current before the new one came.
        moveToClamped(std::max(m_rowBeforeInsert, 0));
    } else if (m_state == State::Edit) {
        m_rows[std::size_t(m_current)].values = m_original;
        m_original.clear();
        m_modified = false;
        invalidateCalculated(m_current);
        setState(State::Browse);
        emit rowChanged(m_current);
    }
}

RowSet::Outcome RowSet::checkBrowseMode()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return Outcome::Done;
    // Only a row that setValue() changed is posted. A row touched only by hooks, such as an insert
    // holding just its defaults, is discarded.
    if (m_modified)
        return post();
    cancel();
    return Outcome::Done;
}

void RowSet::removeRow(int row)
{
    emit aboutToRemoveRows(row, row);
    m_rows.erase(m_rows.begin() + row);
    emit rowsRemoved();
}

RowSet::Outcome RowSet::deleteRow()
{
    requireOpen();
    // Deleting an unposted new row only cancels it.
    if (m_state == State::Insert) {
        cancel();
        return Outcome::Done;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_current < 0)
        throw std::logic_error(describe(*this, "there is no row to delete"));
    if (!m_writer.canDelete())
        throw std::logic_error(describe(*this, "the row set has no delete statement"));
    if (m_hooks.beforeDelete) {
        const RowSetVerdict verdict = m_hooks.beforeDelete(*this);
        if (verdict.isRefusal())
            return refuse(verdict);
        notify(verdict);
    }
    const int row = m_current;
    const Row &doomed = m_rows[std::size_t(row)];
    // In CachedUpdates the delete is only recorded with the row's values, and the row leaves the
    // view below.
    if (m_writeMode == WriteMode::CachedUpdates) {
        m_pending.recordDelete(doomed.pendingId, doomed.values);
    } else {
        // The deleting hook runs inside the same atomic write, before the delete statement.
        m_writer.atomically([&] {
            if (m_hooks.deleting)
                m_hooks.deleting(*this, doomed.values);
            m_writer.remove(resolverFor(doomed.values, doomed.values));
        });
        // The set reopens at the same index, so the following row takes the deleted row's place.
        if (m_writeMode == WriteMode::CommitAtOnce) {
            commit();
            Position position;
            position.index = row;
            reopenAt(position);
            if (m_hooks.afterDelete)
                m_hooks.afterDelete(*this);
            return Outcome::Done;
        }
    }
    removeRow(row);
    // For example, deleting index 4 of 5 rows clamps the current row to index 3.
    moveToClamped(row);
    if (m_hooks.afterDelete)
        m_hooks.afterDelete(*this);
    return Outcome::Done;
}

// Statement parameters named after a column take the row's value, `OLD_`
// and a column the value before the edit, any other name the select's own
// parameter of that name.
RowSetWriter::Resolver RowSet::resolverFor(const QVariantList &values, const QVariantList &original) const
{
    // The lambda holds references to values and original, so they must outlive every call to the
    // resolver. Lookup order is column, OLD_ plus column, bound parameter, set parameter; any
    // other name throws.
    return [this, &values, &original](const QString &name) -> QVariant {
        int c = m_columns.indexOf(name);
        if (c >= 0 && !m_columns.isCalculated(c))
            return values.value(c);
        if (name.startsWith(oldPrefix)) {
            c = m_columns.indexOf(name.mid(oldPrefix.size()));
            if (c >= 0 && !m_columns.isCalculated(c))
                return original.value(c);
        }
        if (m_boundParameters.contains(name))
            return m_boundParameters.value(name);
        if (m_parameters.contains(name))
            return m_parameters.value(name);
        throw std::logic_error(describe(*this, "no value for statement parameter ") + name.toStdString());
    };
}

// --- cached updates ----------------------------------------------------------

RowSet::Outcome RowSet::applyUpdates()
{
    // An edit in progress is posted first, and if that is refused nothing is written.
    if (checkBrowseMode() != Outcome::Done)
        return Outcome::Aborted;
    if (m_pending.isEmpty())
        return Outcome::Done;
    Position position = positionOf(m_current);
    const int key = keyIndex();
    QVariant currentKey;
    // Every held change is written in one atomic block, in recorded order, and deletes use the
    // values captured when the delete was recorded.
    m_writer.atomically([&] {
        for (const RowSetPendingChanges::Change &change : m_pending.changes()) {
            switch (change.kind) {
            case RowSetPendingChanges::Kind::Insert: {
                const RowSetWriter::Values returned = m_writer.insert(resolverFor(change.values, {}));
                // The key returned for the current row's held insert is kept so the reopen can
                // find that row.
                if (change.id == position.pendingId && key >= 0) {
                    for (const auto &[name, value] : returned) {
                        if (m_columns.indexOf(name) == key)
                            currentKey = value;
                    }
                }
                break;
            }
            case RowSetPendingChanges::Kind::Update:
                m_writer.modify(resolverFor(change.values, change.original));
                break;
            case RowSetPendingChanges::Kind::Delete:
                if (m_hooks.deleting)
                    m_hooks.deleting(*this, change.original);
                m_writer.remove(resolverFor(change.original, change.original));
                break;
            }
        }
    });
    // Held changes are dropped only after the commit succeeds. A failing write or commit leaves
    // them held.
    commit();
    m_pending.clear();
    // The current row was a held insert, so from now on it is found by its new key.
    if (position.pendingId != 0) {
        position.key = currentKey;
        position.pendingId = 0;
    }
    if (isOpen())
        reopenAt(position);
    return Outcome::Done;
}

void RowSet::cancelUpdates()
{
    // The edit and every held change are discarded, and the reopen shows the rows as the database
    // holds them.
    if (m_state != State::Browse && isOpen())
        cancel();
    m_pending.clear();
    if (isOpen())
        reopenAt(positionOf(m_current));
}
