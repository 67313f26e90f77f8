/*
 * Tests GenerationDriver by building small projects in the fixture database, replacing every
 * generator with a recorder, then calling the driver's button commands and checking which
 * generators ran, in what order, for which page, and what messages, files and surface counters
 * result. DriverTest wires the registry and services to lists that the assertions read afterwards.
 * The parameterized suites hold the dispatch tables of the main page, record form, data and "Tudo"
 * commands. The TEST_F cases cover locking, refusal, whole-project builds, timing and summary
 * text, and the support files written around the generators.
 */
#include "GenerationFixture.h"

#include "generation/GenerationDriver.h"
#include "generation/GeneratorId.h"
#include "generation/GeneratorRegistry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using Outcome = GenerationDriver::Outcome;
using Id = GeneratorId;

// Only these ids get a recorder in the DriverTest constructor, so a command that dispatched to an
// id left out here would find nothing registered for it instead of adding to ran.
constexpr Id kAllIds[] = {
    Id::ListagemASP,
    Id::ListagemPHP,
    Id::ServASP,
    Id::ServPHP,
    Id::TelaASP,
    Id::TelaPHP,
    Id::DadosASP,
    Id::DadosPHP,
    Id::SubDadosASP,
    Id::SubDadosPHP,
    Id::RelatorioASP,
    Id::RelatorioPHP,
    Id::GraficoRelatorioASP,
    Id::GraficoRelatorioPHP,
    Id::FichaASP,
    Id::FichaPHP,
    Id::RelatorioMDASP,
    Id::RelatorioMDPHP,
    Id::EtiquetaASP,
    Id::EtiquetaPHP,
    Id::DashboardASP,
    Id::DashboardPHP,
    Id::FichaForms,
    Id::DelphiArquivosPas,
    Id::DelphiArquivosDfm,
    Id::DelphiPaginaPas,
    Id::DelphiPaginaDfm,
    Id::DelphiMenu,
    Id::WapListagem,
    Id::WapLogin,
    Id::WapIndex,
    Id::AspNet,
    Id::ArquivosSenha,
    Id::ArquivosGrafico,
    Id::ArquivoReport,
};

// Records which generator ran, for which page, and the build-all flag it saw.
class DriverTest : public GenerationFixture
{
  protected:
    // Fills the registry and services before any test body runs; tests that need other behaviour
    // overwrite single entries afterwards with registry.add or by assigning to services.
    DriverTest()
    {
        // Each recorder captures id by value and reads the current Paginas row and session flag at
        // call time, so whole-build tests can see which page was current and whether buildingAll
        // was set while it ran.
        for (Id id : kAllIds)
            registry.add(id, [this, id](GenerationContext &context) {
                ran << generatorName(id);
                ranPages << context.dados.Paginas().value(QStringLiteral("TITULO")).toString();
                sawBuildingAll << context.dados.session().buildingAll;
            });
        // Records its integer argument and returns fieldsBuild as read at call time, so a test can
        // flip fieldsBuild between two commands without rebuilding the services.
        services.montaCampos = [this](int argument) {
            montaCampos << argument;
            return fieldsBuild;
        };
        // FTP goes into the same ran list as the generators, so the tables can check that sending
        // comes after the page's generators.
        services.enviaFtp = [this] { ran << QStringLiteral("FTP"); };
    }

    // Builds a new driver on each call over the shared fixture state; tests that set a clock or
    // run several commands on one driver keep the result in a local.
    GenerationDriver driver() { return GenerationDriver(*dados, surface, registry, services, kit()); }

    // A small installation folder: enough for the support writers to copy.
    QString kit()
    {
        // The kit lives in the fixture's folder and is made only when missing, so later driver()
        // calls reuse it.
        const QString path = folder.filePath(QStringLiteral("kit"));
        if (!QDir(path).exists()) {
            // mkpath also creates the kit folder itself, so the file below can be written into it.
            QDir().mkpath(path + QStringLiteral("/imagens"));
            QFile file(path + QStringLiteral("/loginx.php"));
            file.open(QIODevice::WriteOnly);
            // WholePhpBuild expects a loginx.php in the site after the build, which this kit file
            // supplies.
            file.write("<?php\n");
        }
        return path;
    }

