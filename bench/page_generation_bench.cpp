// Generating one ordinary page of 60 fields: the listing with its data
// endpoint, the record form and the save endpoints ("Gerar Páginas" of the
// page), each command alone and the three together, with the real templates
// over the demo clinic's database as the application database. Goal: the
// whole page in under 50 ms. Run it through scripts/bench.

#include "generation/GenerationDriver.h"
#include "generation/GenerationSurface.h"
#include "generation/GeneratorRegistry.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/UserInteraction.h"
#include "repository/RepositoryBootstrap.h"
#include "repository/TDados.h"
#include "shell/Session.h"
#include "shell/cli/DemoDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>

namespace {

// ID included. The table gets ID, kFields - 1 typed columns and eight more numbered columns.
constexpr int kFields = 60;

// Records every message instead of showing it; generate treats any recorded message as a failed
// run.
class SilentInteraction : public UserInteraction
{
  public:
    // Kept for the life of the process; nothing here clears it.
    QStringList messages;

  protected:
    void doShowMessage(const QString &text, MessageKind, const QString &) override { messages << text; }
    bool doAskYesNo(const QString &, Answer, const QString &) override { return false; }
    std::optional<QString> doAskText(const QString &, const QString &, Echo, const QString &) override
    {
        return std::nullopt;
    }
    void doReportProgress(int, int, const QString &) override {}
};

// One kind of field: its kind, its column type and what the designer sets for it.
struct Kind
{
    // The designer's field type, stored in CAMPOS.TIPO.
    const char *tipo;
    // The column type used when FICHA60 is created.
    const char *sqlType;
    // The field's width on a 12-column grid line; fill starts a new line when a field would go
    // past 12.
    int comprimento;
    const char *origem = nullptr; // lookup: source table (key ID, shown NOME)
    // Newline-separated options stored in VALORPOPUP; only COMBO sets them.
    const char *valorPopup = nullptr;
};

// Sixteen kinds. Field i > 0 takes kKinds[(i - 1) % 16], so fields 1 to 16 use each kind once and
// field 17 starts over at TEXTO; field 0 is INTEIRO in fill.
const Kind kKinds[] = {
    {"TEXTO", "VARCHAR(60)", 4},
    {"INTEIRO", "INTEGER", 2},
    {"DATA", "DATE", 2},
    {"DINHEIRO", "NUMERIC(15,2)", 2},
    {"EMAIL", "VARCHAR(100)", 4},
    {"TELEFONE", "VARCHAR(15)", 2},
    {"CPF", "VARCHAR(14)", 2},
    {"CEP", "VARCHAR(9)", 2},
    {"ONOFF", "CHAR(1)", 1},
    {"HORA", "TIME", 1},
    {"TIMESTAMP", "TIMESTAMP", 2},
    {"MEMO", "BLOB SUB_TYPE TEXT", 12},
    {"COMBO", "VARCHAR(20)", 2, nullptr, "ABERTO\nFINALIZADO\nCANCELADO"},
    {"NUMERO", "NUMERIC(9,3)", 2},
    {"LISTA", "INTEGER", 3, "CONVENIOS"},
    {"SELECTPICKER", "INTEGER", 3, "UNIDADEFEDERACAO"},
};

// A repository with one PHP project whose page FICHA60 has a master block of
// 60 fields, over the demo clinic database with the table FICHA60 added.
class Page
{
  public:
    // Built once on the first call and reused by every benchmark. The site folder is never
    // emptied, so files accumulate across benchmarks.
    static Page &instance()
    {
        static Page page;
        return page;
    }

    TDados &dados() { return *m_dados; }
    SilentInteraction &interaction() { return m_interaction; }
    QString site() const { return m_dir.filePath(QStringLiteral("site")); }
    QString kit() const { return m_dir.filePath(QStringLiteral("kit")); }

    // The page as the workspace leaves it before a command.
    void select()
    {
        // Reopens project, systems, pages and tables in that order, each after its parameters are
        // set, so every set is queried again with them. select runs only in the constructor, so
        // later commands start from the row positions the previous command left.
        RowSet &projeto = m_dados->Projeto();
        projeto.setParameter(QStringLiteral("ID"), 1);
        reopen(projeto);
        reopen(m_dados->Sistema());
        RowSet &paginas = m_dados->Paginas();
        paginas.setParameter(QStringLiteral("PROJETO"), 1);
        reopen(paginas);
        // Moves Paginas to page 1, the FICHA60 page.
        paginas.locate(QStringLiteral("INDICE"), 1);
        RowSet &tabelas = m_dados->Tabelas();
        tabelas.setParameter(QStringLiteral("PROJETO"), 1);
        tabelas.setParameter(QStringLiteral("PAGINA"), 1);
        reopen(tabelas);
        // Leaves Tabelas on its first row, the master block FICHA60.
        tabelas.first();
    }

