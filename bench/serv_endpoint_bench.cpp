// The listing data endpoint of a generated page (<file>_serv.php) over a
// table of 1,000,000 rows, beside the same SQL statements run by isql-fb, in
// one run: page 1 and the last page, without and with a search value. The
// endpoint runs under `palomir-cli serve` (PHP's built-in server, PDO
// Firebird) and is asked over HTTP with a signed-in session, as the grid asks
// it. Goal: the endpoint adds at most 20% to the time of its own statements.
//
// The site is the demo (palomir-cli init, demo, build) with PACIENTE grown
// from 3,000 to 1,000,000 rows; it is made once and kept in
// $PALOMIR_BENCH_CACHE (default build/bench/cache/serv_endpoint), so reruns
// start at once. Delete that folder to make it again. The statements given
// to isql-fb are read from the generated endpoint itself, and each isql-fb
// answer is checked against the endpoint's (counts and first key).
// Run it through scripts/bench.

#include "platform/FirebirdEmbeddedRoot.h"

#include <QDir>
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

constexpr int kRows = 1000000;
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
    return QStringLiteral(PALOMIR_BENCH_BINARY_DIR "/app/palomir-cli");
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
        // and the two plain indexes too (rebuilt once at the end); the file
        // is written without waiting for the disk, which only reads follow.
        gfix({QStringLiteral("-write"), QStringLiteral("async")});
        isql(QStringLiteral(
                 "SET TERM ^ ;\n"
                 "ALTER TRIGGER PACIENTE_BIU INACTIVE^\n"
                 "ALTER INDEX IDX_PACIENTE_NOME INACTIVE^\n"
                 "ALTER INDEX IDX_PACIENTE_CPF INACTIVE^\n"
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
                 "ALTER INDEX IDX_PACIENTE_NOME ACTIVE^\n"
                 "ALTER INDEX IDX_PACIENTE_CPF ACTIVE^\n"
                 "SET TERM ; ^\n"
                 "ALTER SEQUENCE GEN_PACIENTE RESTART WITH %1;\n"
                 "SET STATISTICS INDEX PK_PACIENTE;\n"
                 "SET STATISTICS INDEX IDX_PACIENTE_NOME;\n"
                 "COMMIT;\n")
                 .arg(kRows));
        cli(QStringList{QStringLiteral("build")} + signedIn() +
            QStringList{QStringLiteral("--project"), QString::number(m_project)});
        QFile marker(path(QStringLiteral("pronto")));
        if (!marker.open(QIODevice::WriteOnly) || marker.write(QByteArray::number(m_project)) < 0)
            throw std::runtime_error("cannot write the cache marker");
        std::fprintf(stderr, "serv_endpoint: demo site with %d patients made in %.1f s in %s\n", kRows,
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
// generated endpoint (its FROM part and its select list).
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

// The statements the endpoint runs for one request, as isql-fb takes them.
struct Statements
{
    QString from;         // " FROM PACIENTE A LEFT JOIN ..."
    QString totalFrom;    // the total count's FROM (the table alone)
    QString columns;      // the select list of the page query
    QStringList searches; // the global search's conditions, "?" for the value

    static Statements read(const QString &file)
    {
        QFile endpoint(file);
        if (!endpoint.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.toStdString());
        const QString source =
            QString::fromUtf8(endpoint.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        Statements statements;
        statements.from = phpConcatenation(source, QStringLiteral("de"));
        // "$deTotal = $de;" holds no literal: the total counts over the joins.
        statements.totalFrom = phpConcatenation(source, QStringLiteral("deTotal"));
        if (statements.totalFrom.isEmpty())
            statements.totalFrom = statements.from;
        const QString body = phpConcatenation(source, QStringLiteral("corpo"));
        statements.columns = body.left(body.indexOf(QStringLiteral(" FROM ")));
        const qsizetype global = source.indexOf(QStringLiteral("// 2. Filtro Global"));
        const qsizetype columns = source.indexOf(QStringLiteral("// 3. Filtros"), global);
        static const QRegularExpression condition(QStringLiteral("\"\\s*([^\"]* LIKE [^\"]*)\""));
        for (const QRegularExpressionMatch &m : condition.globalMatch(source.mid(global, columns - global)))
            statements.searches << m.captured(1);
        if (statements.searches.isEmpty() || statements.columns.isEmpty())
            throw std::runtime_error("the generated endpoint has an unexpected shape");
        return statements;
    }

    QString where(const QString &search) const
    {
        if (search.isEmpty())
            return QStringLiteral("(1=1) AND 1=1");
        QString value = QStringLiteral("%") + search + QStringLiteral("%");
        value.replace(u'\'', QStringLiteral("''"));
        QStringList conditions;
        for (QString c : searches)
            conditions << c.replace(u'?', u'\'' + value + u'\'');
        return QStringLiteral("(1=1) AND 1=1 AND (") + conditions.join(QStringLiteral(" OR ")) + u')';
    }

    // Total, filtered count and the page, as the endpoint runs them: without
    // a search the filtered count is the total; a page of the second half is
    // read from the end in ascending order.
    QString script(const QString &search, int start, qint64 filtered) const
    {
        const QString condition = where(search);
        QString text = QStringLiteral("SET LIST ON;\n") + QStringLiteral("SELECT COUNT(A.ID) AS TOTAL") +
                       totalFrom + QStringLiteral(" WHERE (1=1);\n");
        if (!search.isEmpty())
            text += QStringLiteral("SELECT COUNT(A.ID) AS FILTRADOS") + from + QStringLiteral(" WHERE ") +
                    condition + QStringLiteral(";\n");
        const qint64 left = std::max<qint64>(0, filtered - start);
        const bool fromEnd = start > left;
        const qint64 count = fromEnd ? std::min<qint64>(kPageLength, left) : kPageLength;
        return text +
               QStringLiteral("SELECT FIRST %1 SKIP %2").arg(count).arg(fromEnd ? left - count : start) +
               columns + from + QStringLiteral(" WHERE ") + condition +
               (fromEnd ? QStringLiteral(" ORDER BY A.ID ASC;\n") : QStringLiteral(" ORDER BY A.ID DESC;\n"));
    }
    static bool readsFromEnd(int start, qint64 filtered) { return start > filtered - start; }
};

struct Scenario
{
    const char *name;
    QString search;
    bool lastPage;
};

const Scenario kScenarios[] = {
    {"page1", QString(), false},
    {"last_page", QString(), true},
    {"page1_search", kSearch, false},
    {"last_page_search", kSearch, true},
};

// What the endpoint answered for a scenario (the isql-fb side must agree).
struct Answer
{
    qint64 total = 0;
    qint64 filtered = 0;
    QString firstKey;
    int start = 0;
};

std::map<std::string, Answer> &answers()
{
    static std::map<std::string, Answer> values;
    return values;
}
std::map<std::string, double> &seconds()
{
    static std::map<std::string, double> values;
    return values;
}

QString request(const Scenario &scenario, int start)
{
    return QStringLiteral("cadastros/paciente/paciente_serv.php?draw=1&start=%1&length=%2"
                          "&order%5B0%5D%5Bcolumn%5D=0&order%5B0%5D%5Bdir%5D=asc&search%5Bvalue%5D=%3")
        .arg(start)
        .arg(kPageLength)
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(scenario.search)));
}

