#pragma once

#include "design/transfer/TransferMapping.h"

#include <QString>
#include <QStringList>

#include <functional>

class FirebirdConnection;

// Copies the rows of a source table (or query) into a destination table of
// another database, column by column as the mapping grids say ("Inserir
// dados para o Destino"), or updates the destination rows that share the
// key ("Atualizar o Destino").
//
// The destination is written in batches, one transaction each. A row the
// destination refuses rolls its batch back, is logged with the table, the
// source row number and the reason, and the batch is written again without
// it: a failure never leaves part of a batch behind, and the good rows go
// on. Values that would lose data on the way (text longer than the column,
// numbers out of range or past the column's scale) are refused before
// writing and logged per row, never cut. At the end the destination's row
// count is checked against what was written.
//
// With the generated insert, each row goes from the source cursor's buffer
// into the insert's own message by a plan made once (TransferMessagePlan):
// one prepared statement, one message per row, no per-value conversion on
// the server. Columns that plan cannot carry (blobs, booleans, CHAR
// destinations...) make the whole transfer bind values instead.
class TableTransfer
{
  public:
    enum class Mode { Insert, Update };

    struct Options
    {
        Mode mode = Mode::Insert;
        QString sourceSelect;      // empty: SELECT * FROM sourceTable
        QString sourceTable;       // Arquivo
        QString destinationTable;  // Arquivof
        QString key;               // w_Chave (destination key column)
        QString generator;         // w_Generator; empty: none
        bool useGenerator = false; // "Usar Generator": keys drawn from the generator
        QString trigger;           // w_Trigger; empty: INS_ + destination table
        QString insertStatement;   // the statement to use (Memo2 or "Ajustar Script"); empty: generated
        int batchSize = 5000;
    };

    struct Result
    {
        qint64 read = 0;     // source rows read
        qint64 written = 0;  // destination rows inserted or updated
        qint64 refused = 0;  // rows left out (logged)
        qint64 notFound = 0; // update mode: source rows with no destination row
        qint64 countBefore = 0;
        qint64 countAfter = 0;
        bool countChecked = false; // the destination holds exactly what was written
        bool cancelled = false;
        QStringList log;
    };

    // Rows read so far; false stops the transfer (the running batch is rolled back).
    using Progress = std::function<bool(qint64 rowsRead)>;

    TableTransfer(FirebirdConnection &source, FirebirdConnection &destination)
        : m_source(source), m_destination(destination)
    {
    }

    // The statement generated for the destination: "INSERT INTO T (A, B)
    // VALUES (:A, :B)" over the given destination columns (empty entries
    // left out; a name that is no plain identifier gets the parameter :C
    // and its position from 1).
    static QString insertStatementFor(const QString &table, const QStringList &destinationColumns);
    static QString parameterFor(const QString &column, int gridRow);

    // Throws FirebirdError for what stops the whole transfer (a source or
    // destination that cannot be read, a trigger that cannot be switched).
    Result run(TransferMapping mapping, const Options &options, const Progress &progress = {});

  private:
    FirebirdConnection &m_source;
    FirebirdConnection &m_destination;
};