  private:
    // Closes an open set first, so open queries it again with the parameters just set.
    static void reopen(RowSet &rowSet)
    {
        if (rowSet.isOpen())
            rowSet.close();
        rowSet.open();
    }

    static QString fieldName(int i)
    {
        // Field 0 is the key ID; the others are CAMPO plus two digits, so 7 gives CAMPO07.
        return i == 0 ? QStringLiteral("ID") : QStringLiteral("CAMPO%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    static const Kind &kindOf(int i) { return kKinds[(i - 1) % std::size(kKinds)]; }

    Page()
    {
        // The demo clinic database is created in the temporary folder and used as the application
        // database.
        const QString application = m_dir.filePath(QString::fromLatin1(DemoDatabase::fileName));
        // Any hash-shaped text: the benchmark signs nobody in.
        DemoDatabase::create(application, {QStringLiteral("$bench")}, 1);
        {
            // ID plus 59 typed columns, then four pairs of columns numbered 1 and 2.
            QStringList columns{QStringLiteral("ID INTEGER NOT NULL PRIMARY KEY")};
            for (int i = 1; i < kFields; ++i)
                columns << fieldName(i) + u' ' + QString::fromLatin1(kindOf(i).sqlType);
            columns << QStringLiteral(
                "USER1 INTEGER, DATAUSER1 TIMESTAMP, IP1 VARCHAR(45), VERSAO1 VARCHAR(20), "
                "USER2 INTEGER, DATAUSER2 TIMESTAMP, IP2 VARCHAR(45), VERSAO2 VARCHAR(20)");
            // The connection lives only inside this block, ahead of the repository setup and of
            // BancoOrigem opening the same file.
            FirebirdConnection connection(DemoDatabase::parameters(application));
            connection.open();
            connection.executeImmediate(QStringLiteral("CREATE TABLE FICHA60 (%1)").arg(columns.join(u',')));
        }

        const ConnectionParameters parameters(m_dir.filePath(QStringLiteral("PROJETOS.FDB")), 3,
                                              QStringLiteral("SYSDBA"), QString());
        RepositoryBootstrap(parameters)
            .prepare(QStringLiteral("bench"), {QStringLiteral("127.0.0.1"), QStringLiteral("Palomir-bench")});
        m_session.versionText = QStringLiteral("Palomir-bench");
        m_dados = std::make_unique<TDados>(parameters, m_session, m_interaction);
        m_dados->ensureRepositoryOpen();
        fill(application);
        // BancoOrigem opens on the demo database, which now holds FICHA60.
        m_dados->BancoOrigem().setParameters(DemoDatabase::parameters(application));
        m_dados->BancoOrigem().open();
        // The kit folder is created empty.
        QDir().mkpath(kit());
        QDir().mkpath(site() + QStringLiteral("/cadastros")); // made by the shared files in a real build
        select();
    }

    void fill(const QString &application)
    {
        // Every row goes into one transaction, committed after the last field.
        FirebirdTransaction transaction(m_dados->BancoProjeto());
        // Values bind to parameterNames() by position; a value missing from the list binds as null
        // through QVariantList::value.
        auto run = [&transaction](const QString &sql, const QVariantList &values) {
            FirebirdStatement statement(transaction, sql);
            const QStringList names = statement.parameterNames();
            for (int i = 0; i < names.size(); ++i)
                statement.setParameter(names.at(i), values.value(i));
            statement.execute();
        };
        // BANCO points the project at the demo database and CAMINHO at the site folder.
        run(QStringLiteral(
                "INSERT INTO PROJETO (PROJETO, NOME, CAMINHO, TIPO, TIPOCHARSET, BANCO, USUARIO, "
                "SENHA, TIPOMENU, MENULATERAL) VALUES (1, 'Bench', :CAMINHO, 'PHP', 'UTF-8', :BANCO, "
                "'SYSDBA', '', '1', 'N')"),
            {site(), application});
        run(QStringLiteral(
                "INSERT INTO PROJETO_USUARIO (PROJETO, USUARIO, USER1, DATAUSER1) VALUES (1, 1, 1, "
                "CURRENT_TIMESTAMP)"),
            {});
        run(QStringLiteral("INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (1, 1, 'Cadastros')"),
            {});
        run(QStringLiteral(
                "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, PAGINACAO, TITULO, TIPO, LINGUAGEM, "
                "NOMEARQUIVO, TABELAPADRAO, CAMINHO, CONTROLEACESSO, TRAVADO) VALUES (1, 1, 1, 10, "
                "'Ficha Completa', 'Banco de Dados', 'PHP', 'ficha60', 'FICHA60', 'cadastros', "
                "'Ficha Completa', 'N')"),
            {});
        run(QStringLiteral(
                "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, ATIVO, EDITAVEL, "
                "BOTAOINSERT, BOTAOGRAVAR, BOTAOEXCLUSAO, LINHAPAGINA) VALUES (1, 1, 1, 'FICHA60', "
                "'M', 'S', 'S', 'S', 'S', 'S', 10)"),
            {});
        // Four groups of fields, lines of at most 12 grid columns, every
        // fifth field listed, every third required.
        int linha = 1;
        int usado = 0;
        for (int i = 0; i < kFields; ++i) {
            const Kind &kind = i == 0 ? kKinds[1] : kindOf(i);
            if (usado + kind.comprimento > 12 || (i > 0 && i % 15 == 0)) {
                ++linha;
                usado = 0;
            }
            usado += kind.comprimento;
            // Lookup fields fill TABELAORIGEM, CAMPOCHAVE and MOSTRARCAMPO; every other field
            // binds nulls there.
            const bool lookup = kind.origem != nullptr;
            // Values follow the placeholders by position. MARCADO1 is S for every field except ID,
            // NUMERO is i + 1, TAMANHO is always 20, and the group changes every 15 fields, so
            // field 15 is in Grupo 2.
            run(QStringLiteral(
                    "INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO, TITULO, TIPO, CHAVEPRIMARIA, "
                    "MARCADO, "
                    "MARCADO1, INCLUIR, VISIVEL, LEITURASOMENTE, OBRIGATORIO, LINHA, NUMERO, COMPRIMENTO, "
                    "TAMANHO, GRUPO, TABELAORIGEM, CAMPOCHAVE, MOSTRARCAMPO, VALORPOPUP) VALUES (1, 1, 1, "
                    ":C, "
                    ":T, :K, :P, :M, :F, 'S', 'S', 'N', :O, :L, :N, :W, :S, :G, :TO, :CC, :MC, :VP)"),
                {fieldName(i), QStringLiteral("Campo %1").arg(i), QString::fromLatin1(kind.tipo),
                 QString::fromLatin1(i == 0 ? "S" : "N"), QString::fromLatin1(i % 5 == 0 ? "S" : "N"),
                 QString::fromLatin1(i == 0 ? "N" : "S"), QString::fromLatin1(i % 3 == 1 ? "S" : "N"), linha,
                 i + 1, kind.comprimento, 20, QStringLiteral("Grupo %1").arg(1 + i / 15),
                 lookup ? QVariant(QString::fromLatin1(kind.origem)) : QVariant(),
                 lookup ? QVariant(QStringLiteral("ID")) : QVariant(),
                 lookup ? QVariant(QStringLiteral("NOME")) : QVariant(),
                 kind.valorPopup ? QVariant(QString::fromLatin1(kind.valorPopup)) : QVariant()});
        }
        transaction.commit();
    }

    QTemporaryDir m_dir;
    Session m_session;
    SilentInteraction m_interaction;
    std::unique_ptr<TDados> m_dados;
};

// Counts the files under root and its subfolders; hidden files are not included.
qint64 siteBytes(const QString &root)
{
    qint64 total = 0;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

using Command = GenerationDriver::Outcome (GenerationDriver::*)();

// Runs one driver command on the shared page in each iteration, using the standard generators. The
// driver is built once before the loop, so its construction is not timed and the same driver
// serves every iteration.
void generate(benchmark::State &state, Command command)
{
    Page &page = Page::instance();
    GenerationSurface surface;
    GeneratorRegistry registry;
    registerStandardGenerators(registry);
    // Default services, with the kit folder the constructor left empty.
    GenerationDriver driver(page.dados(), surface, registry, {}, page.kit());
    for (auto _ : state) {
        // A command ending other than Done, or any recorded message, skips the benchmark and
        // reports the messages joined by newlines.
        if ((driver.*command)() != GenerationDriver::Outcome::Done ||
            !page.interaction().messages.isEmpty()) {
            state.SkipWithError(
                ("generation stopped: " + page.interaction().messages.join(u'\n').toStdString()).c_str());
            return;
        }
    }
    // Bytes of everything under the site after the runs, including files left by earlier
    // benchmarks, since nothing empties the folder.
    state.counters["site_bytes"] = double(siteBytes(page.site()));
}

void ListingAndDataEndpoint(benchmark::State &state)
{
    generate(state, &GenerationDriver::BotaoConsultaSQLClick);
}
void RecordForm(benchmark::State &state)
{
    generate(state, &GenerationDriver::BitBtn13Click);
}
void SaveEndpoints(benchmark::State &state)
{
    generate(state, &GenerationDriver::BotaoDadosClick);
}
// The goal: all of the page's files.
void WholePage60Fields(benchmark::State &state)
{
    generate(state, &GenerationDriver::runPageCommands);
}

// No fixed iteration count: the library decides how many times each command is repeated on the
// same page.
BENCHMARK(ListingAndDataEndpoint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RecordForm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveEndpoints)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WholePage60Fields)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
