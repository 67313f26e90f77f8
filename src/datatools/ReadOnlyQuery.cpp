/*
 * Runs an unvetted statement behind several checks. It is prepared in a read-only transaction and
 * refused unless the server reports a parameterless SELECT, then refused again if its code words
 * name GEN_ID, NEXT VALUE FOR or a catalogued procedure or function. Only after that does a
 * Watchdog thread start, cancelling the connection's operation on time-out or cancel while rows
 * are fetched up to the limit; errors it caused are reworded, and the transaction is rolled back.
 */
#include "datatools/ReadOnlyQuery.h"

#include "datatools/SqlCodeWords.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Cancels the connection's running statement when time is up or the user
// asks; ends with the query.
class Watchdog
{
  public:
    // The thread polls every 50 ms for the flag or the deadline, measured from construction, and
    // wakes early when the destructor signals.
    Watchdog(FirebirdConnection &connection, int timeoutMs, const std::atomic<bool> *cancel)
        : m_thread([this, &connection, timeoutMs, cancel] {
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
              std::unique_lock lock(m_mutex);
              while (!m_finished) {
                  const bool cancelled = cancel && cancel->load();
                  if (cancelled || std::chrono::steady_clock::now() >= deadline) {
                      // Exactly one flag is set, so the catch below can tell a time-out from a
                      // user cancel; a cancel wins when both hold.
                      m_fired = !cancelled;
                      m_cancelled = cancelled;
                      connection.cancelOperation();
                      return;
                  }
                  m_wake.wait_for(lock, std::chrono::milliseconds(50));
              }
          })
    {
    }
    // m_finished is set under the lock so the loop sees it, then the thread is joined, so it
    // cannot touch the connection after the query scope ends.
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    bool timedOut()
    {
        std::lock_guard lock(m_mutex);
        return m_fired;
    }
    bool cancelled()
    {
        std::lock_guard lock(m_mutex);
        return m_cancelled;
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_finished = false;
    bool m_fired = false;
    bool m_cancelled = false;
    std::thread m_thread;
};

// Generators move even in a read-only transaction, and stored procedures and
// functions may move them inside: a statement that names any of them is not
// run. The names come from the catalogue of the statement's own database.
QString movesGenerators(FirebirdTransaction &transaction, const QString &sql)
{
    const QList<SqlCodeWords::Word> words = SqlCodeWords::words(sql);
    QStringList routines;
    {
        FirebirdStatement catalogue(transaction,
                                    QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES UNION "
                                                   "SELECT RDB$FUNCTION_NAME FROM RDB$FUNCTIONS "
                                                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        catalogue.execute();
        while (catalogue.next())
            routines.append(catalogue.value(0).toString().trimmed());
    }
    // Each word is checked at any depth, so a column or alias spelled like a routine name also
    // refuses the statement; GEN_ID and NEXT count only when unquoted.
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString name = words.at(i).catalogueName();
        if (!words.at(i).quoted && name == QLatin1String("GEN_ID"))
            return QStringLiteral("GEN_ID");
        // The three words must follow one another, as in SELECT NEXT VALUE FOR S FROM
        // RDB$DATABASE; the i + 2 bound keeps a trailing NEXT from reading past the list.
        if (!words.at(i).quoted && name == QLatin1String("NEXT") && i + 2 < words.size() &&
            words.at(i + 1).catalogueName() == QLatin1String("VALUE") &&
            words.at(i + 2).catalogueName() == QLatin1String("FOR"))
            return QStringLiteral("NEXT VALUE FOR");
        if (routines.contains(name))
            return name;
    }
    return QString();
}

} // namespace

QueryResult ReadOnlyQuery::run(FirebirdConnection &connection, const QString &statement, const Limits &limits,
                               const std::atomic<bool> *cancel)
{
    const QString text = statement.trimmed();
    if (text.isEmpty())
        throw Refused(QStringLiteral("Nenhum comando SQL foi gerado."));

    FirebirdTransaction transaction(connection, FirebirdTransaction::Access::ReadOnly);
    FirebirdStatement query(transaction);
    query.prepare(text);
    // Preparing lets the server classify the text; a statement with parameters is refused because
    // nothing is bound here.
    if (query.kind() != FirebirdStatement::Kind::Select || !query.parameterNames().isEmpty())
        throw Refused(QStringLiteral("O comando não é uma consulta (SELECT) e não foi executado:\n") + text);
    const QString routine = movesGenerators(transaction, text);
    if (!routine.isEmpty())
        throw Refused(QStringLiteral("O comando usa %1, que pode alterar dados, e não foi executado:\n").arg(routine) +
                      text);

    QueryResult result;
    result.statement = text;
    for (const ColumnInfo &column : query.columns())
        result.columns.append(column.name.trimmed());
    {
        // The Watchdog starts only after the checks, so the time limit covers execution and
        // fetching, not preparation.
        Watchdog watchdog(connection, limits.timeoutMs, cancel);
        try {
            query.execute();
            while (query.next()) {
                // The limit is tested when one more row exists. With rowLimit 1000, exactly 1000
                // rows leave truncated false, while a 1001st row sets it and stops the reading.
                if (result.rows.size() >= limits.rowLimit) {
                    result.truncated = true;
                    break;
                }
                QVariantList row;
                row.reserve(query.columnCount());
                for (int c = 0; c < query.columnCount(); ++c)
                    row.append(query.value(c));
                result.rows.append(row);
            }
            query.close();
        } catch (const FirebirdError &) {
            // A time-out or cancel reaches here as the server's error for the cancelled operation
            // and is reworded; timeoutMs 30000 gives "30 s". Other errors are rethrown unchanged.
            if (watchdog.timedOut())
                throw FirebirdError(QStringLiteral("A consulta passou de %1 s e foi interrompida.")
                                        .arg(limits.timeoutMs / 1000.0));
            if (watchdog.cancelled())
                throw FirebirdError(QStringLiteral("Consulta cancelada."));
            throw;
        }
    }
    // Runs after the Watchdog's scope has joined its thread; the rows are already held in memory.
    transaction.rollback();
    return result;
}
