// Copying a 10-column table between two embedded databases with the data
// transfer (one transaction per batch, every value checked) against
// Firebird's own gbak backing that table up and restoring it, in one run.
// Prints both times and their ratio; run it through scripts/bench.
// PALOMIR_TRANSFER_ROWS sets the number of rows (default 1,000,000).

#include "design/transfer/TableTransfer.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdEmbeddedRoot.h"
#include "platform/FirebirdEngine.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// The same statement creates the table in the source and in every new destination, so both sides
// have identical columns for TransferMapping::build to pair.
const QString kTable = QStringLiteral(
    "CREATE TABLE AMOSTRA (ID INTEGER NOT NULL PRIMARY KEY, CODIGO BIGINT, GRUPO SMALLINT, NOME VARCHAR(40), "
    "CIDADE VARCHAR(30), OBSERVACAO VARCHAR(100), NASCIMENTO DATE, CRIADO TIMESTAMP, PRECO NUMERIC(15,2), "
    "QUANTIDADE INTEGER)");

int tableRows()
{
    // qEnvironmentVariableIntValue yields 0 when the variable is unset or not a number, so that
    // case, like any zero or negative value, falls back to 1,000,000 rows.
    const int rows = qEnvironmentVariableIntValue("PALOMIR_TRANSFER_ROWS");
    return rows > 0 ? rows : 1000000;
}

ConnectionParameters parameters(const QString &path)
{
    return ConnectionParameters(path, 3, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
}

// The source database, holding the sample table alone, made on first use.
class SampleDatabase
{
  public:
    // Both benchmarks share this one database; each calls instance() before its timed loop, so
    // building it is never counted.
    static SampleDatabase &instance()
    {
        static SampleDatabase database;
        return database;
    }
    QString folder() const { return m_dir.path(); }
    QString path() const { return m_dir.filePath(QStringLiteral("origem.fdb")); }

  private:
    // m_dir is constructed before this body runs, so path() already points into the temporary
    // folder. The block inserts rows 0 to N-1 in one statement; row 7, for example, gets CODIGO
    // 7000021, GRUPO 7, PRECO 1.00 and QUANTIDADE 7.
    SampleDatabase()
    {
        FirebirdConnection connection(parameters(path()));
        connection.create(16384);
        connection.executeImmediate(kTable);
        QElapsedTimer timer;
        timer.start();
        connection.executeImmediate(
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                           "WHILE (I < %1) DO BEGIN "
                           "INSERT INTO AMOSTRA VALUES (:I, :I * 1000003, MOD(:I, 300), 'Cliente número ' || :I, "
                           "'São Paulo', 'Observação da linha ' || :I || ' com algum texto a mais', "
                           "DATEADD(MOD(:I, 20000) DAY TO DATE '1950-01-01'), "
                           "DATEADD(:I SECOND TO TIMESTAMP '2020-01-01 08:00:00'), :I / 7.0, MOD(:I, 97)); "
                           "I = I + 1; END END")
                .arg(tableRows()));
        std::fprintf(stderr, "sample table: %d rows written in %.1f s\n", tableRows(), timer.elapsed() / 1000.0);
    }

    // Being inside a static, the folder and every database in it are removed only after main
    // returns.
    QTemporaryDir m_dir;
};

// Holds the last measured seconds per benchmark; main prints the comparison only when both keys
// are present.
std::map<std::string, double> &seconds()
{
    static std::map<std::string, double> results;
    return results;
}

void TableTransferCopy(benchmark::State &state)
{
    SampleDatabase &sample = SampleDatabase::instance();
    FirebirdConnection source(parameters(sample.path()));
    source.open();
    for (auto _ : state) {
        // Deleting the old destination, creating a fresh one and reading both column lists stay
        // outside the benchmark's time. Without the remove, create would find the file from a
        // previous iteration.
        state.PauseTiming();
        const QString target = sample.folder() + QStringLiteral("/destino.fdb");
        QFile::remove(target);
        FirebirdConnection destination(parameters(target));
        destination.create(16384);
        destination.executeImmediate(kTable);
        QList<ColumnInfo> sourceColumns;
        QList<ColumnInfo> destinationColumns;
        {
            FirebirdTransaction a(source);
            sourceColumns = FirebirdStatement(a, QStringLiteral("SELECT * FROM AMOSTRA")).columns();
            FirebirdTransaction b(destination);
            destinationColumns = FirebirdStatement(b, QStringLiteral("SELECT * FROM AMOSTRA")).columns();
        }
        TableTransfer::Options options;
        options.sourceTable = QStringLiteral("AMOSTRA");
        options.destinationTable = QStringLiteral("AMOSTRA");
        options.key = QStringLiteral("ID");
        options.batchSize = 10000;
        state.ResumeTiming();
        QElapsedTimer timer;
        // A separate wall-clock timer gives the seconds for the final printout, independent of the
        // library's own measurement.
        timer.start();
        const TableTransfer::Result result = TableTransfer(source, destination)
                                                 .run(TransferMapping::build(sourceColumns, destinationColumns), options);
        seconds()["transfer"] = timer.nsecsElapsed() / 1e9;
        if (result.written != tableRows() || !result.countChecked) {
            state.SkipWithError("the transfer did not copy every row");
            return;
        }
    }
    // kIsRate divides by the elapsed time: 1,000,000 rows in 20 s reports 50,000 rows per second.
    state.counters["rows_per_s"] = benchmark::Counter(double(tableRows()), benchmark::Counter::kIsRate);
}

// gbak gets the embedded root's environment so it uses the same engine. Waiting has no timeout. A
// failed start, a crash or a nonzero exit code returns false, with stderr followed by stdout in
// error.
bool gbak(const QStringList &arguments, QString *error)
{
    QProcess process;
    process.setProcessEnvironment(FirebirdEmbeddedRoot(FirebirdEngine::rootFolder()).processEnvironment());
    process.start(QStringLiteral("gbak"), arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput());
        return false;
    }
    return true;
}

void GbakBackupRestore(benchmark::State &state)
{
    SampleDatabase &sample = SampleDatabase::instance();
    const QString backup = sample.folder() + QStringLiteral("/amostra.fbk");
    const QString restored = sample.folder() + QStringLiteral("/restaurado.fdb");
    for (auto _ : state) {
        QFile::remove(backup);
        QFile::remove(restored);
        QElapsedTimer timer;
        timer.start();
        QString error;
        // Short-circuit: the restore runs only after the backup succeeds, and error describes
        // whichever step failed. The file removals above come before the timer starts, so they are
        // not counted.
        if (!gbak({QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), sample.path(), backup},
                  &error) ||
            !gbak({QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), backup, restored},
                  &error)) {
            state.SkipWithError(("gbak failed: " + error.toStdString()).c_str());
            return;
        }
        seconds()["gbak"] = timer.nsecsElapsed() / 1e9;
    }
}

// One real-time iteration each: most of the work happens in the engine or in the gbak child
// process, not in this thread's CPU time.
BENCHMARK(TableTransferCopy)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GbakBackupRestore)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto transfer = seconds().find("transfer");
    const auto gbak = seconds().find("gbak");
    if (transfer != seconds().end() && gbak != seconds().end())
        std::printf("%d rows: transfer %.2f s, gbak backup+restore %.2f s, transfer speed / gbak speed %.2f\n",
                    tableRows(), transfer->second, gbak->second, gbak->second / transfer->second);
    return 0;
}
