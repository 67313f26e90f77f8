// The main window on a project of 500 pages spread over the six menu
// columns, and one page whose block has 1,000 field rows. Measures what the
// person waits for: the map read and laid out, the map painted, the whole
// way from "the project list said OK" to the map drawn (goal: under
// 300 ms), and moving across the 1,000 field rows of the field grid with
// the property panel following; also the start of the program up to the
// login window. Runs offscreen; see scripts/bench.

#include "platform/ConnectionParameters.h"
#include "platform/FirebirdConnection.h"
#include "repository/RepositoryBootstrap.h"
#include "repository/TDados.h"
#include "shell/LoginController.h"
#include "shell/LoginFirstStart.h"
#include "shell/LoginMemory.h"
#include "shell/PageMapSource.h"
#include "shell/Session.h"
#include "shell/WorkspaceRows.h"
#include "shell/ui/PageMapView.h"
#include "shell/ui/PageTab.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/TFirebirdAsp.h"
#include "shell/ui/TSenha.h"

#include "support/SilentInteraction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int pageCount = 500;
constexpr int bigBlockFields = 1000;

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
    QString folder() const { return m_dir.path(); }

  private:
    Repository()
    {
        QElapsedTimer timer;
        timer.start();
        RepositoryBootstrap(parameters())
            .prepare(QStringLiteral("bench"), {QStringLiteral("127.0.0.1"), QStringLiteral("Palomir-bench")});
        // The project's application database: opening the project reads its tables.
        const QString application = m_dir.filePath(QStringLiteral("hospital.fdb"));
        {
            FirebirdConnection database(
                ConnectionParameters(application, 3, QStringLiteral("SYSDBA"), QString()));
            database.create();
            for (const char *table :
                 {"PACIENTES", "PRONTUARIO", "CONVENIOS", "PROFISSIONAIS", "ATENDIMENTOS"})
                database.executeImmediate(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, "
                                                         "NOME VARCHAR(60), CRIADO TIMESTAMP)")
                                              .arg(QString::fromLatin1(table)));
        }
        FirebirdConnection connection(parameters());
        connection.open();
        connection.executeImmediate(
            QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME, TIPO, BANCO, DIALETO, USUARIO) "
                           "VALUES (1, 'Hospital', 'PHP', '%1', 3, 'SYSDBA')")
                .arg(application));
        connection.executeImmediate(QStringLiteral("INSERT INTO PROJETO_USUARIO (PROJETO, USUARIO, USER1, "
                                                   "DATAUSER1) VALUES (1, 1, 1, CURRENT_TIMESTAMP)"));
        // Every page has its menu item; HORIZONTAL 0 to 5 spreads them over
        // the six columns.
        connection.executeImmediate(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE P INTEGER = 0; BEGIN "
                "WHILE (P < %1) DO BEGIN "
                "  INSERT INTO PAGINAS (PROJETO, PAGINACAO, TITULO, TIPO, NOMEARQUIVO, TRAVADO) "
                "  VALUES (1, 10, 'Cadastro de movimentos ' || LPAD(:P, 3, '0'), "
                "    IIF(MOD(:P, 50) = 0, 'Login', 'Banco de Dados'), 'p' || :P, 'N'); "
                "  INSERT INTO MENU (PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, DESCRICAO, HTTP) "
                "  VALUES (1, 1, 'Item ' || :P, MOD(:P, 6), :P, 'S', 'Cadastro de movimentos ' || LPAD(:P, "
                "3, '0'), "
                "    'p' || :P || '.php'); "
                "  P = P + 1; END "
                "END")
                .arg(pageCount));
        connection.executeImmediate(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE F INTEGER = 0; DECLARE PAGINA INTEGER; DECLARE TABELA INTEGER; "
                "BEGIN "
                "  INSERT INTO PAGINAS (PROJETO, PAGINACAO, TITULO, TIPO, NOMEARQUIVO, TRAVADO) "
                "  VALUES (1, 10, 'ZZ Prontuário completo', 'Banco de Dados', 'prontuario', 'N') "
                "  RETURNING INDICE INTO :PAGINA; "
                "  INSERT INTO TABELAS (PROJETO, PAGINA, NOME, TIPO, ORDEM) VALUES (1, :PAGINA, "
                "'PRONTUARIO', 'M', 0) "
                "  RETURNING INDICE INTO :TABELA; "
                "  WHILE (F < %1) DO BEGIN "
                "    INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO, TITULO, TIPO, TABULACAO, LINHA, "
                "NUMERO, "
                "      COMPRIMENTO, MARCADO, INCLUIR, MARCADO1) VALUES (1, :PAGINA, :TABELA, 'CAMPO' || :F, "
                "      'Campo ' || :F, 'TEXTO', 'Dados', :F / 3, :F, 4, 'S', 'S', 'S'); "
                "    F = F + 1; END "
                "END")
                .arg(bigBlockFields));
        connection.close();
        std::fprintf(stderr, "repository: %d pages and a block of %d fields in %.1f s\n", pageCount + 1,
                     bigBlockFields, timer.elapsed() / 1000.0);
    }

    QTemporaryDir m_dir;
};

