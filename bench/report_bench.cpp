// The generated attendances report of the demo (rel_atendimentos.php) over
// 10,000 attendances: the whole period, one month, and one professional over
// the whole period, each posted as its filter page posts it, with a signed-in
// session, under `palomir-cli serve` (PHP's built-in server, PDO Firebird).
// Goal: the whole-period report renders in under 1 s; measured, never asserted.
//
// The site is the demo (palomir-cli init, demo, build) with ATENDIMENTOS grown
// from 5,000 to 10,000 rows (copies one year later); it is made once and kept
// in $PALOMIR_BENCH_CACHE (default build/bench/cache/report), so reruns start
// at once. Delete that folder to make it again. Run it through scripts/bench.

#include "platform/FirebirdEmbeddedRoot.h"

#include "SourcePaths.h" // PALOMIR_BENCH_BINARY_DIR: the built programs and the benchmarks' caches

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// The grown row count. make() also restarts GEN_ATENDIMENTOS with this number, which is the
// highest key the copies reach: the first 5,000 IDs plus their copies at ID + 5000.
constexpr int kAttendances = 10000;
// The repository's admin password. init receives it as --admin-password, and every later command
// receives it through signedIn().
const QString kAdminPassword = QStringLiteral("Administrador 1");
// The site's password. demo receives it through PALOMIR_SITE_PASSWORD, and serve() sends it
// percent-encoded as the senha field of the sign-in form.
const QString kSitePassword = QStringLiteral("Clinica-2025");
const QString kReport = QStringLiteral("cadastros/atendimentos/rel_atendimentos.php");

QString cacheFolder()
{
    // When the variable is unset or empty, the cache goes under the built programs' folder.
    const QString chosen = qEnvironmentVariable("PALOMIR_BENCH_CACHE");
    return chosen.isEmpty() ? QStringLiteral(PALOMIR_BENCH_BINARY_DIR "/bench/cache/report") : chosen;
}

QString path(const QString &relative)
{
    return QDir(cacheFolder()).filePath(relative);
}

QProcessEnvironment environment()
{
    // The copy starts from the caller's environment. These variables are then dropped so the runs
    // see only the passwords and paths given here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"PALOMIR_PASSWORD", "PALOMIR_SITE_PASSWORD", "PALOMIR_PHP", "PALOMIR_FIREBIRD_ROOT"})
        environment.remove(QString::fromLatin1(name));
    // The XDG homes point inside the cache folder. Configuration, data and the Firebird root under
    // home/cache therefore live with the cached site and are deleted along with it.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("home/data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("home/cache")));
    return environment;
}

// Waits with no time limit and returns stdout. A crash or nonzero exit throws with the program,
// its first argument and its stderr.
QByteArray runProgram(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // Closing stdin means a program that reads input sees end of file instead of waiting for it.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " " + arguments.value(0).toStdString() + ": " +
                                 process.readAllStandardError().toStdString());
    return process.readAllStandardOutput();
}

// Appended to demo, build and serve so each of them signs in to the repository.
QStringList signedIn()
{
    return {QStringLiteral("--repo"), path(QStringLiteral("PROJETOS.FDB")), QStringLiteral("--password"), kAdminPassword};
}

// Only demo is run with sitePassword set; every other call runs without PALOMIR_SITE_PASSWORD.
QByteArray cli(const QStringList &arguments, bool sitePassword = false)
{
    QProcessEnvironment env = environment();
    if (sitePassword)
        env.insert(QStringLiteral("PALOMIR_SITE_PASSWORD"), kSitePassword);
    return runProgram(QStringLiteral(PALOMIR_BENCH_BINARY_DIR "/app/palomir-cli"), arguments, env);
}