    // A project of the given target with one page of the given kind and language.
    void singlePage(const QString &target, const QString &kind, const QString &language,
                    const QString &travado = QStringLiteral("N"))
    {
        // The system index is derived from the project number, e.g. project 3 gives 301, so each
        // project's system index differs from every other project's.
        const int projeto = addProject(target);
        addSystem(projeto, projeto * 100 + 1, QStringLiteral("Principal"));
        const int pagina =
            addPage(projeto, QStringLiteral("Clientes"), kind,
                    {{QStringLiteral("LINGUAGEM"), language}, {QStringLiteral("TRAVADO"), travado}});
        const int bloco = addBlock(projeto, pagina, QStringLiteral("CLIENTES"));
        // ID is marked as the primary key and NOME is left plain, giving a page with one key field
        // and one ordinary field.
        addField(projeto, pagina, bloco, QStringLiteral("ID"),
                 {{QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")}});
        addField(projeto, pagina, bloco, QStringLiteral("NOME"));
        // The page must be the current row before the driver is built, since the recorders and the
        // commands read it from dados.
        openProject(projeto);
        goToPage(QStringLiteral("Clientes"));
    }

    QStringList ranNames() const { return ran; }

    // Turns expected ids into the same generator names the recorders put into ran, so the two
    // lists compare directly.
    static QStringList names(const QList<Id> &ids)
    {
        QStringList list;
        for (Id id : ids)
            list << generatorName(id);
        return list;
    }

    GeneratorRegistry registry;
    GenerationServices services;
    RecordingSurface surface;
    QStringList ran; // generator names in order, "FTP" for each page sent
    // Title of the current page at each generator call, in call order.
    QStringList ranPages;
    // The session's buildingAll value seen by each generator call, in call order.
    QList<bool> sawBuildingAll;
    // Argument of each field-builder call; stays empty when a command stops before building
    // fields.
    QList<int> montaCampos;
    // What the field builder answers: false when the page's tables cannot be read.
    bool fieldsBuild = true;
};

// One row of a dispatch table; the strings are UTF-8 literals because kinds such as "Relatório"
// carry accents, and they are converted with fromUtf8 before use.
struct CommandCase
{
    const char *name;
    const char *target;   // PROJETO.TIPO
    const char *language; // PAGINAS.LINGUAGEM
    const char *kind;     // PAGINAS.TIPO
    // Generators expected in call order; an empty list means the command finishes with nothing
    // run.
    QList<Id> expected;
};

// Lets googletest print the row's name instead of the struct's raw bytes when a case fails.
void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << c.name;
}

class MainPageDispatch : public DriverTest, public ::testing::WithParamInterface<CommandCase>
{
};

// Every row of the main page command's table.
TEST_P(MainPageDispatch, RunsTheGeneratorsOfItsRow)
{
    const CommandCase &c = GetParam();
    singlePage(QString::fromUtf8(c.target), QString::fromUtf8(c.kind), QString::fromUtf8(c.language));
    // The classic path's shared files are there already.
    for (const char *file :
         {"common.asp", "footer.asp", "showme.asp", "header.html", "inicio.asp", "inicio.html"}) {
        // Opening for writing creates each shared file empty, which keeps the classic rows to
        // their generators.
        QFile f(sitePath(QString::fromLatin1(file)));
        f.open(QIODevice::WriteOnly);
    }
    // Done is expected even on rows whose expected list is empty: a kind with no row is not a
    // failure.
    EXPECT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    EXPECT_EQ(ranNames(), names(c.expected));
    // The surface is started and finished once per command, however many generators the row runs.
    EXPECT_EQ(surface.started, 1);
    EXPECT_EQ(surface.finished, 1);
}

// The page language picks the row and the target is used only when the language is empty: an ASP
// target with a PHP page gives the PHP pair, while an ASP target with no language and a Login page
// falls to the classic login row.
INSTANTIATE_TEST_SUITE_P(
    Table, MainPageDispatch,
    ::testing::Values(
        CommandCase{"ASP report", "ASP", "ASP", "Relatório", {Id::RelatorioASP}},
        CommandCase{"ASP chart", "ASP", "ASP", "Grafico", {Id::GraficoRelatorioASP}},
        CommandCase{"ASP record sheet", "ASP", "ASP", "Ficha (Banco de Dados)", {Id::FichaASP}},
        CommandCase{"ASP listing", "ASP", "ASP", "Banco de Dados", {Id::ListagemASP, Id::ServASP}},
        CommandCase{"ASP login gets the listing", "ASP", "ASP", "Login", {Id::ListagemASP, Id::ServASP}},
        CommandCase{"PHP report", "PHP", "PHP", "Relatório", {Id::RelatorioPHP}},
        CommandCase{"PHP chart", "PHP", "PHP", "Grafico", {Id::GraficoRelatorioPHP}},
        CommandCase{"PHP record sheet", "PHP", "PHP", "Ficha (Banco de Dados)", {Id::FichaPHP}},
        CommandCase{"PHP listing", "PHP", "PHP", "DashBoard", {Id::ListagemPHP, Id::ServPHP}},
        CommandCase{"page language wins over the target",
                    "ASP",
                    "PHP",
                    "Banco de Dados",
                    {Id::ListagemPHP, Id::ServPHP}},
        CommandCase{"Delphi",
                    "PHP",
                    "DELPHI",
                    "Relatório",
                    {Id::DelphiArquivosPas, Id::DelphiArquivosDfm, Id::DelphiPaginaPas, Id::DelphiPaginaDfm}},
        CommandCase{"WAP report", "WAP", "WAP", "Relatório", {Id::WapListagem}},
        CommandCase{"WAP login", "WAP", "WAP", "Login", {Id::WapLogin}},
        CommandCase{"WAP other kind gives nothing", "WAP", "WAP", "Banco de Dados", {}},
        CommandCase{"classic login", "C++", "C++", "Login", {Id::ArquivosSenha}},
        CommandCase{"classic chart", "JAVA", "JAVA", "Grafico", {Id::ArquivosGrafico}},
        CommandCase{"classic report", "ASP .NET", "ASP .NET", "Relatório", {Id::ArquivoReport}},
        CommandCase{"classic record sheet", "C++", "C++", "Ficha (Banco de Dados)", {Id::ArquivoReport}},
        CommandCase{"classic other kind", "C++", "C++", "Banco de Dados", {}},
        CommandCase{"ASP .NET page of its own language", "ASP .NET", "ASP .NET", "Banco de Dados", {Id::AspNet}},
        CommandCase{"ASP .NET empty page", "ASP .NET", "ASP .NET", "Página Vazia", {}},
        CommandCase{"no language, ASP .NET target", "ASP .NET", "", "Banco de Dados", {Id::AspNet}},
        CommandCase{"no language, WAP report", "WAP", "", "Relatório", {Id::WapListagem}},
        CommandCase{"no language, WAP chart", "WAP", "", "Grafico", {Id::WapListagem}},
        CommandCase{"no language, WAP record sheet", "WAP", "", "Ficha (Banco de Dados)", {Id::WapListagem}},
        CommandCase{"no language, WAP login", "WAP", "", "Login", {Id::WapLogin}},
        CommandCase{"no language, WAP other", "WAP", "", "Banco de Dados", {}},
        CommandCase{"no language, PHP any kind", "PHP", "", "Relatório", {Id::ListagemPHP, Id::ServPHP}},
        CommandCase{"no language, Delphi",
                    "DELPHI",
                    "",
                    "Login",
                    {Id::DelphiArquivosPas, Id::DelphiArquivosDfm, Id::DelphiPaginaPas, Id::DelphiPaginaDfm}},
        CommandCase{
            "no language, ASP target takes the classic login row", "ASP", "", "Login", {Id::ArquivosSenha}},
        CommandCase{"no language, classic chart row", "C++", "", "Grafico", {Id::ArquivosGrafico}},
        CommandCase{"no language, classic has no report row", "JAVA", "", "Relatório", {}}));

// Parameterized over the record form command's table.
class RecordFormDispatch : public DriverTest, public ::testing::WithParamInterface<CommandCase>
{
};

TEST_P(RecordFormDispatch, RunsTheGeneratorsOfItsRow)
{
    const CommandCase &c = GetParam();
    singlePage(QString::fromUtf8(c.target), QString::fromUtf8(c.kind), QString::fromUtf8(c.language));
    // BitBtn13Click is the record form command; its table is read by target alone, as the "PHP
    // form" row with language ASP shows.
    EXPECT_EQ(driver().BitBtn13Click(), Outcome::Done);
    EXPECT_EQ(ranNames(), names(c.expected));
}

// On ASP, chart and record sheet pages fall to the report generator; a Delphi target runs nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordFormDispatch,
    ::testing::Values(
        CommandCase{"ASP master-detail", "ASP", "", "Relatório MD", {Id::RelatorioMDASP}},
        CommandCase{"ASP label", "ASP", "", "Etiqueta", {Id::EtiquetaASP}},
        CommandCase{"ASP report", "ASP", "", "Relatório", {Id::RelatorioASP}},
        CommandCase{"ASP chart takes the report", "ASP", "", "Grafico", {Id::RelatorioASP}},
        CommandCase{
            "ASP record sheet takes the report", "ASP", "", "Ficha (Banco de Dados)", {Id::RelatorioASP}},
        CommandCase{"ASP form", "ASP", "", "Banco de Dados", {Id::TelaASP}},
        CommandCase{"PHP master-detail", "PHP", "", "Relatório MD", {Id::RelatorioMDPHP}},
        CommandCase{"PHP label", "PHP", "", "Etiqueta", {Id::EtiquetaPHP}},
        CommandCase{"PHP chart takes the report", "PHP", "", "Grafico", {Id::RelatorioPHP}},
        CommandCase{"PHP form", "PHP", "ASP", "Linha do Tempo", {Id::TelaPHP}},
        CommandCase{"other target", "DELPHI", "", "Banco de Dados", {}}));

// Parameterized over the data command's table.
class DataDispatch : public DriverTest, public ::testing::WithParamInterface<CommandCase>
{
};

TEST_P(DataDispatch, RunsTheGeneratorsOfItsRow)
{
    const CommandCase &c = GetParam();
    singlePage(QString::fromUtf8(c.target), QString::fromUtf8(c.kind), QString::fromUtf8(c.language));
    // The data command runs the data and detail-data pair only for form kinds on ASP or PHP
    // targets; report-like kinds and other targets run nothing yet still end Done.
    EXPECT_EQ(driver().BotaoDadosClick(), Outcome::Done);
    EXPECT_EQ(ranNames(), names(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataDispatch,
    ::testing::Values(CommandCase{"ASP form", "ASP", "", "Banco de Dados", {Id::DadosASP, Id::SubDadosASP}},
                      CommandCase{"PHP form", "PHP", "", "Página Vazia", {Id::DadosPHP, Id::SubDadosPHP}},
                      CommandCase{"label", "PHP", "", "Etiqueta", {}},
                      CommandCase{"report", "PHP", "", "Relatório", {}},
                      CommandCase{"master-detail", "ASP", "", "Relatório MD", {}},
                      CommandCase{"chart", "PHP", "", "Grafico", {}},
                      CommandCase{"record sheet", "ASP", "", "Ficha (Banco de Dados)", {}},
                      CommandCase{"other target", "WAP", "", "Banco de Dados", {}}));

// One row of the "Tudo" table; expected is a list of strings because it mixes generator names with
// "FTP".
struct WholePageCase
{
    const char *name;
    const char *target;
    const char *kind;
    QStringList expected; // generator names, "FTP" when the page is sent
};

void PrintTo(const WholePageCase &c, std::ostream *os)
{
    *os << c.name;
}

class WholePageDispatch : public DriverTest, public ::testing::WithParamInterface<WholePageCase>
{
};

// "Tudo", with "Envia por FTP" ticked.
TEST_P(WholePageDispatch, RunsTheGeneratorsOfItsRowThenFtp)
{
    const WholePageCase &c = GetParam();
    // The language is left empty, so the target alone picks the row.
    singlePage(QString::fromUtf8(c.target), QString::fromUtf8(c.kind), QString());
    // FTP is ticked for every row, yet dashboard, label and record sheet rows expect no "FTP"
    // entry.
    surface.ftpPage = true;
    EXPECT_EQ(driver().BotaoTudoClick(), Outcome::Done);
    EXPECT_EQ(ranNames(), c.expected);
    // The field builder runs once, with argument 1, before the page's generators.
    EXPECT_EQ(montaCampos, QList<int>{1});
    // onlyMarked is counted only for "Ficha Forms" pages.
    EXPECT_EQ(surface.onlyMarked, QString::fromUtf8(c.kind) == QLatin1String("Ficha Forms") ? 1 : 0);
}

// Short helper so table rows can mix generator names with "FTP".
QString n(Id id)
{
    return generatorName(id);
}

// Rows that do not match a listed kind run the main page, record form and data commands in that
// order, then send once; a C++ target runs nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Table, WholePageDispatch,
    ::testing::Values(
        WholePageCase{"ASP dashboard", "ASP", "DashBoard", {n(Id::DashboardASP)}},
        WholePageCase{"PHP dashboard", "PHP", "DashBoard", {n(Id::DashboardPHP)}},
        WholePageCase{"label", "PHP", "Etiqueta", {n(Id::EtiquetaPHP)}},
        WholePageCase{"report then FTP", "ASP", "Relatório", {n(Id::RelatorioASP), QStringLiteral("FTP")}},
        WholePageCase{
            "master-detail then FTP", "PHP", "Relatório MD", {n(Id::RelatorioMDPHP), QStringLiteral("FTP")}},
        WholePageCase{
            "chart then FTP", "PHP", "Grafico", {n(Id::GraficoRelatorioPHP), QStringLiteral("FTP")}},
        WholePageCase{"record sheet", "ASP", "Ficha (Banco de Dados)", {n(Id::FichaASP)}},
        WholePageCase{"form sheet, both targets", "ASP", "Ficha Forms", {n(Id::FichaForms)}},
        WholePageCase{"other kind: the three page commands, then FTP",
                      "PHP",
                      "Banco de Dados",
                      {n(Id::ListagemPHP), n(Id::ServPHP), n(Id::TelaPHP), n(Id::DadosPHP),
                       n(Id::SubDadosPHP), QStringLiteral("FTP")}},
        WholePageCase{"other target does nothing", "C++", "Banco de Dados", {}}));

TEST_F(DriverTest, ChartWithoutFtpTickedOnlyWrites)
{
    // Same PHP chart page as the table's row but with ftpPage left unset, so only the generator
    // runs.
    singlePage(QStringLiteral("PHP"), QStringLiteral("Grafico"), QString());
    EXPECT_EQ(driver().BotaoTudoClick(), Outcome::Done);
    EXPECT_EQ(ranNames(), QStringList{n(Id::GraficoRelatorioPHP)});
}

TEST_F(DriverTest, TudoShowsTheTimingLabel)
{
    singlePage(QStringLiteral("PHP"), QStringLiteral("Relatório"), QString());
    // Kept in a local so the clock set below is the one the command reads.
    GenerationDriver d = driver();
    QList<QDateTime> times{QDateTime(QDate(2024, 5, 1), QTime(9, 59, 58)),
                           QDateTime(QDate(2024, 5, 1), QTime(10, 0, 3))};
    // The first reading becomes the start and the second the end; the label expected below has two
    // spaces before "Fim:".
    d.setClock([&times] { return times.takeFirst(); });
    EXPECT_EQ(d.BotaoTudoClick(), Outcome::Done);
    EXPECT_EQ(surface.timingLabel, QStringLiteral("Inicio:09:59:58  Fim:10:00:03"));
}

// Each page command refuses a page locked with "T"; "S" locks editing only.
TEST_F(DriverTest, LockedPageStopsEverySingleCommand)
{
    // Locked with "T", and the language matches the target, so only the lock can stop these calls.
    singlePage(QStringLiteral("PHP"), QStringLiteral("Banco de Dados"), QStringLiteral("PHP"),
               QStringLiteral("T"));
    GenerationDriver d = driver();
    EXPECT_EQ(d.BotaoConsultaSQLClick(), Outcome::Stopped);
    EXPECT_EQ(d.BitBtn13Click(), Outcome::Stopped);
    EXPECT_EQ(d.BotaoDadosClick(), Outcome::Stopped);
    EXPECT_EQ(d.BotaoTudoClick(), Outcome::Stopped);
    // runPageCommands is checked as a fifth entry point, so five refusals give five copies of the
    // locked message.
    EXPECT_EQ(d.runPageCommands(), Outcome::Stopped);
    EXPECT_TRUE(ran.isEmpty());
    // The lock test comes before the field builder, which is never called.
    EXPECT_TRUE(montaCampos.isEmpty());
    EXPECT_EQ(ui.messages(), QStringList(5, GenerationDriver::lockedMessage()));
    // "Tudo" writes the start of its label before the lock test and never writes the end part when
    // stopped.
    EXPECT_EQ(surface.timingLabel.left(7), QStringLiteral("Inicio:"));
    EXPECT_FALSE(surface.timingLabel.contains(QStringLiteral("Fim:")));
}

TEST_F(DriverTest, PageLockedForEditingOnlyIsGenerated)
{
    singlePage(QStringLiteral("PHP"), QStringLiteral("Banco de Dados"), QStringLiteral("PHP"),
               QStringLiteral("S"));
    // With "S", runPageCommands runs the same five generators as the "other kind" row of the
    // "Tudo" table, without FTP.
    EXPECT_EQ(driver().runPageCommands(), Outcome::Done);
    EXPECT_EQ(ranNames(), names({Id::ListagemPHP, Id::ServPHP, Id::TelaPHP, Id::DadosPHP, Id::SubDadosPHP}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// While a whole project is built, the single-page commands do not test the
// lock ("Tudo" did already).
TEST_F(DriverTest, SingleCommandsSkipTheLockTestDuringAWholeBuild)
{
    singlePage(QStringLiteral("PHP"), QStringLiteral("Banco de Dados"), QStringLiteral("PHP"),
               QStringLiteral("T"));
    // Set before the driver is built, as a whole build would leave it.
    session.buildingAll = true;
    GenerationDriver d = driver();
    EXPECT_EQ(d.BotaoConsultaSQLClick(), Outcome::Done);
    EXPECT_EQ(d.BitBtn13Click(), Outcome::Done);
    EXPECT_EQ(d.BotaoDadosClick(), Outcome::Done);
    EXPECT_EQ(d.BotaoTudoClick(), Outcome::Stopped); // "Tudo" always tests it
    EXPECT_EQ(ranNames(), names({Id::ListagemPHP, Id::ServPHP, Id::TelaPHP, Id::DadosPHP, Id::SubDadosPHP}));
    // Only "Tudo" tested the lock, so the message appears once.
    EXPECT_EQ(ui.messages(), QStringList{GenerationDriver::lockedMessage()});
}

// A page that cannot be generated writes none of its files: the field
// builder could not read its tables (its message shown by the builder), or a
// generator refused the page (the listing without a listed field).
TEST_F(DriverTest, APageThatCannotBeGeneratedWritesNoneOfItsFiles)
{
    singlePage(QStringLiteral("PHP"), QStringLiteral("Banco de Dados"), QStringLiteral("PHP"));
    // With the field builder failing, "Tudo" stops before any generator and before the shared
    // tables file is written.
    fieldsBuild = false;
    EXPECT_EQ(driver().BotaoTudoClick(), Outcome::Stopped);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(QFile::exists(sitePath(QStringLiteral("tabelas_site.php"))));

    fieldsBuild = true;
    // Replaces the recorder for the listing; setting pageRefused makes "Tudo" stop right after it,
    // so the data generator of the pair never runs.
    registry.add(Id::ListagemPHP, [this](GenerationContext &context) {
        ran << n(Id::ListagemPHP);
        context.pageRefused = true;
    });
    GenerationDriver d = driver();
    EXPECT_EQ(d.BotaoTudoClick(), Outcome::Stopped);
    EXPECT_EQ(ranNames(), QStringList{n(Id::ListagemPHP)});
    // The next command starts afresh.
    ran.clear();
    // The same driver runs the record form normally afterwards: the refusal does not carry over to
    // later commands.
    EXPECT_EQ(d.BitBtn13Click(), Outcome::Done);
    EXPECT_EQ(ranNames(), QStringList{n(Id::TelaPHP)});
}

// A whole build stops at a page whose tables cannot be read, as at a locked
// one, and comes back to the page that was current.
TEST_F(DriverTest, WholeBuildStopsAtAPageThatCannotBeBuiltAndReturnsToTheCurrentPage)
{
    const int projeto = addProject(QStringLiteral("PHP"));
    // Titles start with A, B, C so the build order, which follows title order, is known.
    for (const char *title : {"A primeira", "B segunda", "C terceira"})
        addPage(projeto, QString::fromLatin1(title), QStringLiteral("Relatório"));
    openProject(projeto);
    goToPage(QStringLiteral("B segunda"));
    // The first build ends Done and leaves B current again, as it was before.
    EXPECT_EQ(driver().BotaoGerarTudoClick(), Outcome::Done);
    EXPECT_EQ(dados->Paginas().value(QStringLiteral("TITULO")).toString(), QStringLiteral("B segunda"));

    ran.clear();
    ranPages.clear();
    // The second page's tables cannot be read.
    services.montaCampos = [this](int) {
        return dados->Paginas().value(QStringLiteral("TITULO")).toString() != QLatin1String("B segunda");
    };
    // Starting from C shows that the build begins at the first page by title, not at the current
    // one, and returns to C when stopped.
    goToPage(QStringLiteral("C terceira"));
    EXPECT_EQ(driver().BotaoGerarTudoClick(), Outcome::Stopped);
    EXPECT_EQ(ranPages, QStringList{QStringLiteral("A primeira")});
    EXPECT_EQ(dados->Paginas().value(QStringLiteral("TITULO")).toString(), QStringLiteral("C terceira"));
}

// The record form takes only the master block's fields marked for the form,
// in form order, and puts the order line back afterwards.
TEST_F(DriverTest, RecordFormSelectsTheMasterBlocksFormFields)
{
    const int projeto = addProject(QStringLiteral("PHP"));
    const int pagina = addPage(projeto, QStringLiteral("Pedidos"), QStringLiteral("Banco de Dados"));
    // The detail block is added before the master, so picking the first block would give the wrong
    // table.
    const int detalhe = addBlock(projeto, pagina, QStringLiteral("ITENS"), QStringLiteral("D"));
    const int mestre = addBlock(projeto, pagina, QStringLiteral("PEDIDOS"), QStringLiteral("M"));
    // LINHA 2 for NUMERO and 1 for CLIENTE makes the expected order CLIENTE, NUMERO, unlike the
    // order of insertion.
    addField(projeto, pagina, mestre, QStringLiteral("NUMERO"), {{QStringLiteral("LINHA"), 2}});
    addField(projeto, pagina, mestre, QStringLiteral("CLIENTE"), {{QStringLiteral("LINHA"), 1}});
    // MARCADO1 'N' leaves OBS out, and PRODUTO is left out because it belongs to the detail block.
    addField(projeto, pagina, mestre, QStringLiteral("OBS"),
             {{QStringLiteral("MARCADO1"), QStringLiteral("N")}});
    addField(projeto, pagina, detalhe, QStringLiteral("PRODUTO"));
    openProject(projeto);
    goToPage(QStringLiteral("Pedidos"));

    QStringList seen;
    registry.add(Id::TelaPHP, [&seen](GenerationContext &context) {
        RowSet &campos = context.dados.Campos();
        campos.fetchAll();
        for (int r = 0; r < campos.rowCount(); ++r)
            seen << campos.valueAt(r, QStringLiteral("CAMPO")).toString();
        seen << campos.selectLines().at(1) << campos.selectLines().at(3);
    });
    EXPECT_EQ(driver().BitBtn13Click(), Outcome::Done);
    // The WHERE line puts a 0 before each number, e.g. page 7 and block 9 give PAGINA=07 and
    // TABELA=09.
    EXPECT_EQ(
        seen,
        (QStringList{
            QStringLiteral("CLIENTE"), QStringLiteral("NUMERO"),
            QStringLiteral("WHERE (PAGINA=0%1) AND (TABELA=0%2) AND MARCADO1='S' ").arg(pagina).arg(mestre),
            QStringLiteral("ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO")}));
    // After the command the current table row is the master block, and Campos keeps the order line
    // shown.
    EXPECT_EQ(dados->Tabelas().value(QStringLiteral("NOME")).toString(), QStringLiteral("PEDIDOS"));
    EXPECT_EQ(dados->Campos().selectLines().at(3),
              QStringLiteral("ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO"));
}

TEST_F(DriverTest, MissingGeneratorsAreReportedOncePerCommand)
{
    singlePage(QStringLiteral("PHP"), QStringLiteral("Banco de Dados"), QStringLiteral("PHP"));
    // An empty registry and default services: the command still ends Done but reports what it
    // could not run.
    GeneratorRegistry empty;
    GenerationServices none;
    GenerationDriver d(*dados, surface, empty, none, kit());
    EXPECT_EQ(d.BotaoTudoClick(), Outcome::Done);
    // One message for the missing field builder, then one per generator the "other kind" row would
    // call, each naming the page in lower case.
    EXPECT_EQ(ui.messages(),
              (QStringList{
                  QStringLiteral("A construção dos campos (MontaCampos) não faz parte desta geração."),
                  QStringLiteral("Nenhum gerador registrado para: Página de Listagem PHP (clientes)"),
                  QStringLiteral("Nenhum gerador registrado para: Dados da Listagem PHP (_serv) (clientes)"),
                  QStringLiteral("Nenhum gerador registrado para: Página de Cadastro PHP (_tela) (clientes)"),
                  QStringLiteral("Nenhum gerador registrado para: Página de Dados PHP (_dados) (clientes)"),
                  QStringLiteral("Nenhum gerador registrado para: Páginas de Dados dos Detalhes PHP "
                                 "(_sub_dados) (clientes)")}));
}

// A whole PHP build: every page through "Tudo" with the flag set, then the
// connection, support files, allow-list and menus; progress page by page and
// the summary at the end.
TEST(StandardGenerators, EveryGeneratorTheDriverCanAskForIsRegistered)
{
    GeneratorRegistry registry;
    registerStandardGenerators(registry);
    // Relies on the ids running without gaps from ListagemASP to ArquivoReport; the name streamed
    // on failure shows which one is missing.
    for (int id = int(GeneratorId::ListagemASP); id <= int(GeneratorId::ArquivoReport); ++id)
        EXPECT_TRUE(registry.has(GeneratorId(id))) << generatorName(GeneratorId(id)).toStdString();
}

TEST_F(DriverTest, WholePhpBuild)
{
    const int projeto = addProject(QStringLiteral("PHP"));
    addSystem(projeto, 1, QStringLiteral("Principal"));
    // Pages are added in the order Clientes, Agenda, Vendas, but built by title as Agenda,
    // Clientes, Vendas.
    for (const char *title : {"Clientes", "Agenda", "Vendas"}) {
        const int pagina = addPage(projeto, QString::fromLatin1(title), QStringLiteral("Relatório"));
        addBlock(projeto, pagina, QString::fromLatin1(title).toUpper());
    }
    openProject(projeto);
    GenerationDriver d = driver();
    QDateTime clock(QDate(2024, 5, 1), QTime(8, 0, 0));
    // Each reading returns the current time and moves the clock two seconds on: start 08:00:00,
    // six readings inside the three "Tudo" from 08:00:02 to 08:00:12, end 08:00:14.
    d.setClock([&clock] {
        const QDateTime now = clock;
        clock = clock.addSecs(2);
        return now;
    });
    // Sending everything adds one "FTP" after each page's generator.
    surface.ftpEverything = true;
    EXPECT_EQ(d.BotaoGerarTudoClick(), Outcome::Done);

    EXPECT_EQ(ranPages,
              (QStringList{QStringLiteral("Agenda"), QStringLiteral("Clientes"), QStringLiteral("Vendas")}));
    EXPECT_EQ(ranNames(), (QStringList{n(Id::RelatorioPHP), QStringLiteral("FTP"), n(Id::RelatorioPHP),
                                       QStringLiteral("FTP"), n(Id::RelatorioPHP), QStringLiteral("FTP")}));
    EXPECT_EQ(sawBuildingAll, (QList<bool>{true, true, true}));
    // The flag is set for every page and cleared once the build is over.
    EXPECT_FALSE(session.buildingAll);
    // Six calls for three pages, two per page, each with argument 1.
    EXPECT_EQ(montaCampos, (QList<int>{1, 1, 1, 1, 1, 1})); // before "Tudo" and inside it
    // Progress counts pages from 1 with the total, then ends with the completion text.
    EXPECT_EQ(ui.texts(RecordingUserInteraction::Kind::Progress),
              (QStringList{QStringLiteral("Página 1 de 3: Agenda"), QStringLiteral("Página 2 de 3: Clientes"),
                           QStringLiteral("Página 3 de 3: Vendas"), QStringLiteral("Construção concluída")}));
    // Connection, index, tables, menus and the copied kit file are written only after every page
    // succeeded.
    for (const char *file :
         {"conexao.php", "index.html", "tabelas_site.php", "menu1.php", "menu_horizontal1.php", "loginx.php"})
        EXPECT_TRUE(QFile::exists(sitePath(QString::fromLatin1(file)))) << file;
    // Three "Tudo" of two clock readings each come between the start and the end.
    EXPECT_EQ(ui.messages().last(),
              QStringLiteral("Páginas Geradas com Sucesso!: \rInicio: 08:00:00\rFinal:  "
                             "08:00:14\rDuração: 00:00:14"));
    EXPECT_EQ(surface.started, 1);
    EXPECT_EQ(surface.finished, 1);
}

// "T" stops the whole build at that page: pages after it are not generated,
// no shared file is written, no summary is shown, the flag is cleared.
TEST_F(DriverTest, LockedPageStopsTheWholeBuild)
{
    const int projeto = addProject(QStringLiteral("PHP"));
    addPage(projeto, QStringLiteral("A primeira"), QStringLiteral("Relatório"));
    // The middle page by title is locked, so the page before it runs and the one after does not.
    addPage(projeto, QStringLiteral("B travada"), QStringLiteral("Relatório"),
            {{QStringLiteral("TRAVADO"), QStringLiteral("T")}});
    addPage(projeto, QStringLiteral("C depois"), QStringLiteral("Relatório"));
    openProject(projeto);
    EXPECT_EQ(driver().BotaoGerarTudoClick(), Outcome::Stopped);
    EXPECT_EQ(ranPages, QStringList{QStringLiteral("A primeira")});
    EXPECT_EQ(ui.messages(), QStringList{GenerationDriver::lockedMessage()});
    EXPECT_FALSE(QFile::exists(sitePath(QStringLiteral("conexao.php"))));
    EXPECT_FALSE(session.buildingAll);
    // The surface is finished even when the build stops.
    EXPECT_EQ(surface.finished, 1);
}

// Other targets: the main page command of every page (its lock test
// included), the record form where the workspace shows it, then the menu.
TEST_F(DriverTest, WholeClassicBuild)
{
    const int projeto = addProject(QStringLiteral("C++"));
    // Shared classic files are made empty first, so only the generators' output is at stake.
    for (const char *file :
         {"common.asp", "footer.asp", "showme.asp", "header.html", "inicio.asp", "inicio.html"}) {
        QFile f(sitePath(QString::fromLatin1(file)));
        f.open(QIODevice::WriteOnly);
    }
    const int login = addPage(projeto, QStringLiteral("Acesso"), QStringLiteral("Login"),
                              {{QStringLiteral("LINGUAGEM"), QStringLiteral("C++")}});
    addBlock(projeto, login, QStringLiteral("USUARIOS"));
    const int grafico = addPage(projeto, QStringLiteral("Balanço"), QStringLiteral("Grafico"),
                                {{QStringLiteral("LINGUAGEM"), QStringLiteral("C++")}});
    addBlock(projeto, grafico, QStringLiteral("VENDAS"));
    openProject(projeto);
    // Pages run in title order, Acesso then Balanço, each through the main page command of the
    // classic path.
    EXPECT_EQ(driver().BotaoGerarTudoClick(), Outcome::Done);
    EXPECT_EQ(ranNames(), names({Id::ArquivosSenha, Id::ArquivosGrafico}));
    // The classic build does not set buildingAll for its pages.
    EXPECT_EQ(sawBuildingAll, (QList<bool>{false, false}));
    EXPECT_TRUE(ui.messages().last().startsWith(QStringLiteral("Páginas Geradas com Sucesso!: \rInicio: ")));

    // Locks the chart page in the database; refreshCurrentRows makes the driver's rows see the
    // change.
    execute(QStringLiteral("UPDATE PAGINAS SET TRAVADO = 'T' WHERE INDICE = :I"),
            {{QStringLiteral("I"), grafico}});
    refreshCurrentRows();
    ran.clear();
    // Clearing the messages lets the next check see only the locked message of the second build.
    ui.clear();
    EXPECT_EQ(driver().BotaoGerarTudoClick(), Outcome::Stopped);
    // The login page before it still runs before the build stops at the locked page.
    EXPECT_EQ(ranNames(), names({Id::ArquivosSenha}));
    EXPECT_EQ(ui.messages(), QStringList{GenerationDriver::lockedMessage()});
}

TEST(DriverSummary, TextOfTheSummary)
{
    // The end lies past midnight on the next day: 23:59:30 to 01:02:03 is 30 seconds plus 1:02:03,
    // giving 01:02:33. "Final:" has two spaces and each part is separated by a carriage return.
    EXPECT_EQ(GenerationDriver::summaryText(QDateTime(QDate(2024, 1, 1), QTime(23, 59, 30)),
                                            QDateTime(QDate(2024, 1, 2), QTime(1, 2, 3))),
              QStringLiteral(
                  "Páginas Geradas com Sucesso!: \rInicio: 23:59:30\rFinal:  01:02:03\rDuração: 01:02:33"));
}

// The classic path makes the classic shared files it finds missing.
TEST_F(DriverTest, ClassicPathWritesMissingSharedFilesFirst)
{
    singlePage(QStringLiteral("C++"), QStringLiteral("Login"), QStringLiteral("C++"));
    // The css folder exists here, so css/footer.css can be written without making it.
    QDir().mkpath(sitePath(QStringLiteral("css")));
    EXPECT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    for (const char *file : {"common.asp", "global.asp", "adovbs.inc", "TemplateObj.asp", "Default.css",
                             "Header.css", "showme.asp", "css/footer.css", "footer.html", "footer.asp"})
        EXPECT_TRUE(QFile::exists(sitePath(QString::fromLatin1(file)))) << file;
    // The pictures folder is made as well as the files.
    EXPECT_TRUE(QDir(sitePath(QStringLiteral("figuras"))).exists());
    // The login generator runs after the shared files are written.
    EXPECT_EQ(ranNames(), names({Id::ArquivosSenha}));
}

// "Gerar Páginas" makes the css folder a new project lacks, but does not
// catch write errors: when css cannot be a folder (a file has the name) the
// command ends with the error, and the picture server written before stays.
TEST_F(DriverTest, FooterSetEndsAtTheFirstFailingFile)
{
    singlePage(QStringLiteral("ASP"), QStringLiteral("Login"), QStringLiteral("ASP"));
    // The site folder is made so that css can be blocked by a file of that name.
    QDir().mkpath(site());
    QFile blocker(sitePath(QStringLiteral("css")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(driver().BotaoGerarPaginasClick(), Outcome::Stopped);
    // The picture server is written before the css step fails and stays; the footer after it is
    // never written.
    EXPECT_TRUE(QFile::exists(sitePath(QStringLiteral("showme.asp"))));
    EXPECT_FALSE(QFile::exists(sitePath(QStringLiteral("footer.asp"))));
    // One message says the folder could not be made and the last names css.
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_TRUE(ui.messages().first().startsWith(QStringLiteral("Não foi possível criar o diretório: ")));
    EXPECT_TRUE(ui.messages().last().contains(QStringLiteral("css"))) << ui.messages().last().toStdString();
}

// A fresh project's footer set gets its folder.
TEST_F(DriverTest, FooterSetMakesTheCssFolder)
{
    singlePage(QStringLiteral("ASP .NET"), QStringLiteral("Login"), QStringLiteral("ASP .NET"));
    // Nothing is pre-made here, so the command itself has to make the css folder.
    EXPECT_EQ(driver().BotaoGerarPaginasClick(), Outcome::Done);
    for (const char *file : {"showme.asp", "css/footer.css", "header.html", "footer.html", "footer.asp"})
        EXPECT_TRUE(QFile::exists(sitePath(QString::fromLatin1(file)))) << file;
    // Shows any messages joined by newlines when the check fails.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
}

TEST_F(DriverTest, WithoutAnOpenProjectNothingRuns)
{
    // No project is opened, so the current page is never set.
    GenerationDriver d = driver();
    EXPECT_EQ(d.BotaoTudoClick(), Outcome::Stopped);
    EXPECT_EQ(d.BotaoGerarTudoClick(), Outcome::Stopped);
    // Each of the two commands shows the same message once.
    EXPECT_EQ(ui.messages(), (QStringList{QStringLiteral("Nenhum projeto aberto."),
                                          QStringLiteral("Nenhum projeto aberto.")}));
}

} // namespace
