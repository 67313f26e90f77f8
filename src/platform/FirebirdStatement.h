#pragma once

#include "ColumnInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
} // namespace Firebird

class FirebirdConnection;
class FirebirdTransaction;

// One SQL statement, prepared on the connection of a transaction and run in
// that transaction.
//
// Parameters are written `:NAME` (letters, digits, _ and $; matched without
// regard to case). The same name may appear several times and gets the same
// value everywhere. A colon inside a string literal, a quoted identifier or a
// comment is left alone. Plain `?` markers are not supported. Statements that
// define PSQL code (CREATE/ALTER PROCEDURE, TRIGGER, FUNCTION, PACKAGE and
// EXECUTE BLOCK) take no parameters: their `:variables` are their own.
//
// Values (both ways):
//   NULL                      QVariant() (an invalid or null QVariant binds NULL)
//   CHAR, VARCHAR             QString (CHAR values without their trailing
//                             blanks); character set OCTETS gives QByteArray;
//                             character set NONE is decoded as UTF-8 when the
//                             bytes are valid UTF-8, else byte by byte (Latin-1)
//   SMALLINT, INTEGER         int
//   BIGINT                    qlonglong
//   NUMERIC/DECIMAL(p,s>0)    double (bind a QString such as "12.3456" for an
//                             exact value of more than 15 digits)
//   FLOAT, DOUBLE PRECISION   double
//   DATE                      QDate (dialect 1 DATE is a timestamp: QDateTime)
//   TIME                      QTime (to the millisecond)
//   TIMESTAMP                 QDateTime with time spec Qt::UTC holding the
//                             stored wall-clock digits: Firebird keeps no time
//                             zone, and a local-time QDateTime could shift a
//                             value that falls into a daylight-saving gap. When
//                             binding, date() and time() are taken as given.
//   BOOLEAN                   bool
//   BLOB SUB_TYPE TEXT        QString
//   other BLOBs               QByteArray
// Any bound value is converted by the server to the parameter's type when
// the kinds differ (a QString to a DATE, an int to a VARCHAR, ...).
//
// Blobs are streamed in segments; one larger than blobLimit() raises
// FirebirdError, reading or writing.
//
// Result rows are fetched one at a time from the server: next() moves to the
// following row and value() decodes a column of the current row on demand,
// so memory does not grow with the number of rows.
class FirebirdStatement
{
  public:
    static constexpr qint64 defaultBlobLimit = 64 * 1024 * 1024;

    explicit FirebirdStatement(FirebirdTransaction &transaction);
    FirebirdStatement(FirebirdTransaction &transaction, const QString &sql);
    ~FirebirdStatement();
    FirebirdStatement(const FirebirdStatement &) = delete;
    FirebirdStatement &operator=(const FirebirdStatement &) = delete;

    // Prepares the statement; parameters are cleared (all NULL). Throws
    // FirebirdError with the server's text when it rejects the statement.
    void prepare(const QString &sql);
    bool isPrepared() const;
    QString sql() const { return m_sql; }
    // The text sent to the server (every :NAME replaced by ?).
    QString preparedSql() const { return m_preparedSql; }

    // Distinct parameter names, upper case, in order of first appearance.
    QStringList parameterNames() const { return m_parameterNames; }
    bool hasParameter(const QString &name) const;
    // Name with or without the leading colon. Throws for an unknown name.
    void setParameter(const QString &name, const QVariant &value);
    QVariant parameter(const QString &name) const;
    // By position in parameterNames(), for callers that bind many rows of
    // values in a loop. Throws for an index out of range.
    void setParameterAt(int index, const QVariant &value);
    void clearParameters();

    // Runs the statement (starting the transaction when needed). For a
    // select the cursor is opened and positioned before the first row; for
    // EXECUTE PROCEDURE and INSERT ... RETURNING the single output row is
    // available through next() as well. A cursor still open is closed first.
    void execute();
    // Moves to the next row; false at the end (the cursor is then closed).
    bool next();
    // True while a select cursor is open.
    bool isActive() const;
    // Closes the cursor; no-op when none is open.
    void close();

