// The listing data endpoint of a generated page (<file>_serv.php) over a
// table of 1,000,000 rows, against the floor of reading one page by its key
// with isql-fb (SELECT FIRST 10 <the endpoint's columns> ... ORDER BY A.ID
// DESC), in one run. The endpoint runs under `palomir-cli serve` (PHP's
// built-in server, PDO Firebird) and is asked over HTTP with a signed-in
// session, as the grid asks it: the first visit (the total not yet counted),
// a page turn, a middle page, the last page, a name search, a month and a
// document typed in the search box. Goals: a page
// turn at most 3x the floor, the name search under 1.5 s, the PHP process's
// memory flat in the table size (its peak is printed).
//
// The site is the demo (palomir-cli init, demo, build) with PACIENTE grown
// from 3,000 to 1,000,000 rows (or $PALOMIR_BENCH_ROWS); it is made once and kept in
// $PALOMIR_BENCH_CACHE (default build/bench/cache/serv_endpoint), so reruns
// start at once. Delete that folder to make it again. $PALOMIR_BENCH_CLI
// names another palomir-cli (an older build, to measure it with the same
// scenarios; give it its own cache folder).
// Run it through scripts/bench.

#include "platform/FirebirdEmbeddedRoot.h"

#include "SourcePaths.h" // PALOMIR_BENCH_BINARY_DIR: the built programs and the benchmarks' caches

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

// The patients of the grown table; $PALOMIR_BENCH_ROWS (at least the demo's
// 3,000) measures another size, in its own cache folder, to compare the PHP
// server's memory.
int rows()
{
    bool ok = false;
    const int chosen = qEnvironmentVariable("PALOMIR_BENCH_ROWS").toInt(&ok);
    return ok && chosen >= 3000 ? chosen : 1000000;
}
constexpr int kPageLength = 10;
const QString kAdminPassword = QStringLiteral("Administrador 1");
const QString kSitePassword = QStringLiteral("Clinica-2025");
const QString kSearch = QStringLiteral("Marcelo Pinto");

QString cacheFolder()
{
    const QString chosen = qEnvironmentVariable("PALOMIR_BENCH_CACHE");
    return chosen.isEmpty() ? QStringLiteral(PALOMIR_BENCH_BINARY_DIR "/bench/cache/serv_endpoint") : chosen;
}

QString program()
{
    const QString chosen = qEnvironmentVariable("PALOMIR_BENCH_CLI");
    return chosen.isEmpty() ? QStringLiteral(PALOMIR_BENCH_BINARY_DIR "/app/palomir-cli") : chosen;
}

// The demo site with the grown table, and palomir-cli serving it.
class GrownSite
{
  public:
    static GrownSite &instance()
    {
        static GrownSite site;
        return site;
    }
    ~GrownSite()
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

    QString endpointFile() const
    {
        return path(QStringLiteral("demo/site/cadastros/paciente/paciente_serv.php"));
    }
    QString database() const { return path(QStringLiteral("demo/clinica.fdb")); }

    // The totals the site keeps for a while (the kit's count folder of this site).
    void forgetCounts() const
    {
        const QString root = QFileInfo(path(QStringLiteral("demo/site"))).canonicalFilePath();
        const QByteArray digest = QCryptographicHash::hash(root.toUtf8(), QCryptographicHash::Sha256).toHex();
        QDir(QDir::tempPath() + QStringLiteral("/palomir-contagens-") + QString::fromLatin1(digest.left(16)))
            .removeRecursively();
    }