// The libcurl write callback appends each chunk to the QByteArray given through CURLOPT_WRITEDATA.
// Returning size * count tells curl every byte was taken; any other value would abort the
// transfer.
size_t collect(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// The demo site with the grown table, served, and a signed-in session.
class ReportSite
{
  public:
    // A function-local static. report() reaches it before its timed loop, so making the cache,
    // starting the server and signing in are never measured. It is destroyed at program exit.
    static ReportSite &instance()
    {
        static ReportSite site;
        return site;
    }
    // The server gets 20 s to stop after terminate. If it is still running after that, it is
    // killed, then awaited.
    ~ReportSite()
    {
        if (m_server && m_server->state() == QProcess::Running) {
            m_server->terminate();
            if (!m_server->waitForFinished(20000))
                m_server->kill();
            m_server->waitForFinished();
        }
        if (m_curl)
            curl_easy_cleanup(m_curl);
    }

    // One POST of the report; its rows ("Total de registros").
    int post(const QByteArray &form, double *seconds)
    {
        QByteArray body;
        const QByteArray url = (m_address + kReport).toUtf8();
        curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &body);
        // COPYPOSTFIELDS copies the form into the handle and makes the request a POST. The same
        // handle carries the session cookie from the sign-in.
        curl_easy_setopt(m_curl, CURLOPT_COPYPOSTFIELDS, form.constData());
        QElapsedTimer timer;
        timer.start();
        const CURLcode code = curl_easy_perform(m_curl);
        *seconds = timer.nsecsElapsed() / 1e9;
        long status = 0;
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
        static const QRegularExpression total(QStringLiteral("Total de registros: (\\d+)"));
        const QRegularExpressionMatch match = total.match(QString::fromUtf8(body));
        if (code != CURLE_OK || status != 200 || !match.hasMatch())
            throw std::runtime_error("POST " + url.toStdString() + " answered " + std::to_string(status) + ": " +
                                     body.left(400).toStdString());
        return match.captured(1).toInt();
    }

  private:
    ReportSite()
    {
        // The marker "pronto" is written last by make() and holds the project number. Without it
        // the site is rebuilt; with it, the stored number is read, and text that is not a number
        // yields 0.
        QFile marker(path(QStringLiteral("pronto")));
        if (!marker.open(QIODevice::ReadOnly))
            make();
        else
            m_project = marker.readAll().trimmed().toInt();
        serve();
    }

    void make()
    {
        // Clears whatever an interrupted run left behind. Because the marker is written only at
        // the end, any failure before that leads the next run to start over.
        QDir(cacheFolder()).removeRecursively();
        QDir().mkpath(cacheFolder());
        cli({QStringLiteral("init"), QStringLiteral("--repo"), path(QStringLiteral("PROJETOS.FDB")),
             QStringLiteral("--admin-password"), kAdminPassword});
        // demo prints the new project's number on stdout, and that number is read from its trimmed
        // output.
        m_project = cli(QStringList{QStringLiteral("demo")} + signedIn() +
                            QStringList{QStringLiteral("--output"), path(QStringLiteral("demo"))},
                        true)
                        .trimmed()
                        .toInt();
        // The 5,000 attendances once more, a year later, under new keys.
        const QString script = QStringLiteral(
            "INSERT INTO ATENDIMENTOS (ID, PACIENTE, PROFISSIONAL, CONVENIO, DATA, HORA, DATAHORACHEGADA, RETORNO, "
            "SITUACAO, QUEIXAPRINCIPAL, TOTAL, USER1, DATAUSER1, IP1, VERSAO1) SELECT ID + 5000, PACIENTE, PROFISSIONAL, "
            "CONVENIO, DATEADD(1 YEAR TO DATA), HORA, DATAHORACHEGADA, RETORNO, SITUACAO, QUEIXAPRINCIPAL, TOTAL, USER1, "
            "DATAUSER1, IP1, VERSAO1 FROM ATENDIMENTOS WHERE ID <= 5000;\n"
            "ALTER SEQUENCE GEN_ATENDIMENTOS RESTART WITH %1;\nCOMMIT;\n")
                                   .arg(kAttendances);
        // isql-fb reads the script from this file through -i, so the script is written into the
        // cache folder.
        QFile file(path(QStringLiteral("crescer.sql")));
        if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) < 0)
            throw std::runtime_error("cannot write the isql script");
        file.close();
        QProcessEnvironment isql = environment();
        // Adds the environment of the embedded Firebird root kept under the cache's XDG cache
        // home, so isql-fb can open demo/clinica.fdb as SYSDBA.
        isql.insert(FirebirdEmbeddedRoot(path(QStringLiteral("home/cache/palomir/firebird-root"))).environment());
        runProgram(QStringLiteral("isql-fb"),
                   {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"), QStringLiteral("-user"),
                    QStringLiteral("SYSDBA"), QStringLiteral("-i"), file.fileName(), path(QStringLiteral("demo/clinica.fdb"))},
                   isql);
        // build runs only after the table has grown, with the project number that demo returned.
        cli(QStringList{QStringLiteral("build")} + signedIn() +
            QStringList{QStringLiteral("--project"), QString::number(m_project)});
        QFile marker(path(QStringLiteral("pronto")));
        if (!marker.open(QIODevice::WriteOnly) || marker.write(QByteArray::number(m_project)) < 0)
            throw std::runtime_error("cannot write the cache marker");
    }

    void serve()
    {
        // Port 0 is passed to serve. The first line it prints on stdout is taken as the site's
        // base address, and its stderr goes to serve.log.
        m_server = std::make_unique<QProcess>();
        m_server->setProcessEnvironment(environment());
        m_server->setStandardErrorFile(path(QStringLiteral("serve.log")));
        m_server->start(QStringLiteral(PALOMIR_BENCH_BINARY_DIR "/app/palomir-cli"),
                        QStringList{QStringLiteral("serve")} + signedIn() +
                            QStringList{QStringLiteral("--project"), QString::number(m_project), QStringLiteral("--port"),
                                        QStringLiteral("0")});
        m_server->waitForStarted();
        m_server->closeWriteChannel();
        while (!m_server->canReadLine() && m_server->state() == QProcess::Running)
            m_server->waitForReadyRead(30000);
        m_address = QString::fromUtf8(m_server->readLine()).trimmed();
        if (!m_address.startsWith(QLatin1String("http://")))
            throw std::runtime_error("serve gave no address (see serve.log in the cache folder)");
        m_curl = curl_easy_init();
        // An empty COOKIEFILE turns on curl's cookie engine without reading any file. The cookie
        // set at sign-in is then sent with every report POST.
        curl_easy_setopt(m_curl, CURLOPT_COOKIEFILE, "");
        // Each request gets at most 600 s before curl gives up.
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, 600L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, collect);
        QByteArray body;
        const QByteArray url = (m_address + QStringLiteral("loginx.php")).toUtf8();
        const QByteArray form = "email=admin%40vidaplena.example&senha=" + QUrl::toPercentEncoding(kSitePassword);
        curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(m_curl, CURLOPT_COPYPOSTFIELDS, form.constData());
        long status = 0;
        if (curl_easy_perform(m_curl) == CURLE_OK)
            curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
        // Sign-in counts as done only on a 303 answer. A failed perform leaves status at 0, so it
        // throws too.
        if (status != 303)
            throw std::runtime_error("sign-in answered " + std::to_string(status));
    }

    int m_project = 0;
    std::unique_ptr<QProcess> m_server;
    QString m_address;
    CURL *m_curl = nullptr;
};

