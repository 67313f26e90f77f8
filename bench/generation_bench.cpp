// "Construir Todo Projeto" of a 300-page PHP project with the shared site
// files and the menus (the page templates are stand-ins that write nothing,
// so what is measured is the driver's walk over the pages plus the files of
// the site frame), and a plain copy of the same bytes for comparison. Both
// report bytes per second; run through scripts/bench.

#include "generation/GenerationDriver.h"
#include "SourcePaths.h"
#include "generation/GenerationSurface.h"
#include "generation/GeneratorRegistry.h"
#include "generation/InstallationFolder.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/UserInteraction.h"
#include "repository/RepositoryBootstrap.h"
#include "repository/TDados.h"
#include "shell/Session.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Each page also gets one TABELAS row, four CAMPOS rows and one entry in each menu.
constexpr int kPages = 300;
// Pages are spread over systems by 1 + p % kSystems: page 1 goes to system 2 and page 3 to system
// 1.
constexpr int kSystems = 3;

// Shows nothing, answers no to every question and cancels every text prompt, so the build never
// waits for an answer.
class SilentInteraction : public UserInteraction
{
  protected:
    void doShowMessage(const QString &, MessageKind, const QString &) override {}
    bool doAskYesNo(const QString &, Answer, const QString &) override { return false; }
    std::optional<QString> doAskText(const QString &, const QString &, Echo, const QString &) override
    {
        return std::nullopt;
    }
    void doReportProgress(int, int, const QString &) override {}
};

// Sums the sizes of every file under root and its subfolders, hidden ones included. A missing root
// gives 0.
qint64 treeBytes(const QString &root)
{
    qint64 total = 0;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// Recreates each file's relative path under target, making folders as needed. QFile::copy does not
// overwrite an existing file, so target must start empty.
void copyTree(const QString &source, const QString &target)
{
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString destination = QDir(target).filePath(QDir(source).relativeFilePath(path));
        QDir().mkpath(QFileInfo(destination).absolutePath());
        QFile::copy(path, destination);
    }
}

// A repository with one 300-page project, its menus and the site kit, made once.
class Project
{
  public:
    // Built on the first call and shared. PlainCopyOfTheSameBytes reads the site that
    // ConstruirTodoProjeto left behind, so it depends on running after it in registration order.
    static Project &instance()
    {
        static Project project;
        return project;
    }

    QString site() const { return m_dir.filePath(QStringLiteral("site")); }
    QString kit() const { return m_dir.filePath(QStringLiteral("kit")); }
    TDados &dados() { return *m_dados; }
    UserInteraction &interaction() { return m_interaction; }

  private:
    Project()
    {
        // The repository file in the temporary folder, with an empty password.
        const ConnectionParameters parameters(m_dir.filePath(QStringLiteral("PROJETOS.FDB")), 3,
                                              QStringLiteral("SYSDBA"), QString());
        RepositoryBootstrap(parameters)
            .prepare(QStringLiteral("bench"), {QStringLiteral("127.0.0.1"), QStringLiteral("Palomir-bench")});
        m_session.versionText = QStringLiteral("Palomir-bench");
        m_dados = std::make_unique<TDados>(parameters, m_session, m_interaction);
        // Opened explicitly so that fill can write through BancoProjeto.
        m_dados->ensureRepositoryOpen();
        fill();
        QString error;
        // Assembles the kit folder from the source tree's share/kit. A failure is only printed to
        // stderr, and setup continues.
        if (!InstallationFolder::assemble(QStringLiteral(PALOMIR_SOURCE_SHARE "/kit"), kit(), false, &error))
            std::fprintf(stderr, "kit: %s\n", qPrintable(error));

        // Leaves Projeto, Sistema and Paginas open on project 1, which is the state the driver
        // works from.
        RowSet &projeto = m_dados->Projeto();
        projeto.setParameter(QStringLiteral("ID"), 1);
        projeto.open();
        m_dados->Sistema().open();
        RowSet &paginas = m_dados->Paginas();
        paginas.setParameter(QStringLiteral("PROJETO"), 1);
        paginas.open();
    }

