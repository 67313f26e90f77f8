// Fetching a large result through the Firebird access layer against isql-fb
// reading the same rows to /dev/null, on one embedded database, in one run.
// Prints both times, their ratio and the peak memory of each side; run it
// through scripts/bench.

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdEmbeddedRoot.h"
#include "platform/FirebirdEngine.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// Also the larger row limit passed to both benchmarks. main pairs results only under the "100000"
// and "1000000" keys, so those strings must match these limits.
constexpr int tableRows = 1000000;
// Names all ten columns in table order; each benchmark appends a ROWS limit.
const QString fetchAll = QStringLiteral(
    "SELECT ID, CODIGO, GRUPO, NOME, CIDADE, OBSERVACAO, NASCIMENTO, CRIADO, PRECO, QUANTIDADE FROM AMOSTRA");

// One database with the sample table, made on first use.
class SampleDatabase
{
  public:
    // Built on the first call, before the first benchmark's loop starts, so writing the million
    // rows is never timed; its duration is printed to stderr.
    static SampleDatabase &instance()
    {
        static SampleDatabase database;
        return database;
    }
    QString path() const { return m_dir.filePath(QStringLiteral("amostra.fdb")); }
    ConnectionParameters parameters() const
    {
        return ConnectionParameters(path(), 3, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    }

  private:
    // The table is filled by a single EXECUTE BLOCK that loops inside the engine, so no row is
    // sent from here as a separate statement.
    SampleDatabase()
    {
        FirebirdConnection connection(parameters());
        connection.create(16384);
        connection.executeImmediate(QStringLiteral(
            "CREATE TABLE AMOSTRA (ID INTEGER NOT NULL, CODIGO BIGINT, GRUPO SMALLINT, NOME VARCHAR(40), "
            "CIDADE VARCHAR(30), OBSERVACAO VARCHAR(100), NASCIMENTO DATE, CRIADO TIMESTAMP, "
            "PRECO NUMERIC(15,2), QUANTIDADE INTEGER)"));
        QElapsedTimer timer;
        timer.start();
        connection.executeImmediate(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                "WHILE (I < %1) DO BEGIN "
                "INSERT INTO AMOSTRA VALUES (:I, :I * 1000003, MOD(:I, 300), 'Cliente número ' || :I, "
                "'São Paulo', 'Observação da linha ' || :I || ' com algum texto a mais', "
                "DATEADD(MOD(:I, 20000) DAY TO DATE '1950-01-01'), "
                "DATEADD(:I SECOND TO TIMESTAMP '2020-01-01 08:00:00'), :I / 7.0, MOD(:I, 97)); "
                "I = I + 1; END END")
                .arg(tableRows));
        std::fprintf(stderr, "sample table: %d rows written in %.1f s\n", tableRows,
                     timer.elapsed() / 1000.0);
    }

    // Holds the database file, which is removed when the program exits.
    QTemporaryDir m_dir;
};