// SetIterationTime feeds the manual time, so only the HTTP exchange is counted. The counter
// "linhas" holds the row total of the last iteration.
void report(benchmark::State &state, const QByteArray &form)
{
    ReportSite &site = ReportSite::instance();
    int rows = 0;
    for (auto _ : state) {
        double seconds = 0;
        rows = site.post(form, &seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["linhas"] = rows;
}

// The demo's dates follow the day it is made: the periods are counted from today.
QByteArray period(int daysBack, int daysAhead)
{
    // The ranges count from today. For example, period(30, 0) gives DATA1 as thirty days ago and
    // DATA2 as today, both in ISO yyyy-MM-dd. period(3 * 366, 366) spans from three years back to
    // one year ahead.
    const QDate today = QDate::currentDate();
    return "DATA1=" + today.addDays(-daysBack).toString(Qt::ISODate).toLatin1() + "&DATA2=" +
           today.addDays(daysAhead).toString(Qt::ISODate).toLatin1();
}

} // namespace

// Every case runs five iterations, reports in milliseconds and uses the manual time from post().
BENCHMARK_CAPTURE(report, todo_o_periodo, period(3 * 366, 366))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(report, um_mes, period(30, 0))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
// The whole-period form plus ckPROFISSIONAL_ID_1=1, posted the way the filter page posts one
// professional checked.
BENCHMARK_CAPTURE(report, um_profissional, period(3 * 366, 366) + "&ckPROFISSIONAL_ID_1=1")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