void Endpoint(benchmark::State &state, const Scenario &scenario)
{
    try {
        GrownSite &site = GrownSite::instance();
        Answer answer;
        if (scenario.lastPage) {
            // The filtered count tells where the last page starts (not timed).
            double ignored = 0;
            const QJsonObject first =
                QJsonDocument::fromJson(site.get(request(scenario, 0), &ignored)).object();
            answer.total = first.value(QStringLiteral("recordsTotal")).toInteger();
            answer.filtered = first.value(QStringLiteral("recordsFiltered")).toInteger();
            answer.start = int(std::max<qint64>(0, answer.filtered - kPageLength));
            // Known now: the statements' side runs even when the page itself fails.
            answers()[scenario.name] = answer;
        }
        double total = 0;
        for (auto _ : state) {
            double elapsed = 0;
            const QJsonObject json =
                QJsonDocument::fromJson(site.get(request(scenario, answer.start), &elapsed)).object();
            state.SetIterationTime(elapsed);
            total += elapsed;
            answer.total = json.value(QStringLiteral("recordsTotal")).toInteger();
            answer.filtered = json.value(QStringLiteral("recordsFiltered")).toInteger();
            answer.firstKey = json.value(QStringLiteral("data")).toArray().at(0).toArray().at(1).toString();
        }
        answers()[scenario.name] = answer;
        seconds()[std::string("endpoint/") + scenario.name] = total / double(state.iterations());
        state.counters["rows_filtered"] = double(answer.filtered);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}

void Isql(benchmark::State &state, const Scenario &scenario)
{
    try {
        GrownSite &site = GrownSite::instance();
        const auto found = answers().find(scenario.name);
        if (found == answers().end()) {
            state.SkipWithError("the endpoint side of this scenario did not run");
            return;
        }
        const Answer &expected = found->second;
        const QString script =
            Statements::read(site.endpointFile()).script(scenario.search, expected.start, expected.filtered);
        const bool fromEnd = Statements::readsFromEnd(expected.start, expected.filtered);
        double total = 0;
        for (auto _ : state) {
            double elapsed = 0;
            const QString out = QString::fromUtf8(site.isql(script, &elapsed));
            state.SetIterationTime(elapsed);
            total += elapsed;
            // The same statements give the same answer.
            const auto value = [&out](const QString &name, bool last = false) {
                QString found;
                for (const QRegularExpressionMatch &m :
                     QRegularExpression(QStringLiteral("(?m)^%1\\s+(\\S+)").arg(name)).globalMatch(out)) {
                    found = m.captured(1);
                    if (!last)
                        break;
                }
                return found;
            };
            const QString filtered = value(QStringLiteral("FILTRADOS"));
            if (value(QStringLiteral("TOTAL")).toLongLong() != expected.total ||
                (filtered.isEmpty() ? expected.total : filtered.toLongLong()) != expected.filtered ||
                (!expected.firstKey.isEmpty() && value(QStringLiteral("ID"), fromEnd) != expected.firstKey)) {
                state.SkipWithError(
                    ("isql-fb and the endpoint disagree: " + out.left(300).toStdString()).c_str());
                return;
            }
        }
        seconds()[std::string("isql/") + scenario.name] = total / double(state.iterations());
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}

// isql-fb starting and attaching, without a statement: part of its side.
void IsqlStartAndAttach(benchmark::State &state)
{
    try {
        GrownSite &site = GrownSite::instance();
        for (auto _ : state) {
            double elapsed = 0;
            site.isql(QStringLiteral("SELECT 1 FROM RDB$DATABASE;\n"), &elapsed);
            state.SetIterationTime(elapsed);
        }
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
    for (const Scenario &scenario : kScenarios) {
        benchmark::RegisterBenchmark((std::string("Endpoint/") + scenario.name).c_str(),
                                     [&scenario](benchmark::State &state) { Endpoint(state, scenario); })
            ->Iterations(3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Isql/") + scenario.name).c_str(),
                                     [&scenario](benchmark::State &state) { Isql(state, scenario); })
            ->Iterations(3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("IsqlStartAndAttach", IsqlStartAndAttach)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%-18s %12s %12s %8s  goal endpoint <= 1.20 x its SQL\n", "scenario", "endpoint s",
                "isql-fb s", "ratio");
    for (const Scenario &scenario : kScenarios) {
        const auto endpoint = seconds().find(std::string("endpoint/") + scenario.name);
        const auto isql = seconds().find(std::string("isql/") + scenario.name);
        if (isql == seconds().end())
            continue;
        if (endpoint == seconds().end()) {
            std::printf("%-18s %12s %12.3f %8s  endpoint failed (see above)\n", scenario.name, "-",
                        isql->second, "-");
            continue;
        }
        const double ratio = endpoint->second / isql->second;
        std::printf("%-18s %12.3f %12.3f %8.2f  %s\n", scenario.name, endpoint->second, isql->second, ratio,
                    ratio <= 1.20 ? "met" : "NOT met");
    }
    curl_global_cleanup();
    return 0;
}