    // All rows go into one transaction, committed once after the last page.
    void fill()
    {
        FirebirdTransaction transaction(m_dados->BancoProjeto());
        // Binds values to parameterNames() by position, so each list gives one value per distinct
        // name in order of first appearance. For example, the PAGINAS insert uses :T twice but
        // passes five values for :I, :S, :T, :N and :D. A missing value binds as null through
        // QVariantList::value.
        auto run = [&transaction](const QString &sql, const QVariantList &values) {
            FirebirdStatement statement(transaction, sql);
            const QStringList names = statement.parameterNames();
            for (int i = 0; i < names.size(); ++i)
                statement.setParameter(names.at(i), values.value(i));
            statement.execute();
        };
        // CAMINHO points the project at the site folder, which each iteration empties and
        // rebuilds.
        run(QStringLiteral(
                "INSERT INTO PROJETO (PROJETO, NOME, CAMINHO, TIPO, TIPOCHARSET, BANCO, USUARIO, SENHA, "
                "TIPOMENU, MENULATERAL) VALUES (1, 'Bench', :CAMINHO, 'PHP', 'UTF-8', '/dados/bench.fdb', "
                "'SYSDBA', 'masterkey', '1', 'S')"),
            {site()});
        run(QStringLiteral(
                "INSERT INTO PROJETO_USUARIO (PROJETO, USUARIO, USER1, DATAUSER1) VALUES (1, 1, 1, "
                "CURRENT_TIMESTAMP)"),
            {});
        for (int s = 1; s <= kSystems; ++s)
            run(QStringLiteral("INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (:I, 1, :D)"),
                {s, QStringLiteral("Sistema %1").arg(s)});
        for (int p = 1; p <= kPages; ++p) {
            // Zero-padded, so page 7 is pagina007 and its table is PAGINA007.
            const QString name = QStringLiteral("pagina%1").arg(p, 3, 10, QLatin1Char('0'));
            const int sistema = 1 + p % kSystems;
            run(QStringLiteral(
                    "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, PAGINACAO, TITULO, TIPO, NOMEARQUIVO, "
                    "TABELAPADRAO, CAMINHO, CONTROLEACESSO, TRAVADO) VALUES (:I, 1, :S, 10, :T, "
                    "'Banco de Dados', :N, :D, 'cadastros', :T, 'N')"),
                {p, sistema, QStringLiteral("Página %1").arg(p), name, name.toUpper()});
            // The page number serves as both the INDICE and the PAGINA of the TABELAS row.
            run(QStringLiteral(
                    "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, ATIVO) VALUES (:I, 1, :I, :N, "
                    "'M', 'S')"),
                {p, name.toUpper()});
            // Four fields per page, and only ID is marked as a primary key.
            for (const char *field : {"ID", "NOME", "CPF", "NASCIMENTO"})
                run(QStringLiteral(
                        "INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO, CHAVEPRIMARIA, MARCADO1) VALUES "
                        "(1, :P, :P, :C, :K, 'S')"),
                    {p, QString::fromLatin1(field),
                     QString::fromLatin1(qstrcmp(field, "ID") == 0 ? "S" : "N")});
            // The horizontal position cycles through p % 5, while the vertical position is the
            // page number.
            run(QStringLiteral(
                    "INSERT INTO MENU (PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, SUBMENU, ATIVO, HTTP, "
                    "ICONE, DESCRICAO) VALUES (1, :S, :T, :H, :V, 'N', 'S', :L, 'bi-circle', :T)"),
                {sistema, QStringLiteral("Página %1").arg(p), p % 5, p,
                 QStringLiteral("/cadastros/%1/%1.php").arg(name)});
            run(QStringLiteral(
                    "INSERT INTO MENULATERAL (PROJETO, SISTEMA, ITEM, DESCRICAO, LINK, ICONE, ATIVO) VALUES "
                    "(1, :S, :I, :T, :L, 'bi-star', 'S')"),
                {sistema, p, QStringLiteral("Página %1").arg(p), QStringLiteral("/%1.php").arg(name)});
        }
        transaction.commit();
    }

    QTemporaryDir m_dir;
    Session m_session;
    SilentInteraction m_interaction;
    std::unique_ptr<TDados> m_dados;
};

// Registers an empty handler for every id from ListagemASP to ArquivoReport. The loop steps
// through the integer values between them, so it relies on those enum values being contiguous;
// montaCampos always reports success.
void ConstruirTodoProjeto(benchmark::State &state)
{
    Project &project = Project::instance();
    GenerationSurface surface;
    GeneratorRegistry registry;
    for (int id = int(GeneratorId::ListagemASP); id <= int(GeneratorId::ArquivoReport); ++id)
        registry.add(GeneratorId(id), [](GenerationContext &) {});
    GenerationServices services;
    services.montaCampos = [](int) { return true; };
    qint64 bytes = 0;
    for (auto _ : state) {
        // Emptying and recreating the site is left out of the timing, so every build writes into
        // an empty folder.
        state.PauseTiming();
        QDir(project.site()).removeRecursively();
        QDir().mkpath(project.site());
        state.ResumeTiming();
        // A new driver in each iteration, so no state carries over between builds; its
        // construction is timed.
        GenerationDriver driver(project.dados(), surface, registry, services, project.kit());
        if (driver.BotaoGerarTudoClick() != GenerationDriver::Outcome::Done)
            state.SkipWithError("build stopped");
        state.PauseTiming();
        // Measured outside the timer after each build; the last iteration's size is the one
        // reported.
        bytes = treeBytes(project.site());
        state.ResumeTiming();
    }
    // Bytes per build times the number of iterations, which the library turns into bytes per
    // second.
    state.SetBytesProcessed(bytes * state.iterations());
    state.counters["site_bytes"] = double(bytes);
}

// The same bytes copied file by file: what the disk allows.
void PlainCopyOfTheSameBytes(benchmark::State &state)
{
    Project &project = Project::instance();
    // The copy sits beside the site rather than inside it, so the site's byte count does not
    // include it.
    const QString copy = project.site() + QStringLiteral("-copia");
    // Measured once before the loop, from the site the last build left.
    const qint64 bytes = treeBytes(project.site());
    for (auto _ : state) {
        state.PauseTiming();
        QDir(copy).removeRecursively();
        state.ResumeTiming();
        copyTree(project.site(), copy);
    }
    state.SetBytesProcessed(bytes * state.iterations());
    state.counters["site_bytes"] = double(bytes);
}

BENCHMARK(ConstruirTodoProjeto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(PlainCopyOfTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