    // The peak resident memory of the PHP server process, in KiB (0 when not found).
    qint64 phpPeakKib() const
    {
        const QString serve = QString::number(m_server->processId());
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(serve));
        if (!children.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &pid : children.readAll().split(' ')) {
            QFile status(QStringLiteral("/proc/%1/status").arg(QString::fromLatin1(pid.trimmed())));
            if (pid.trimmed().isEmpty() || !status.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromLatin1(status.readAll());
            if (!text.contains(QLatin1String("Name:\tphp")))
                continue;
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+)")).match(text);
            return m.captured(1).toLongLong();
        }
        return 0;
    }

    // isql-fb on the clinic database with the site's Firebird root.
    QByteArray isql(const QString &script, double *seconds = nullptr) const
    {
        const QString input = path(QStringLiteral("script.sql"));
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) < 0)
            throw std::runtime_error("cannot write the isql script");
        file.close();
        QProcess process;
        process.setProcessEnvironment(isqlEnvironment());
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral("isql-fb"),
                      {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                       QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-i"), input,
                       database()});
        process.waitForFinished(-1);
        if (seconds)
            *seconds = timer.nsecsElapsed() / 1e9;
        const QByteArray errors = process.readAllStandardError();
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
            !errors.trimmed().isEmpty())
            throw std::runtime_error("isql-fb: " + errors.toStdString());
        return process.readAllStandardOutput();
    }

    // One GET with the signed-in session: the body, its time in seconds.
    QByteArray get(const QString &relative, double *seconds)
    {
        QByteArray body;
        const QByteArray url = (m_address + relative).toUtf8();
        curl_easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &body);
        QElapsedTimer timer;
        timer.start();
        const CURLcode code = curl_easy_perform(m_curl);
        *seconds = timer.nsecsElapsed() / 1e9;
        long status = 0;
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
        if (code != CURLE_OK || status != 200)
            throw std::runtime_error("GET " + url.toStdString() + " answered " + std::to_string(status) +
                                     ": " + body.left(400).toStdString());
        return body;
    }

  private:
    GrownSite()
    {
        QFile marker(path(QStringLiteral("pronto")));
        if (!marker.open(QIODevice::ReadOnly))
            make();
        else
            m_project = marker.readAll().trimmed().toInt();
        serve();
    }

    QString path(const QString &relative) const { return QDir(cacheFolder()).filePath(relative); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name :
             {"PALOMIR_PASSWORD", "PALOMIR_SITE_PASSWORD", "PALOMIR_PHP", "PALOMIR_FIREBIRD_ROOT"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("home/data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("home/cache")));
        return environment;
    }

    QProcessEnvironment isqlEnvironment() const
    {
        QProcessEnvironment environment = this->environment();
        environment.insert(
            FirebirdEmbeddedRoot(path(QStringLiteral("home/cache/palomir/firebird-root"))).environment());
        return environment;
    }

    void gfix(const QStringList &arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(isqlEnvironment());
        process.start(QStringLiteral("gfix"),
                      arguments + QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA"), database()});
        process.waitForFinished(-1);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            throw std::runtime_error("gfix: " + process.readAllStandardError().toStdString());
    }

    QByteArray cli(const QStringList &arguments, const QString &sitePassword = QString()) const
    {
        QProcess process;
        QProcessEnvironment environment = this->environment();
        if (!sitePassword.isEmpty())
            environment.insert(QStringLiteral("PALOMIR_SITE_PASSWORD"), sitePassword);
        process.setProcessEnvironment(environment);
        process.start(program(), arguments);
        process.closeWriteChannel();
        process.waitForFinished(-1);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            throw std::runtime_error("palomir-cli " + arguments.value(0).toStdString() + ": " +
                                     process.readAllStandardError().toStdString());
        return process.readAllStandardOutput();
    }

    QStringList signedIn() const
    {
        return {QStringLiteral("--repo"), path(QStringLiteral("PROJETOS.FDB")), QStringLiteral("--password"),
                kAdminPassword};
    }

    void make()
    {
        QDir(cacheFolder()).removeRecursively();
        QDir().mkpath(cacheFolder());
        QElapsedTimer timer;
        timer.start();
        cli({QStringLiteral("init"), QStringLiteral("--repo"), path(QStringLiteral("PROJETOS.FDB")),
             QStringLiteral("--admin-password"), kAdminPassword});
        m_project = cli(QStringList{QStringLiteral("demo")} + signedIn() +
                            QStringList{QStringLiteral("--output"), path(QStringLiteral("demo"))},
                        kSitePassword)
                        .trimmed()
                        .toInt();
        // Copies of the demo's 3,000 patients under new keys. Meanwhile the
        // checks of the insert trigger are off (the copies passed them once)
        // and the indexes that no constraint needs too (rebuilt once at the
        // end); the file is written without waiting for the disk, which only
        // reads follow.
        gfix({QStringLiteral("-write"), QStringLiteral("async")});
        const QString ownIndexes = QStringLiteral(
            "  FOR SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME = 'PACIENTE' AND "
            "NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME) "
            "INTO :N DO\n");
        isql(QStringLiteral(
                 "SET TERM ^ ;\n"
                 "ALTER TRIGGER PACIENTE_BIU INACTIVE^\n"
                 "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN\n%2"
                 "    EXECUTE STATEMENT 'ALTER INDEX ' || N || ' INACTIVE';\n"
                 "END^\n"
                 "COMMIT^\n"
                 "EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN\n"
                 "  WHILE (K * 3000 < %1) DO BEGIN\n"
                 "    INSERT INTO PACIENTE (ID, NOME, CPF, SEXO, DATANASCIMENTO, NOME_MAE, EMAIL, "
                 "TELEFONE, CELULAR, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CONVENIO, ATIVO, USER1, "
                 "DATAUSER1, IP1, VERSAO1)\n"
                 "    SELECT ID + :K * 3000, NOME, CPF, SEXO, DATANASCIMENTO, NOME_MAE, EMAIL, TELEFONE, "
                 "CELULAR, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CONVENIO, ATIVO, USER1, DATAUSER1, "
                 "IP1, VERSAO1 FROM PACIENTE WHERE ID <= 3000 AND ID + :K * 3000 <= %1;\n"
                 "    K = K + 1;\n"
                 "  END\n"
                 "END^\n"
                 "COMMIT^\n"
                 "ALTER TRIGGER PACIENTE_BIU ACTIVE^\n"
                 "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN\n%2"
                 "    EXECUTE STATEMENT 'ALTER INDEX ' || N || ' ACTIVE';\n"
                 "END^\n"
                 "COMMIT^\n"
                 // Every index of the table, the search index too where the demo has one.
                 "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN\n"
                 "  FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'PACIENTE' "
                 "INTO :N DO\n"
                 "    EXECUTE STATEMENT 'SET STATISTICS INDEX ' || N;\n"
                 "END^\n"
                 "SET TERM ; ^\n"
                 "ALTER SEQUENCE GEN_PACIENTE RESTART WITH %1;\n"
                 "COMMIT;\n")
                 .arg(rows())
                 .arg(ownIndexes));
        cli(QStringList{QStringLiteral("build")} + signedIn() +
            QStringList{QStringLiteral("--project"), QString::number(m_project)});
        QFile marker(path(QStringLiteral("pronto")));
        if (!marker.open(QIODevice::WriteOnly) || marker.write(QByteArray::number(m_project)) < 0)
            throw std::runtime_error("cannot write the cache marker");
        std::fprintf(stderr, "serv_endpoint: demo site with %d patients made in %.1f s in %s\n", rows(),
                     timer.elapsed() / 1000.0, qPrintable(cacheFolder()));
    }

    void serve()
    {
        m_server = std::make_unique<QProcess>();
        m_server->setProcessEnvironment(environment());
        m_server->setStandardErrorFile(path(QStringLiteral("serve.log")));
        m_server->start(program(), QStringList{QStringLiteral("serve")} + signedIn() +
                                       QStringList{QStringLiteral("--project"), QString::number(m_project),
                                                   QStringLiteral("--port"), QStringLiteral("0")});
        m_server->waitForStarted();
        m_server->closeWriteChannel();
        while (!m_server->canReadLine() && m_server->state() == QProcess::Running)
            m_server->waitForReadyRead(30000);
        m_address = QString::fromUtf8(m_server->readLine()).trimmed();
        if (!m_address.startsWith(QLatin1String("http://")))
            throw std::runtime_error("serve gave no address (see serve.log in the cache folder)");

        m_curl = curl_easy_init();
        curl_easy_setopt(m_curl, CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, 600L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &GrownSite::collect);
        QByteArray body;
        const QByteArray url = (m_address + QStringLiteral("loginx.php")).toUtf8();
        const QByteArray form =
            "email=admin%40vidaplena.example&senha=" + QUrl::toPercentEncoding(kSitePassword);
        curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(m_curl, CURLOPT_COPYPOSTFIELDS, form.constData());
        long status = 0;
        if (curl_easy_perform(m_curl) == CURLE_OK)
            curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
        if (status != 303)
            throw std::runtime_error("sign-in answered " + std::to_string(status));
    }

    static size_t collect(char *data, size_t size, size_t count, void *target)
    {
        static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
        return size * count;
    }

    int m_project = 0;
    std::unique_ptr<QProcess> m_server;
    QString m_address;
    CURL *m_curl = nullptr;
};

// The text of the PHP string literals that make up `$name = ...;` in the
// generated endpoint (its select list and FROM part).
QString phpConcatenation(const QString &source, const QString &name)
{
    const qsizetype start = source.indexOf(QStringLiteral("\n$%1 = ").arg(name));
    const qsizetype end = source.indexOf(QStringLiteral(";\n"), start);
    if (start < 0 || end < 0)
        throw std::runtime_error("no $" + name.toStdString() + " in the generated endpoint");
    QString text;
    static const QRegularExpression literal(QStringLiteral("\"([^\"]*)\""));
    for (const QRegularExpressionMatch &m : literal.globalMatch(source.mid(start, end - start)))
        text += m.captured(1);
    return text;
}

// The floor: one page read by its key, the endpoint's columns and joins.
QString floorScript(const QString &endpointFile)
{
    QFile endpoint(endpointFile);
    if (!endpoint.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + endpointFile.toStdString());
    const QString source =
        QString::fromUtf8(endpoint.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return QStringLiteral("SET LIST ON;\nSELECT FIRST %1 ").arg(kPageLength) +
           phpConcatenation(source, QStringLiteral("corpo")) + QStringLiteral(" ORDER BY A.ID DESC;\n");
}

// MiddleTurns: the page after a middle page, again and again (a page turn
// there); Middle: a jump to the middle page.
enum class Where { First, Second, Middle, MiddleTurns, Last };

struct Scenario
{
    const char *name;
    QString search;
    Where where;
    bool forgetCounts; // the first visit: the total not counted yet
    bool pageTurn;     // goal: at most 3x the floor
};

const Scenario kScenarios[] = {
    {"first_visit", QString(), Where::First, true, false},
    {"page1", QString(), Where::First, false, true},
    {"page2", QString(), Where::Second, false, true},
    {"middle_jump", QString(), Where::Middle, false, false},
    {"middle_turn", QString(), Where::MiddleTurns, false, true},
    {"last_page", QString(), Where::Last, false, true},
    {"search_page1", kSearch, Where::First, false, false},
    {"search_page2", kSearch, Where::Second, false, false},
    {"search_date", QStringLiteral("05/1990"), Where::First, false, false},
    {"search_digits", QStringLiteral("100.040"), Where::First, false, false},
};

std::map<std::string, double> &seconds()
{
    static std::map<std::string, double> values;
    return values;
}
std::map<std::string, qint64> &filteredRows()
{
    static std::map<std::string, qint64> values;
    return values;
}
QString &floorFirstKey()
{
    static QString key;
    return key;
}

QString request(const Scenario &scenario, qint64 start)
{
    return QStringLiteral("cadastros/paciente/paciente_serv.php?draw=1&start=%1&length=%2"
                          "&order%5B0%5D%5Bcolumn%5D=0&order%5B0%5D%5Bdir%5D=asc&search%5Bvalue%5D=%3")
        .arg(start)
        .arg(kPageLength)
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(scenario.search)));
}

// The ID in the first row (the grid's ID column).
QString firstKey(const QJsonObject &json)
{
    return json.value(QStringLiteral("data")).toArray().at(0).toArray().at(1).toString();
}

void Endpoint(benchmark::State &state, const Scenario &scenario)
{
    try {
        GrownSite &site = GrownSite::instance();
        double ignored = 0;
        // The filtered count tells where the pages start (not timed).
        const QJsonObject first = QJsonDocument::fromJson(site.get(request(scenario, 0), &ignored)).object();
        const qint64 filtered = first.value(QStringLiteral("recordsFiltered")).toInteger();
        const qint64 lastStart = std::max<qint64>(0, (filtered - 1) / kPageLength * kPageLength);
        qint64 start = 0;
        switch (scenario.where) {
        case Where::First:
            break;
        case Where::Second:
            start = kPageLength;
            break;
        case Where::Middle:
        case Where::MiddleTurns:
            start = filtered / 2 / kPageLength * kPageLength;
            break;
        case Where::Last:
            start = lastStart;
            break;
        }
        if (scenario.where == Where::First && scenario.search.isEmpty() && !floorFirstKey().isEmpty() &&
            firstKey(first) != floorFirstKey())
            throw std::runtime_error("the endpoint's first page does not start at the floor's first key");
        if (scenario.where == Where::MiddleTurns)
            site.get(request(scenario, start), &ignored);
        double total = 0;
        for (auto _ : state) {
            if (scenario.where == Where::MiddleTurns)
                start += kPageLength;
            if (scenario.forgetCounts)
                site.forgetCounts();
            double elapsed = 0;
            const QJsonObject json =
                QJsonDocument::fromJson(site.get(request(scenario, start), &elapsed)).object();
            state.SetIterationTime(elapsed);
            total += elapsed;
            if (json.value(QStringLiteral("data")).toArray().isEmpty())
                throw std::runtime_error("an empty page at start " + std::to_string(start));
        }
        seconds()[scenario.name] = total / double(state.iterations());
        filteredRows()[scenario.name] = filtered;
        state.counters["rows_filtered"] = double(filtered);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}

void Floor(benchmark::State &state)
{
    try {
        GrownSite &site = GrownSite::instance();
        const QString script = floorScript(site.endpointFile());
        double total = 0;
        for (auto _ : state) {
            double elapsed = 0;
            const QString out = QString::fromUtf8(site.isql(script, &elapsed));
            state.SetIterationTime(elapsed);
            total += elapsed;
            floorFirstKey() = QRegularExpression(QStringLiteral("(?m)^ID\\s+(\\S+)")).match(out).captured(1);
        }
        seconds()["floor"] = total / double(state.iterations());
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::RegisterBenchmark("Floor/isql_first_page_by_key", Floor)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (const Scenario &scenario : kScenarios)
        benchmark::RegisterBenchmark((std::string("Endpoint/") + scenario.name).c_str(),
                                     [&scenario](benchmark::State &state) { Endpoint(state, scenario); })
            ->Iterations(3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const auto floor = seconds().find("floor");
    std::printf("\n%-14s %10s %12s %9s  %s\n", "scenario", "endpoint s", "rows", "x floor", "goal");
    if (floor != seconds().end())
        std::printf("%-14s %10.3f %12s %9s  isql-fb, SELECT FIRST %d ... ORDER BY A.ID DESC\n", "floor",
                    floor->second, "-", "1.00", kPageLength);
    for (const Scenario &scenario : kScenarios) {
        const auto found = seconds().find(scenario.name);
        if (found == seconds().end()) {
            std::printf("%-14s %10s %12s %9s  failed (see above)\n", scenario.name, "-", "-", "-");
            continue;
        }
        const double ratio = floor == seconds().end() ? 0 : found->second / floor->second;
        QString goal = QStringLiteral("-");
        if (scenario.pageTurn)
            goal = QStringLiteral("<= 3x floor: %1").arg(ratio <= 3.0 ? QStringLiteral("met") : QStringLiteral("NOT met"));
        else if (!scenario.search.isEmpty())
            goal = QStringLiteral("< 1.5 s: %1").arg(found->second < 1.5 ? QStringLiteral("met") : QStringLiteral("NOT met"));
        std::printf("%-14s %10.3f %12lld %9.2f  %s\n", scenario.name, found->second,
                    static_cast<long long>(filteredRows()[scenario.name]), ratio, qPrintable(goal));
    }
    std::printf("PHP server peak memory: %lld KiB\n",
                static_cast<long long>(GrownSite::instance().phpPeakKib()));
    curl_global_cleanup();
    return 0;
}
