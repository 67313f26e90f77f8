// The data module on a repository of workspace size: one project of 300
// pages, each with a master and a detail block of 30 fields (18,000 field
// rows). Measures what the workspace and the generators do with it: opening
// the project's row sets, moving from page to page (blocks reopened, the
// block's TOTAL, the fields of its first block and the line width of the
// first field), walking every page, block and field, and posting field edits
// under the commit policy (retaining commit, reopen, back to the row).
// Run it through scripts/bench; the goal for a page move is one frame, 16 ms.

#include "platform/ConnectionParameters.h"
#include "platform/FirebirdConnection.h"
#include "repository/RepositoryBootstrap.h"
#include "repository/TDados.h"
#include "shell/Session.h"

#include "support/SilentInteraction.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int pageCount = 300;
constexpr int blocksPerPage = 2;
constexpr int fieldsPerBlock = 30;

// The repository, made once for the whole run.
class Repository
{
  public:
    static Repository &instance()
    {
        static Repository repository;
        return repository;
    }

    ConnectionParameters parameters() const
    {
        return ConnectionParameters(m_dir.filePath(QStringLiteral("PROJETOS.FDB")), 3,
                                    QStringLiteral("SYSDBA"), QString());
    }
    int project() const { return m_project; }

  private:
    Repository()
    {
        QElapsedTimer timer;
        timer.start();
        RepositoryBootstrap(parameters())
            .prepare(QStringLiteral("bench"), {QStringLiteral("127.0.0.1"), QStringLiteral("Palomir-bench")});
        FirebirdConnection connection(parameters());
        connection.open();
        connection.executeImmediate(
            QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME, TIPO) VALUES (1, 'Hospital', 'PHP')"));
        m_project = 1;
        connection.executeImmediate(QStringLiteral("INSERT INTO PROJETO_USUARIO (PROJETO, USUARIO, USER1, "
                                                   "DATAUSER1) VALUES (1, 1, 1, CURRENT_TIMESTAMP)"));
        connection.executeImmediate(
            QStringLiteral("INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (1, 1, 'Principal')"));
        connection.executeImmediate(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE P INTEGER = 0; DECLARE B INTEGER; DECLARE F INTEGER; "
                "DECLARE PAGINA INTEGER; DECLARE TABELA INTEGER; BEGIN "
                "WHILE (P < %1) DO BEGIN "
                "  INSERT INTO PAGINAS (PROJETO, SISTEMA, PAGINACAO, TITULO, TIPO, NOMEARQUIVO, TRAVADO) "
                "  VALUES (1, 1, 10, 'Página ' || LPAD(:P, 3, '0'), 'Banco de Dados', 'p' || :P, 'N') "
                "  RETURNING INDICE INTO :PAGINA; "
                "  B = 0; WHILE (B < %2) DO BEGIN "
                "    INSERT INTO TABELAS (PROJETO, PAGINA, NOME, TIPO, ORDEM, BOTAOINSERT) "
                "    VALUES (1, :PAGINA, 'TABELA' || :P || '_' || :B, IIF(:B = 0, 'M', 'D'), :B, 'S') "
                "    RETURNING INDICE INTO :TABELA; "
                "    F = 0; WHILE (F < %3) DO BEGIN "
                "      INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO, TITULO, TIPO, TABULACAO, GRUPO, "
                "LINHA, "
                "        NUMERO, COMPRIMENTO, MARCADO, INCLUIR, MARCADO1, OBRIGATORIO, ONCHANGE) "
                "      VALUES (1, :PAGINA, :TABELA, 'CAMPO' || :F, 'Campo ' || :F, 'TEXTO', 'Dados', "
                "        IIF(MOD(:F, 10) = 9, NULL, 'Grupo ' || (:F / 10)), :F / 3, :F, 4, 'S', 'S', 'S', "
                "'N', "
                "        IIF(MOD(:F, 5) = 0, 'validar(this)', NULL)); "
                "      F = F + 1; END "
                "    B = B + 1; END "
                "  P = P + 1; END "
                "END")
                .arg(pageCount)
                .arg(blocksPerPage)
                .arg(fieldsPerBlock));
        connection.close();
        std::fprintf(stderr, "repository: %d pages, %d field rows written in %.1f s\n", pageCount,
                     pageCount * blocksPerPage * fieldsPerBlock, timer.elapsed() / 1000.0);
    }

    QTemporaryDir m_dir;
    int m_project = 0;
};

// The data module as the workspace holds it, logged in as user 1.
struct Workspace
{
    Workspace() : dados(Repository::instance().parameters(), session, silent)
    {
        session.codusuario = QStringLiteral("1");
        session.workstationAddress = QStringLiteral("127.0.0.1");
        session.versionText = QStringLiteral("Palomir-bench");
    }