// The memory high-water mark of a process (VmHWM), in MiB.
double peakMebibytes(qint64 pid)
{
    // Reads the Linux per-process status file. A process that has exited, or whose file cannot be
    // read, yields 0.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Starts a new high-water mark for this process, so each fetch reports its own peak.
void resetPeak()
{
    // If the file cannot be opened, nothing is reset and the peak carries over from earlier work
    // in this process.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// One result: the wall-clock seconds of a fetch and the peak memory seen during it.
struct Measure
{
    double seconds = 0;
    double peakMiB = 0;
};

// Keyed "layer/<rows>" or "isql/<rows>" and kept across benchmarks, so main can pair the two sides
// after all benchmarks have run.
std::map<std::string, Measure> &measures()
{
    static std::map<std::string, Measure> results;
    return results;
}

// Every value of every row decoded into a QVariant, as a grid would show it.
void LayerFetch(benchmark::State &state)
{
    // The row limit from Arg: 100000 or tableRows.
    const qint64 limit = state.range(0);
    SampleDatabase &database = SampleDatabase::instance();
    // The connection is opened outside the loop, so only execute and the fetch fall inside the
    // measured time.
    FirebirdConnection connection(database.parameters());
    connection.open();
    qint64 rows = 0;
    for (auto _ : state) {
        FirebirdTransaction transaction(connection);
        FirebirdStatement statement(transaction, fetchAll + QStringLiteral(" ROWS %1").arg(limit));
        // Reset after the transaction and statement are made but before the timer starts, so the
        // peak read afterwards covers the execute and the fetch.
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        statement.execute();
        qint64 bytes = 0;
        rows = 0;
        const int columns = statement.columnCount();
        while (statement.next()) {
            for (int i = 0; i < columns; ++i)
                bytes += statement.value(i).toString().size();
            ++rows;
        }
        benchmark::DoNotOptimize(bytes);
        // The peak belongs to this whole process, so it includes whatever the benchmark process
        // already holds, not only the fetch.
        measures()["layer/" + std::to_string(limit)] = {timer.nsecsElapsed() / 1e9,
                                                        peakMebibytes(QCoreApplication::applicationPid())};
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
    state.counters["peak_MiB"] = measures()["layer/" + std::to_string(limit)].peakMiB;
}

void IsqlFetch(benchmark::State &state)
{
    const qint64 limit = state.range(0);
    SampleDatabase &database = SampleDatabase::instance();
    // The query goes into a script file beside the database, which isql-fb reads through -i.
    const QString script = database.path() + QStringLiteral(".sql");
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    file.write((fetchAll + QStringLiteral(" ROWS %1;\n").arg(limit)).toUtf8());
    file.close();
    for (auto _ : state) {
        QProcess isql;
        // isql-fb runs with the environment the embedded root supplies for the engine's folder.
        isql.setProcessEnvironment(FirebirdEmbeddedRoot(FirebirdEngine::rootFolder()).processEnvironment());
        // Output goes to the null device, so no terminal or file write adds to isql-fb's time.
        isql.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        isql.start(QStringLiteral("isql-fb"),
                   {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                    QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-i"), script,
                    database.path()});
        // isql-fb's own high-water mark, read while it runs (it is gone after).
        double peak = 0;
        // Polls every 20 ms and keeps the largest value seen. VmHWM only grows while the process
        // lives, so a peak reached between polls is still caught, and a read after exit returns 0,
        // which max ignores.
        while (!isql.waitForFinished(20))
            peak = std::max(peak, peakMebibytes(isql.processId()));
        // A crash or a non-zero exit skips the benchmark with isql-fb's error output. No measure
        // is stored for that limit, so main prints no line for it.
        if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0) {
            state.SkipWithError(("isql-fb failed: " + isql.readAllStandardError().toStdString()).c_str());
            return;
        }
        measures()["isql/" + std::to_string(limit)] = {timer.nsecsElapsed() / 1e9, peak};
    }
    state.counters["peak_MiB"] = measures()["isql/" + std::to_string(limit)].peakMiB;
}

// One iteration of real time per limit: a pass over up to a million rows is long enough, and the
// isql side's work happens in another process that CPU time would not count.
BENCHMARK(LayerFetch)
    ->Arg(100000)
    ->Arg(tableRows)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(IsqlFetch)
    ->Arg(100000)
    ->Arg(tableRows)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Only limits with both a layer and an isql measure are printed. A ratio above 1 means the
    // layer took longer than isql-fb.
    for (const char *rows : {"100000", "1000000"}) {
        const auto layer = measures().find(std::string("layer/") + rows);
        const auto isql = measures().find(std::string("isql/") + rows);
        if (layer == measures().end() || isql == measures().end())
            continue;
        std::printf(
            "%8s rows: layer %.2f s (peak %.1f MiB), isql-fb %.2f s (peak %.1f MiB), ratio layer/isql %.2f\n",
            rows, layer->second.seconds, layer->second.peakMiB, isql->second.seconds, isql->second.peakMiB,
            layer->second.seconds / isql->second.seconds);
    }
    return 0;
}
