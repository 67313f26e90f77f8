// The field builder on a wide table and the source database's table list on
// a large catalogue, on embedded databases in a temporary folder. Run it
// through scripts/bench.
//
//   BM_MontaCampos300          MontaCampos on a fresh page of a 300-column
//                              table, nothing to reuse (goal: under 1 s)
//   BM_AbrirTabelaOrigem/0|1   opening a source database of 2,000 tables with
//                              "Contar Registros" off / on

#include "design/FieldBuilder.h"
#include "design/SourceSchemaReader.h"
#include "design/TabelaFireBird.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdStatement.h"
#include "platform/UserInteraction.h"
#include "repository/RepositoryBootstrap.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/Session.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// LARGA gets this many columns counting ID, because the constructor's loop adds columns 1 to
// wideColumns - 1 after it. BM_MontaCampos300 requires MontaCampos to add exactly this many
// fields.
constexpr int wideColumns = 300;
// Tables T0001 to T2000 are created, and every even-numbered one also gets a sequence GEN_<name>,
// so half the catalogue has one.
constexpr int catalogueTables = 2000;

// Any message shown by the code under test throws, so a run cannot pass over a warning. Yes/no
// questions are answered no and text prompts are cancelled.
class SilentInteraction : public UserInteraction
{
  protected:
    void doShowMessage(const QString &text, MessageKind, const QString &) override
    {
        throw std::runtime_error("unexpected message: " + text.toStdString());
    }
    bool doAskYesNo(const QString &, Answer, const QString &) override { return false; }
    std::optional<QString> doAskText(const QString &, const QString &, Echo, const QString &) override
    {
        return std::nullopt;
    }
    void doReportProgress(int, int, const QString &) override {}
};

// Settings for an embedded database file at path. Every database in this benchmark uses the same
// user and dialect argument.
ConnectionParameters embedded(const QString &path)
{
    return ConnectionParameters(path, 3, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
}

// Column kinds in turn, so that every type rule is exercised; names that no
// name rule, no other page and no domain entry knows.
QString columnDefinition(int i)
{
    // i % 10 picks the type, so K001 is INTEGER, K010 is VARCHAR(40) and K011 is INTEGER again.
    static const char *types[] = {"VARCHAR(40)", "INTEGER",           "DATE",    "VARCHAR(120)",
                                  "SMALLINT",    "TIMESTAMP",         "CHAR(1)", "NUMERIC(15,2)",
                                  "TIME",        "BLOB SUB_TYPE TEXT"};
    // Names are zero-padded to three digits, so i = 4 gives "K004 SMALLINT".
    return QStringLiteral("K%1 %2").arg(i, 3, 10, QLatin1Char('0')).arg(QLatin1String(types[i % 10]));
}

// A repository with one project on an application database holding the wide
// table and the large catalogue; made once.
class Workspace
{
  public:
    // A function-local static: the databases are built on the first call and shared by both
    // benchmarks, which keeps their cost out of the timed loops.
    static Workspace &instance()
    {
        static Workspace workspace;
        return workspace;
    }

    TDados &dados() { return *m_dados; }
    TabelaFireBird &tabela() { return *m_tabela; }
    // The file lives in the temporary folder, which is removed together with the workspace at
    // program exit.
    QString applicationPath() const { return m_dir.filePath(QStringLiteral("APLICACAO.FDB")); }

    // Appends and posts a new Paginas row that points at table, so each MontaCampos run starts on
    // a page with no fields to reuse. Either refusal throws, and the titles count up from Página
    // 1.
    void addPage(const QString &table)
    {
        RowSet &paginas = m_dados->Paginas();
        if (paginas.append() != RowSet::Outcome::Done)
            throw std::runtime_error("page refused");
        paginas.setValue(QStringLiteral("PAGINACAO"), 10);
        paginas.setValue(QStringLiteral("TITULO"), QStringLiteral("Página %1").arg(++m_pages));
        paginas.setValue(QStringLiteral("TIPO"), QStringLiteral("Banco de Dados"));
        paginas.setValue(QStringLiteral("TABELAPADRAO"), table);
        if (paginas.post() != RowSet::Outcome::Done)
            throw std::runtime_error("page refused");
    }

  private:
    // The application database is built first, then the repository, then TDados. The order matters
    // because the PROJETO row stores the application path.
    Workspace()
    {
        FirebirdConnection application(embedded(applicationPath()));
        application.create(16384);
        QStringList columns{QStringLiteral("ID INTEGER NOT NULL PRIMARY KEY")};
        for (int i = 1; i < wideColumns; ++i)
            columns << columnDefinition(i);
        application.executeImmediate(
            QStringLiteral("CREATE TABLE LARGA (%1)").arg(columns.join(QStringLiteral(", "))));
        for (int t = 1; t <= catalogueTables; ++t) {
            const QString name = QStringLiteral("T%1").arg(t, 4, 10, QLatin1Char('0'));
            application.executeImmediate(
                QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))")
                    .arg(name));
            if (t % 2 == 0)
                application.executeImmediate(QStringLiteral("CREATE SEQUENCE GEN_%1").arg(name));
        }
        // Closed before the repository is prepared, because all later access goes through TDados.
        application.close();

        const QString repositoryPath = m_dir.filePath(QStringLiteral("PROJETOS.FDB"));
        // Lays out the repository schema in a new file. The project rows are then inserted through
        // a separate direct connection.
        RepositoryBootstrap(embedded(repositoryPath)).prepare(QStringLiteral("segredo"), {});
        FirebirdConnection repository(embedded(repositoryPath));
        repository.open();
        repository.executeImmediate(
            QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME, BANCO, DIALETO, USUARIO, SENHA, TIPO) "
                           "VALUES (1, 'Bancada', '%1', 3, 'SYSDBA', 'masterkey', 'PHP')")
                .arg(applicationPath()));
        // Links project 1 to user 1, which matches the codusuario set on the session below.
        repository.executeImmediate(
            QStringLiteral("INSERT INTO PROJETO_USUARIO (PROJETO, USUARIO, USER1, DATAUSER1) "
                           "VALUES (1, 1, 1, CURRENT_TIMESTAMP)"));
        repository.close();

        m_session.codusuario = QStringLiteral("1");
        m_session.workstationAddress = QStringLiteral("10.0.0.7");
        m_session.versionText = QStringLiteral("Palomir-bench");
        // Here TDados takes the repository's connection settings directly rather than a loaded
        // config.
        m_dados = std::make_unique<TDados>(embedded(repositoryPath), m_session, m_interaction);
        m_tabela = std::make_unique<TabelaFireBird>(*m_dados);
        RowSet &projeto = m_dados->Projeto();
        projeto.setParameter(QStringLiteral("ID"), 1);
        projeto.open();
        // Called only after Projeto is open on project 1.
        m_dados->projectOpened();
        RowSet &paginas = m_dados->Paginas();
        paginas.setParameter(QStringLiteral("PROJETO"), 1);
        // Paginas is left open on project 1 so that addPage can append to it.
        paginas.open();
    }

    // Declared first so it is destroyed last, after m_tabela and m_dados. m_session and
    // m_interaction are also declared before m_dados, so both outlive it.
    QTemporaryDir m_dir;
    Session m_session;
    SilentInteraction m_interaction;
    std::unique_ptr<TDados> m_dados;
    std::unique_ptr<TabelaFireBird> m_tabela;
    int m_pages = 0;
};

