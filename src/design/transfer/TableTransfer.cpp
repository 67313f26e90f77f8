/*
 * Copies the rows of a source query into a destination Firebird table following the source and
 * destination grids, inserting them or updating by a key. run describes both sides, builds a copy
 * plan of assignments, constant defaults, stamp columns and the key row, prepares one writing
 * statement, then streams source rows into batches, each written in its own transaction. Rows the
 * destination refuses are left out one at a time and the rest written again, so a refused row is
 * logged by its source number and never leaves half a batch behind. Rows go as message buffers
 * from a TransferMessagePlan, or as values bound per row, where the generated insert may send many
 * rows per statement. Row counts before and after are compared with what was written, and when the
 * keys come from the source the insert trigger is off during the copy and the generator is moved
 * to the highest key at the end.
 */
#include "design/transfer/TableTransfer.h"

#include "design/CatalogueName.h"
#include "design/transfer/TransferMessagePlan.h"
#include "design/transfer/TransferValue.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"

#include <QDateTime>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <ibase.h>

#include <map>
#include <memory>

#include <optional>

namespace {

// One destination column fed from a source column.
struct Assignment
{
    // destination indexes mapping.destination, not the table's columns; source indexes the source
    // result's columns.
    int destination = -1; // grid row
    int source = -1;      // source result column
    int sourceType = 0;
    QString sourceName;
    QString padrao;
    QString casas;
};

struct PendingRow
{
    // Counted from 1 over every row read, refused or not, so the log names the row as it sits in
    // the source.
    qint64 number = 0; // source row, from 1
    // One slot per destination grid row; slots whose row has no binding are never sent.
    QVariantList values; // per destination grid row; invalid = NULL
};

bool isStamp(const QString &column)
{
    // Upper-cased, so the grid may name a stamp column in any case.
    return TransferMapping::stampColumns.contains(column.toUpper());
}

QVariant stampValue(const QString &column)
{
    // USER1 gives 1, DATAUSER1 the current time, VERSAO1 a fixed text, and any other stamp column
    // one further fixed text.
    const QString name = column.toUpper();
    if (name == QLatin1String("USER1"))
        return 1;
    if (name == QLatin1String("DATAUSER1")) {
        QDateTime now = QDateTime::currentDateTime();
        // The local clock reading is kept as it is and only labelled UTC.
        return QDateTime(now.date(), now.time(), Qt::UTC);
    }
    if (name == QLatin1String("VERSAO1"))
        return QStringLiteral("Importado...");
    return QStringLiteral("127.0.0.1");
}

// The column's own type, for the CASTs of a many-row insert.
QString castType(const ColumnInfo &column)
{
    // Firebird keeps scale as a negative number: scale -2 becomes 2 decimal places.
    const int scale = -column.scale;
    // Clearing the low bit, the nullable flag, makes nullable and NOT NULL columns share a case.
    switch (column.sqlType & ~1) {
    case SQL_TEXT:
        // qMax keeps a zero-length text column valid as CHAR(1).
        return QStringLiteral("CHAR(%1)").arg(qMax(1, column.size));
    case SQL_VARYING:
        return QStringLiteral("VARCHAR(%1)").arg(qMax(1, column.size));
    case SQL_SHORT:
        return scale > 0 ? QStringLiteral("NUMERIC(4,%1)").arg(scale) : QStringLiteral("SMALLINT");
    case SQL_LONG:
        // An SQL_LONG column with scale -2 gives "NUMERIC(9,2)", a plain one "INTEGER".
        return scale > 0 ? QStringLiteral("NUMERIC(9,%1)").arg(scale) : QStringLiteral("INTEGER");
    case SQL_INT64:
        return scale > 0 ? QStringLiteral("NUMERIC(18,%1)").arg(scale) : QStringLiteral("BIGINT");
    case SQL_FLOAT:
        return QStringLiteral("FLOAT");
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QStringLiteral("DOUBLE PRECISION");
    case SQL_TYPE_DATE:
        return QStringLiteral("DATE");
    case SQL_TYPE_TIME:
        return QStringLiteral("TIME");
    case SQL_TIMESTAMP:
        return QStringLiteral("TIMESTAMP");
    case SQL_BOOLEAN:
        return QStringLiteral("BOOLEAN");
    case SQL_BLOB:
        return QStringLiteral("BLOB SUB_TYPE %1").arg(column.subType);
    default:
        // An empty type switches the many-row insert off for the whole run.
        return QString();
    }
}

qint64 countRows(FirebirdConnection &connection, const QString &table)
{
    // Counted in a transaction of its own and committed, apart from the writing one, before and
    // after the copy.
    FirebirdTransaction transaction(connection);
    FirebirdStatement count(transaction, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    count.execute();
    const qint64 rows = count.next() ? count.value(0).toLongLong() : 0;
    transaction.commit();
    return rows;
}

} // namespace

QString TableTransfer::parameterFor(const QString &column, int gridRow)
{
    // Statement building and binding both call this, so their names agree: "CODIGO" stays CODIGO,
    // a name that is no plain identifier at grid row 4 becomes C5.
    return CatalogueName::isIdentifier(column) ? column.trimmed() : QStringLiteral("C%1").arg(gridRow + 1);
}

QString TableTransfer::insertStatementFor(const QString &table, const QStringList &destinationColumns)
{
    QStringList columns;
    QStringList parameters;
    for (int i = 0; i < destinationColumns.size(); ++i) {
        const QString name = destinationColumns.at(i).trimmed();
        // Skipped rows still advance i, so every parameter keeps the number of its own grid row.
        if (name.isEmpty())
            continue;
        columns << CatalogueName::listed(name, 3);
        parameters << u':' + parameterFor(name, i);
    }
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + parameters.join(QStringLiteral(", ")) + u')';
}

TableTransfer::Result TableTransfer::run(TransferMapping mapping, const Options &options, const Progress &progress)
{
    mapping.trim();
    Result result;
    const QString table = options.destinationTable.trimmed();
    const QString key = options.key.trimmed();

    FirebirdTransaction reading(m_source);
    FirebirdStatement source(reading);
    // A custom source select replaces the whole-table one; its columns are then what the grid's
    // source names must match.
    source.prepare(options.sourceSelect.trimmed().isEmpty()
                       ? QStringLiteral("SELECT * FROM ") + CatalogueName::table(reading, options.sourceTable)
                       : options.sourceSelect);
    QHash<QString, int> sourceIndex;
    for (int i = 0; i < source.columnCount(); ++i)
        sourceIndex.insert(source.columns().at(i).name.trimmed().toUpper(), i);

    QList<ColumnInfo> destinationColumns;
    QHash<QString, int> destinationIndex;
    QString tableSql;
    QString keySql;
    {
        // Catalogue names and the table's shape are read in a short transaction that ends with
        // this block.
        FirebirdTransaction describing(m_destination);
        tableSql = CatalogueName::table(describing, table);
        if (!key.isEmpty())
            keySql = CatalogueName::column(describing, table, key);
        FirebirdStatement shape(describing, QStringLiteral("SELECT * FROM ") + tableSql);
        destinationColumns = shape.columns();
        for (int i = 0; i < destinationColumns.size(); ++i)
            destinationIndex.insert(destinationColumns.at(i).name.trimmed().toUpper(), i);
    }
    // Grid rows whose campo is no destination column give nullptr, and every later step skips
    // them.
    auto destinationColumn = [&](int gridRow) -> const ColumnInfo * {
        const int index = destinationIndex.value(mapping.destination.at(gridRow).campo.toUpper(), -1);
        return index < 0 ? nullptr : &destinationColumns.at(index);
    };

    // The copy plan, read once from the grids.
    QList<Assignment> assignments;
    QHash<int, QVariant> defaults; // grid row -> value for every row
    for (int i = 0; i < mapping.destination.size(); ++i) {
        const auto &row = mapping.destination.at(i);
        // Only rows with Ordem "0" and a Padrão become constants: Ordem 0 with Padrão "S" writes
        // "S" in every row.
        if (row.ordem != QLatin1String("0") || row.padrao.isEmpty())
            continue;
        if (!destinationColumn(i)) {
            result.log << QStringLiteral("Aviso: Campo de destino padrão \"%1\" não encontrado ou inválido na TabelaF.")
                              .arg(row.campo);
            continue;
        }
        defaults.insert(i, row.padrao);
    }
    for (int s = 0; s < mapping.source.size(); ++s) {
        const auto &row = mapping.source.at(s);
        // Source rows with an empty or "0" Ordem are not copied.
        if (row.ordem == QLatin1String("0") || row.ordem.isEmpty())
            continue;
        const int column = row.campo.isEmpty() ? -1 : sourceIndex.value(row.campo.toUpper(), -1);
        if (column < 0) {
            result.log << QStringLiteral("Erro: Campo de origem \"%1\" da linha %2 não encontrado ou inválido na "
                                         "TabelaFirebird. Este campo será ignorado.")
                              .arg(row.campo)
                              .arg(s + 1);
            continue;
        }
        // A source row feeds the first destination row with the same Ordem text, so source Ordem
        // "3" fills the first destination row ordered "3"; if that row's column is missing, later
        // rows with the same Ordem are not tried.
        for (int d = 0; d < mapping.destination.size(); ++d) {
            const auto &target = mapping.destination.at(d);
            if (target.ordem != row.ordem)
                continue;
            if (!destinationColumn(d)) {
                result.log << QStringLiteral("Erro: Campo de destino \"%1\" não encontrado ou inválido na TabelaF para "
                                             "mapeamento com origem \"%2\".")
                                  .arg(target.campo, row.campo);
                break;
            }
            assignments << Assignment{d, column, source.columns().at(column).typeCode, row.campo, target.padrao,
                                      target.casas};
            break;
        }
    }
    // No break: with several rows named like the key, the last one counts; -1 when none is.
    int keyRow = -1;
    for (int d = 0; d < mapping.destination.size(); ++d)
        if (mapping.destination.at(d).campo.compare(key, Qt::CaseInsensitive) == 0)
            keyRow = d;
    QList<int> stampRows;
    for (int d = 0; d < mapping.destination.size(); ++d)
        if (isStamp(mapping.destination.at(d).campo) && destinationColumn(d))
            stampRows << d;

    // Without "Usar Generator" the keys come from the source: the insert
    // trigger stays off meanwhile and the generator follows the keys at the end.
    const QString generator =
        options.generator.trimmed().isEmpty() ? QString() : CatalogueName::identifier(options.generator);
    // Keys are kept only for inserts without "Usar Generator" that name a generator.
    const bool keepKeys = options.mode == Mode::Insert && !options.useGenerator && !generator.isEmpty();
    const QString trigger = CatalogueName::identifier(
        options.trigger.trimmed().isEmpty() ? QStringLiteral("INS_") + table : options.trigger.trimmed());
    // Switched before the writing statement is prepared, so that it is
    // compiled without the trigger.
    if (keepKeys)
        m_destination.executeImmediate(QStringLiteral("ALTER TRIGGER ") + trigger + QStringLiteral(" INACTIVE"));
    // The guard runs on every way out of run, exceptions included, and logs a failed reactivation
    // instead of throwing it.
    auto reactivate = qScopeGuard([&] {
        if (keepKeys) {
            try {
                m_destination.executeImmediate(QStringLiteral("ALTER TRIGGER ") + trigger + QStringLiteral(" ACTIVE"));
            } catch (const FirebirdError &error) {
                result.log << error.message();
            }
        }
    });

    // The writing statement and which grid row feeds each of its parameters.
    FirebirdTransaction writing(m_destination);
    FirebirdStatement write(writing);
    if (options.mode == Mode::Insert) {
        QStringList columns;
        for (int d = 0; d < mapping.destination.size(); ++d)
            columns << (destinationColumn(d) ? mapping.destination.at(d).campo : QString());
        // A custom insert statement replaces the generated one; its parameters are matched to grid
        // rows by name below.
        write.prepare(options.insertStatement.trimmed().isEmpty() ? insertStatementFor(tableSql, columns)
                                                                  : options.insertStatement);
    } else {
        // The key row feeds only the WHERE parameter; every other assignment becomes a SET item.
        if (keyRow < 0)
            throw FirebirdError(QStringLiteral("Campo chave \"%1\" não está na tabela de destino").arg(key));
        QStringList sets;
        for (const Assignment &a : assignments)
            if (a.destination != keyRow)
                sets << CatalogueName::listed(destinationColumn(a.destination)->name.trimmed(), 3) +
                            QStringLiteral(" = :") + parameterFor(mapping.destination.at(a.destination).campo,
                                                                  a.destination);
        if (sets.isEmpty())
            throw FirebirdError(QStringLiteral("Nenhum campo mapeado para atualizar"));
        write.prepare(QStringLiteral("UPDATE ") + tableSql + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE ") + keySql + QStringLiteral(" = :") + parameterFor(key, keyRow));
    }
    // A grid row is bound only when its column exists and the prepared statement has a parameter
    // of its name.
    QList<QPair<QString, int>> bindings; // parameter -> grid row
    for (int d = 0; d < mapping.destination.size(); ++d) {
        const QString parameter = parameterFor(mapping.destination.at(d).campo, d);
        if (destinationColumn(d) && write.hasParameter(parameter))
            bindings << qMakePair(parameter, d);
    }

    // The generated insert also goes many rows to a statement (INSERT ...
    // SELECT ... UNION ALL SELECT ...): far fewer round trips. A batch that
    // fails that way is written again row by row, which finds the row.
    QStringList generatedColumns;
    for (int d = 0; d < mapping.destination.size(); ++d)
        generatedColumns << (destinationColumn(d) ? mapping.destination.at(d).campo : QString());
    // A custom text equal to the generated one, spaces aside, is treated as generated.
    const bool generatedInsert =
        options.mode == Mode::Insert &&
        (options.insertStatement.trimmed().isEmpty() ||
         options.insertStatement.simplified() == insertStatementFor(tableSql, generatedColumns).simplified());
    bool manyRows = generatedInsert;
    QStringList casts;
    int rowBytes = 0;
    for (const auto &[parameter, gridRow] : bindings) {
        const ColumnInfo *column = destinationColumn(gridRow);
        const QString type = castType(*column);
        // One column without a cast type turns the many-row form off.
        manyRows = manyRows && !type.isEmpty();
        casts << type;
        // Each bound column is reckoned at its byte length, at least 8, plus 8.
        rowBytes += qMax(8, column->byteLength) + 8;
    }
    // Input messages stay well below the server's 64 KB.
    const int rowsPerStatement = manyRows ? qBound(1, 48000 / qMax(1, rowBytes), 128) : 1;
    // Without bindings there is nothing to insert per row, so the single-row path is used.
    manyRows = manyRows && rowsPerStatement > 1 && !bindings.isEmpty();
    std::map<int, std::unique_ptr<FirebirdStatement>> manyRowStatements;
    auto manyRowStatement = [&](int rows) -> FirebirdStatement & {
        // One prepared statement per row count, kept for the run: a batch of 300 at 128 per
        // statement uses the sizes 128 and 44.
        std::unique_ptr<FirebirdStatement> &statement = manyRowStatements[rows];
        if (!statement) {
            QStringList columns;
            for (const auto &[parameter, gridRow] : bindings)
                columns << CatalogueName::listed(destinationColumn(gridRow)->name.trimmed(), 3);
            QStringList selects;
            for (int r = 0; r < rows; ++r) {
                QStringList values;
                for (int c = 0; c < bindings.size(); ++c)
                    values << QStringLiteral("CAST(:R%1_%2 AS %3)").arg(r).arg(c).arg(casts.at(c));
                selects << QStringLiteral("SELECT ") + values.join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM RDB$DATABASE");
            }
            statement = std::make_unique<FirebirdStatement>(writing);
            statement->prepare(QStringLiteral("INSERT INTO ") + tableSql + QStringLiteral(" (") +
                               columns.join(QStringLiteral(", ")) + QStringLiteral(") ") +
                               selects.join(QStringLiteral(" UNION ALL ")));
        }
        return *statement;
    };

    result.countBefore = countRows(m_destination, tableSql);

    QList<PendingRow> batch;
    const QString rowError = QStringLiteral("Erro ao importar registro: tabela %1, linha de origem %2: %3. Verifique a "
                                            "linha de origem atual.");
    // Writes count rows in one transaction. A row the destination refuses
    // rolls the transaction back, is logged and left out, and the others are
    // written again: a failure never leaves part of a batch behind.
    auto writeRows = [&](qsizetype count, const std::function<qint64(qsizetype)> &writeRow,
                         const std::function<qint64(qsizetype)> &rowNumber) {
        // Rows marked in left are skipped on later passes; each failed pass marks one row, so a
        // batch of n takes at most n + 1 passes.
        QList<bool> left(count, false);
        for (;;) {
            qsizetype failing = -1;
            QString reason;
            qint64 written = 0;
            qint64 notFound = 0;
            try {
                writing.start();
                for (qsizetype i = 0; i < count; ++i) {
                    if (left.at(i))
                        continue;
                    // Holds the row being written, so the error names it.
                    failing = i;
                    const qint64 affected = writeRow(i);
                    // A statement touching no row, such as an update whose key is not in the
                    // table, is counted as not found.
                    if (affected > 0)
                        written += affected;
                    else
                        ++notFound;
                }
                // Set back before the commit, so a failing commit shows as failing < 0.
                failing = -1;
                writing.commit();
            } catch (const FirebirdError &error) {
                reason = error.message().simplified();
            }
            // Totals are added only for the pass that committed; rolled-back passes count nothing.
            if (failing < 0 && reason.isEmpty()) {
                result.written += written;
                result.notFound += notFound;
                return;
            }
            writing.rollback();
            if (failing < 0)
                throw FirebirdError(reason); // the commit itself failed
            // The refused row is logged with its source number and the batch starts again without
            // it.
            left[failing] = true;
            ++result.refused;
            result.log << rowError.arg(table).arg(rowNumber(failing)).arg(reason);
        }
    };
    // Every 256 rows read: false when the person stopped the transfer.
    auto goOn = [&] {
        // With no callback, or between multiples of 256, reading goes on; the callback is asked at
        // rows 256, 512, and so on.
        if (!progress || result.read % 256 != 0 || progress(result.read))
            return true;
        result.cancelled = true;
        result.log << QStringLiteral("Importação interrompida pelo usuário depois de %1 registros lidos; o lote em "
                                     "andamento foi desfeito.")
                          .arg(result.read);
        return false;
    };
    auto refuse = [&](qint64 number, const QStringList &refusals) {
        ++result.refused;
        result.log << rowError.arg(table).arg(number).arg(refusals.join(QStringLiteral("; ")));
    };
    auto writeBatch = [&] {
        if (manyRows) {
            try {
                writing.start();
                const int columns = int(bindings.size());
                for (qsizetype start = 0; start < batch.size(); start += rowsPerStatement) {
                    // The last statement of a batch takes the remainder of the rows.
                    const int rows = int(qMin<qsizetype>(rowsPerStatement, batch.size() - start));
                    FirebirdStatement &insert = manyRowStatement(rows);
                    for (int r = 0; r < rows; ++r) {
                        const QVariantList &values = batch.at(start + r).values;
                        // Parameters are set by position, row by row: with 3 columns, row 2 column
                        // 1 is position 7.
                        for (int c = 0; c < columns; ++c)
                            insert.setParameterAt(r * columns + c, values.at(bindings.at(c).second));
                    }
                    insert.execute();
                }
                writing.commit();
                // A committed many-row insert wrote every row of the batch.
                result.written += batch.size();
                batch.clear();
                return;
            } catch (const FirebirdError &) {
                writing.rollback(); // and row by row below, to name the row
            }
        }
        // Row by row, the refused row is found and logged, and the rest of the batch is written.
        writeRows(
            batch.size(),
            [&](qsizetype i) {
                for (const auto &[parameter, gridRow] : bindings)
                    write.setParameter(parameter, batch.at(i).values.at(gridRow));
                write.execute();
                return write.rowsAffected();
            },
            [&](qsizetype i) { return batch.at(i).number; });
        batch.clear();
    };

    // The generated insert takes its rows as plain messages filled column by
    // column (TransferMessagePlan); what that cannot carry goes as values.
    std::optional<TransferMessagePlan> plan;
    if (generatedInsert) {
        QList<TransferMessagePlan::Column> planned;
        auto column = [&](int gridRow) {
            TransferMessagePlan::Column c;
            c.campo = mapping.destination.at(gridRow).campo;
            c.destination = *destinationColumn(gridRow);
            for (const auto &[parameter, row] : bindings)
                if (row == gridRow)
                    c.positions << write.slotsOf(parameter);
            if (stampRows.contains(gridRow)) {
                c.stamp = stampValue(c.campo);
                c.stampIsNow = c.stamp.typeId() == QMetaType::QDateTime;
            }
            c.drawnKey = gridRow == keyRow && options.useGenerator && !generator.isEmpty();
            return c;
        };
        QSet<int> fed;
        for (const Assignment &a : assignments) {
            TransferMessagePlan::Column c = column(a.destination);
            c.source = a.source;
            c.sourceType = a.sourceType;
            c.sourceName = a.sourceName;
            c.padrao = a.padrao;
            c.casas = a.casas;
            planned << c;
            fed.insert(a.destination);
        }
        for (const auto &[parameter, gridRow] : bindings) {
            if (fed.contains(gridRow))
                continue;
            TransferMessagePlan::Column c = column(gridRow);
            c.constant = defaults.value(gridRow);
            planned << c;
            fed.insert(gridRow);
        }
        plan = TransferMessagePlan::build(source, write, planned);
    }
    source.execute();
    if (plan) {
        // Row by row into one message buffer each, the batch's messages kept
        // to be written again should the destination refuse one of them.
        // Each message starts on an 8-byte boundary, as the engine's own do.
        const size_t length = (plan->messageLength() + 7) & ~size_t(7);
        const qsizetype batchSize = qMax(1, options.batchSize);
        std::vector<unsigned char> messages;
        messages.reserve(length * static_cast<size_t>(batchSize));
        QList<qint64> numbers;
        std::vector<unsigned char> message(length);
        // Each call draws the next generator value with increment 1.
        const std::function<qint64()> drawKey = [&] { return m_destination.generatorValue(generator, 1); };
        auto writeMessages = [&] {
            writeRows(
                numbers.size(),
                [&](qsizetype i) {
                    // Retry passes run the same stored bytes again, so rows are not read from the
                    // source twice.
                    write.executeMessage(messages.data() + static_cast<size_t>(i) * length);
                    return qint64(1);
                },
                [&](qsizetype i) { return numbers.at(i); });
            messages.clear();
            numbers.clear();
        };
        while (source.next()) {
            ++result.read;
            // A refused row is logged and never stored, but still counted in result.read.
            const QStringList refusals = plan->fill(source, message.data(), &result.log, drawKey);
            if (!refusals.isEmpty()) {
                refuse(result.read, refusals);
            } else {
                messages.insert(messages.end(), message.begin(), message.end());
                numbers << result.read;
            }
            // Flushed when the kept messages reach the batch size, which is at least 1.
            if (numbers.size() >= batchSize)
                writeMessages();
            if (!goOn())
                break;
        }
        // After a cancel the messages still held are dropped; batches already committed stay.
        if (!result.cancelled && !numbers.isEmpty())
            writeMessages();
    } else {
        while (source.next()) {
            ++result.read;
            PendingRow row;
            row.number = result.read;
            // Every slot starts invalid, which is written as NULL.
            row.values = QVariantList(mapping.destination.size());
            for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
                row.values[it.key()] = it.value();
            QStringList refusals;
            for (const Assignment &a : assignments) {
                QString warning;
                // No value leaves the slot with its default or NULL; a warning is logged either
                // way.
                const std::optional<QVariant> value = TransferValue::fromSource(
                    source.value(a.source), a.sourceType, a.padrao, a.casas, a.sourceName, &warning);
                if (!warning.isEmpty())
                    result.log << warning;
                if (!value)
                    continue;
                // The value is kept in the row, but any refusal keeps the whole row from being
                // written.
                const QString why = TransferValue::refusal(*value, *destinationColumn(a.destination));
                if (!why.isEmpty())
                    refusals << mapping.destination.at(a.destination).campo + QStringLiteral(": ") + why;
                row.values[a.destination] = *value;
            }
            // A stamp fills only a slot left null or empty by the mapping.
            for (int d : stampRows)
                if (row.values.at(d).isNull() || row.values.at(d).toString().isEmpty())
                    row.values[d] = stampValue(mapping.destination.at(d).campo);
            // A drawn generator value replaces any value mapped to the key.
            if (options.mode == Mode::Insert && options.useGenerator && !generator.isEmpty() && keyRow >= 0)
                row.values[keyRow] = m_destination.generatorValue(generator, 1);
            if (!refusals.isEmpty())
                refuse(row.number, refusals);
            else
                batch << std::move(row);
            if (batch.size() >= qMax(1, options.batchSize))
                writeBatch();
            if (!goOn()) {
                // The rows not yet written are dropped on a cancel, as the log message says.
                batch.clear();
                break;
            }
        }
        if (!result.cancelled && !batch.isEmpty())
            writeBatch();
    }
    source.close();
    reading.commit();
    // A last report with the final count; its answer is not used.
    if (progress)
        progress(result.read);

    result.countAfter = countRows(m_destination, tableSql);
    // Updates add no rows: 100 before and 40 written by inserts expect 140, by updates still 100.
    const qint64 expected = options.mode == Mode::Insert ? result.countBefore + result.written : result.countBefore;
    result.countChecked = result.countAfter == expected;
    if (!result.countChecked)
        result.log << QStringLiteral("Erro: a tabela %1 tem %2 registros; eram esperados %3 (%4 antes + %5 gravados).")
                          .arg(table)
                          .arg(result.countAfter)
                          .arg(expected)
                          .arg(result.countBefore)
                          .arg(options.mode == Mode::Insert ? result.written : 0);
    // The generator is set to the highest key, so with MAX 250 the next GEN_ID(..., 1) gives 251;
    // an empty table leaves it as it was.
    if (keepKeys && keyRow >= 0) {
        FirebirdTransaction last(m_destination);
        FirebirdStatement highest(last, QStringLiteral("SELECT MAX(") + keySql + QStringLiteral(") FROM ") + tableSql);
        highest.execute();
        const QVariant top = highest.next() ? highest.value(0) : QVariant();
        last.commit();
        if (!top.isNull())
            m_destination.executeImmediate(QStringLiteral("SET GENERATOR ") + generator + QStringLiteral(" TO ") +
                                           QString::number(top.toLongLong()));
    }
    return result;
}