// The main window over the repository, signed in as user 1.
struct Window
{
    Window() : dados(Repository::instance().parameters(), session, silent)
    {
        session.codusuario = QStringLiteral("1");
        session.workstationAddress = QStringLiteral("127.0.0.1");
        session.versionText = QStringLiteral("Palomir-bench");
        TFirebirdAsp::Options options;
        options.workspaceMemoryPath = Repository::instance().folder() + QStringLiteral("/ULTIMAENTRADA.TXT");
        options.settingsPath = Repository::instance().folder() + QStringLiteral("/janela.ini");
        window = std::make_unique<TFirebirdAsp>(dados, silent, options);
        window->resize(1400, 900);
        window->show();
        RowSet &projeto = dados.Projeto();
        projeto.setParameter(QStringLiteral("ID"), 1);
        projeto.open();
    }

    SilentInteraction silent;
    Session session;
    TDados dados;
    std::unique_ptr<TFirebirdAsp> window;
};

void BM_MapReadAndLaidOut(benchmark::State &state)
{
    Window w;
    w.window->projectOpened();
    for (auto _ : state) {
        w.dados.Paginas().refresh();
        const QList<PageMapLayout::Button> buttons = PageMapSource::buttons(w.dados, QVariant(), false);
        benchmark::DoNotOptimize(buttons.size());
    }
}
BENCHMARK(BM_MapReadAndLaidOut)->Unit(benchmark::kMillisecond);

void BM_MapPainted(benchmark::State &state)
{
    Window w;
    w.window->projectOpened();
    PageMapView *map = w.window->map();
    QImage image(map->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        map->render(&image);
        benchmark::ClobberMemory();
    }
    state.counters["botoes"] = double(map->buttons().size());
}
BENCHMARK(BM_MapPainted)->Unit(benchmark::kMillisecond);

// From the project list's OK to the map drawn: the project shown, its pages
// read, the map laid out and painted.
void BM_ProjectOpenedToMapDrawn(benchmark::State &state)
{
    Window w;
    for (auto _ : state) {
        w.window->fecharProjeto();
        w.dados.Projeto().open();
        w.window->projectOpened();
        PageMapView *map = w.window->map();
        QImage image(map->size(), QImage::Format_ARGB32_Premultiplied);
        map->render(&image);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ProjectOpenedToMapDrawn)->Unit(benchmark::kMillisecond);

// The person's whole wait: the login's password compared (its one-way
// form is slow on purpose), the main window told, "Abrir Projeto" with the
// list's OK (the project remembered, its database connections tried, its
// systems and pages read), and the map laid out and painted.
void BM_LoginToMapDrawn(benchmark::State &state)
{
    Window w;
    w.window->setProjectList([&w](QWidget *) {
        RowSet &projeto = w.dados.Projeto();
        if (!projeto.isOpen())
            projeto.open();
        return projeto.locate(QStringLiteral("PROJETO"), 1);
    });
    for (auto _ : state) {
        state.PauseTiming();
        w.window->fecharProjeto();
        state.ResumeTiming();
        LoginController login(w.dados, w.silent);
        login.open(LoginMemory());
        login.setCode(QStringLiteral("1"));
        login.leaveCode();
        login.setPassword(QStringLiteral("bench"));
        login.logar();
        if (login.result() != LoginController::Result::Accepted) {
            state.SkipWithError("the login was refused");
            break;
        }
        w.window->loginSucceeded(login.permissions());
        w.window->abrirProjeto();
        PageMapView *map = w.window->map();
        QImage image(map->size(), QImage::Format_ARGB32_Premultiplied);
        map->render(&image);
        benchmark::ClobberMemory();
    }
    state.counters["botoes"] = double(w.window->map()->buttons().size());
}
BENCHMARK(BM_LoginToMapDrawn)->Unit(benchmark::kMillisecond);

// What the program does between Qt being up and the login window on the
// screen (goal: under 1 s): the data module, the main window built and shown,
// the repository opened and its schema version checked, the login window
// built with the workstation's memory and painted. Loading the program and
// its libraries comes before this and is not counted.
void BM_StartToLoginWindow(benchmark::State &state)
{
    for (auto _ : state) {
        SilentInteraction silent;
        Session session = Session::begin();
        TDados dados(Repository::instance().parameters(), session, silent);
        TFirebirdAsp::Options options;
        options.workspaceMemoryPath = Repository::instance().folder() + QStringLiteral("/ULTIMAENTRADA.TXT");
        options.settingsPath = Repository::instance().folder() + QStringLiteral("/janela.ini");
        TFirebirdAsp window(dados, silent, options);
        window.show();
        if (!LoginFirstStart(dados.BancoProjeto().parameters(), session, silent).run()) {
            state.SkipWithError("the repository did not open");
            break;
        }
        TSenha login(dados, silent, LoginMemory(), &window);
        login.show();
        QImage image(login.size(), QImage::Format_ARGB32_Premultiplied);
        login.render(&image);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StartToLoginWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// The 1,000 field rows of one block, walked in the grid from top to bottom
// with the property panel, the events and the line total following.
void BM_FieldGridWalk(benchmark::State &state)
{
    Window w;
    w.window->projectOpened();
    w.window->rows().setPageSearch(QStringLiteral("Prontuário"));
    w.window->pageTabs()->setCurrentWidget(w.window->pageTab());
    RowSetGrid *grid = w.window->pageTab()->fieldGrid();
    w.dados.Campos().fetchAll();
    const int rows = w.dados.Campos().rowCount();
    for (auto _ : state) {
        for (int row = 0; row < rows; ++row)
            grid->setCurrentIndex(grid->model()->index(row, 0));
        grid->setCurrentIndex(grid->model()->index(0, 0));
    }
    state.counters["linhas"] = double(rows);
}
BENCHMARK(BM_FieldGridWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PALOMIR_NO_WEBENGINE", "1");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Repository::instance();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