    // Rows inserted, updated or deleted by the last execute().
    qint64 rowsAffected() const { return m_rowsAffected; }
    // What the server says the prepared statement is (its statement type):
    // the one judge of what a text really does, whatever words it starts with.
    enum class Kind {
        None, // not prepared
        Select,
        SelectForUpdate, // SELECT ... FOR UPDATE / WITH LOCK
        Insert,
        Update,
        Delete,
        Ddl,
        ExecuteProcedure,
        Other, // SET GENERATOR, transaction control, savepoints, ...
    };
    Kind kind() const;
    // True for SELECT (and SELECT ... FOR UPDATE).
    bool isSelect() const;
    // True for DDL statements (CREATE, ALTER, DROP, ...).
    bool isDdl() const;

    // Result columns, in select order. Empty before prepare().
    const QList<ColumnInfo> &columns() const;
    int columnCount() const;
    // Index of the first column with this name (compared after trimming,
    // without regard to case), -1 when none.
    int columnIndex(const QString &name) const;

    // The value of a column of the current row. Throws when no row is current.
    QVariant value(int column) const;
    QVariant value(const QString &name) const;
    bool isNull(int column) const;

    // For loops that move many rows without a QVariant per value.
    //
    // The bytes of a column of the current row as the server sent them (its
    // columns() entry gives the type, scale, length and character set; a
    // VARCHAR starts with its 2-byte length), nullptr when it is NULL.
    // Throws when no row is current.
    const unsigned char *columnData(int column) const;

    // One parameter as the server declared it: a message for
    // executeMessage() holds its value in this type at offset, and its NULL
    // flag (a short, -1 for NULL, 0 otherwise) at nullOffset.
    struct InputSlot
    {
        int sqlType = 0; // SQL_* without the null bit
        int subType = 0;
        int scale = 0;
        unsigned length = 0; // bytes (a VARCHAR's text, without its 2-byte length)
        int charSet = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
    };
    // One slot per ? of preparedSql(), in order; empty before prepare().
    std::vector<InputSlot> inputSlots() const;
    unsigned inputMessageLength() const;
    // The positions in inputSlots() that take the named parameter.
    QList<int> slotsOf(const QString &name) const;
    // Runs the prepared statement (not a select) with a message laid out as
    // inputSlots() say, without any conversion on this side. rowsAffected()
    // is not asked of the server: callers of a loop count their own rows.
    void executeMessage(const unsigned char *message);

    qint64 blobLimit() const { return m_blobLimit; }
    void setBlobLimit(qint64 bytes) { m_blobLimit = bytes; }

    FirebirdTransaction *transaction() const { return m_transaction; }

    // Statements executed by this process so far, over every connection: how
    // benchmarks tell the number of round trips an operation costs.
    static quint64 executionCount();

  private:
    friend class FirebirdTransaction;
    struct Prepared;
    struct Input;

    void prepareText(const QString &sql, bool keepValues);
    Input buildInput(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction) const;
    void describeDeclaredInput() const;
    void findRequiredColumns() const;
    void releaseHandles() noexcept;
    void closeCursor() noexcept;
    void transactionDestroyed() noexcept;
    FirebirdConnection &liveConnection() const;
    void checkRow(int column) const;

    FirebirdTransaction *m_transaction;
    QString m_sql;
    QString m_preparedSql;
    QStringList m_parameterNames;
    QList<int> m_parameterSlots; // for each ? in order: index into m_parameterNames
    QVariantList m_parameterValues;
    std::unique_ptr<Prepared> m_prepared;
    qint64 m_rowsAffected = 0;
    qint64 m_blobLimit = defaultBlobLimit;
    bool m_onRow = false;
};