    void openProject()
    {
        RowSet &projeto = dados.Projeto();
        projeto.setParameter(QStringLiteral("ID"), 1);
        projeto.open();
        projeto.locate(QStringLiteral("PROJETO"), Repository::instance().project());
        dados.Sistema().open();
        RowSet &paginas = dados.Paginas();
        paginas.setParameter(QStringLiteral("PROJETO"), Repository::instance().project());
        paginas.open();
        paginas.fetchAll();
    }

    void closeProject()
    {
        for (const char *name : {"Campos", "Tabelas", "Paginas", "Sistema", "Projeto"})
            dados.rowSet(QString::fromLatin1(name)).close();
    }

    // What the workspace does when a page becomes current: its blocks, the
    // first block's total and fields, the first field's line width.
    void showPage(int row)
    {
        RowSet &paginas = dados.Paginas();
        paginas.moveTo(row);
        RowSet &tabelas = dados.Tabelas();
        tabelas.close();
        tabelas.setParameter(QStringLiteral("PROJETO"), paginas.value(QStringLiteral("PROJETO")));
        tabelas.setParameter(QStringLiteral("PAGINA"), paginas.value(QStringLiteral("INDICE")));
        tabelas.open();
        showBlock();
    }

    void showBlock()
    {
        RowSet &tabelas = dados.Tabelas();
        benchmark::DoNotOptimize(tabelas.value(QStringLiteral("TOTAL")));
        RowSet &campos = dados.Campos();
        campos.close();
        campos.setParameter(QStringLiteral("TABELA"), tabelas.value(QStringLiteral("INDICE")));
        campos.open();
        benchmark::DoNotOptimize(dados.lineWidth());
    }

    Session session;
    SilentInteraction silent;
    TDados dados;
};

void OpenProject(benchmark::State &state)
{
    Workspace workspace;
    for (auto _ : state) {
        workspace.openProject();
        workspace.showPage(0);
        state.PauseTiming();
        workspace.closeProject();
        state.ResumeTiming();
    }
}

// One iteration is one page move; the pages are visited in turn.
void MovePageToPage(benchmark::State &state)
{
    Workspace workspace;
    workspace.openProject();
    int page = 0;
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        workspace.showPage(page);
        slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
        page = (page + 1) % pageCount;
    }
    state.counters["slowest_ms"] = slowest;
}

// Every page, every block, every field with its TemEvento and line width.
void WalkEveryPageBlockAndField(benchmark::State &state)
{
    Workspace workspace;
    workspace.openProject();
    long fields = 0;
    double elapsedUs = 0;
    for (auto _ : state) {
        fields = 0;
        QElapsedTimer timer;
        timer.start();
        for (int page = 0; page < pageCount; ++page) {
            workspace.showPage(page);
            RowSet &tabelas = workspace.dados.Tabelas();
            for (tabelas.first(); !tabelas.eof(); tabelas.next()) {
                if (tabelas.currentRow() > 0)
                    workspace.showBlock();
                RowSet &campos = workspace.dados.Campos();
                for (campos.first(); !campos.eof(); campos.next()) {
                    benchmark::DoNotOptimize(campos.value(QStringLiteral("TemEvento")));
                    benchmark::DoNotOptimize(workspace.dados.lineWidth());
                    ++fields;
                }
            }
        }
        elapsedUs = timer.nsecsElapsed() / 1e3;
    }
    state.counters["fields"] = static_cast<double>(fields);
    state.counters["per_field_us"] = fields > 0 ? elapsedUs / static_cast<double>(fields) : 0;
}

// One iteration is one field edit posted, committed and re-read.
void PostFieldEdit(benchmark::State &state)
{
    Workspace workspace;
    workspace.openProject();
    workspace.showPage(0);
    RowSet &campos = workspace.dados.Campos();
    int edits = 0;
    for (auto _ : state) {
        campos.moveTo(edits % fieldsPerBlock);
        if (campos.edit() != RowSet::Outcome::Done ||
            campos.setValue(QStringLiteral("TITULO"), QStringLiteral("Título %1").arg(edits)) !=
                RowSet::Outcome::Done ||
            campos.post() != RowSet::Outcome::Done) {
            state.SkipWithError("a rule refused the edit");
            return;
        }
        ++edits;
    }
}

BENCHMARK(OpenProject)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(MovePageToPage)->Unit(benchmark::kMillisecond)->Iterations(pageCount)->UseRealTime();
BENCHMARK(WalkEveryPageBlockAndField)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(PostFieldEdit)->Unit(benchmark::kMillisecond)->Iterations(1000)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