// Each iteration adds a fresh page outside the timer and then times only MontaCampos(true). The
// statement counter is read before and after to count the statements the build issued.
void BM_MontaCampos300(benchmark::State &state)
{
    Workspace &workspace = Workspace::instance();
    quint64 statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        workspace.addPage(QStringLiteral("LARGA"));
        const quint64 before = FirebirdStatement::executionCount();
        state.ResumeTiming();
        const FieldBuildResult result = FieldBuilder(workspace.dados(), workspace.tabela()).MontaCampos(true);
        // A run that stops, or adds any count other than 300 fields, fails the benchmark instead
        // of reporting a time for partial work.
        if (result.status != FieldBuildResult::Status::Done || result.added != wideColumns) {
            state.SkipWithError(("run ended early: " + result.error.toStdString()).c_str());
            return;
        }
        statements += FirebirdStatement::executionCount() - before;
    }
    state.counters["columns"] = wideColumns;
    // Average statements per column across all iterations: for example, 900 statements over 3
    // iterations of 300 columns gives 1.0.
    state.counters["statements_per_column"] =
        double(statements) / double(wideColumns) / double(state.iterations());
    // An inverted per-iteration rate of columns per second, which yields seconds per column.
    state.counters["cpu_seconds_per_column"] = benchmark::Counter(
        double(wideColumns), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Kept to three iterations because each one leaves another page in the shared repository.
BENCHMARK(BM_MontaCampos300)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AbrirTabelaOrigem(benchmark::State &state)
{
    Workspace &workspace = Workspace::instance();
    // The same settings as embedded(), passed as the text fields a database bar holds.
    const Connections::DatabaseBar bar{workspace.applicationPath(), QStringLiteral("3"),
                                       QStringLiteral("SYSDBA"), QStringLiteral("masterkey")};
    // Arg 0 lists the tables without row counts; arg 1 also counts the rows of each table.
    const bool contarRegistros = state.range(0) != 0;
    for (auto _ : state) {
        const QList<TableListRow> rows =
            SourceSchemaReader(workspace.dados()).AbrirTabelaOrigem(bar, contarRegistros);
        benchmark::DoNotOptimize(rows.size());
    }
    // The catalogue tables plus LARGA.
    state.counters["tables"] = catalogueTables + 1;
}
BENCHMARK(BM_AbrirTabelaOrigem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
