// The generators of one driver command share one read of the page's rows.
// What each of them writes must stay what it writes reading the rows itself,
// and the shared rows must never be older than the command, the field
// builder or the page.

#include "ListingFixture.h"

#include "generation/DadosASP.h"
#include "generation/DadosPHP.h"
#include "generation/FormularioASP.h"
#include "generation/FormularioPHP.h"
#include "generation/GenerationDriver.h"
#include "generation/GeneratorRegistry.h"
#include "generation/ListagemASP.h"
#include "generation/ListagemPHP.h"
#include "generation/ServASP.h"
#include "generation/ServPHP.h"
#include "generation/SubDadosASP.h"
#include "generation/SubDadosPHP.h"

#include <QDir>
#include <QFile>
#include <QMap>

namespace {

using Generator = void (*)(GenerationContext &);

// A target and the generators "Gerar Páginas" runs for an ordinary page of it.
struct Flavour
{
    const char *target;
    QList<Generator> generators;
};

const Flavour kFlavours[] = {
    {"PHP", {GeraListagemPHP, GeraServPHP, GeraFormularioPHP, GeraDadosPHP, GeraSubDadosPHP}},
    {"ASP", {GeraListagemASP, GeraServASP, GeraFormularioASP, GeraDadosASP, GeraSubDadosASP}},
};

} // namespace

class PageSnapshotCacheTest : public ListingFixture
{
  protected:
    PageSnapshotCacheTest() { registerStandardGenerators(registry); }

    GenerationDriver driver(GenerationServices services = {})
    {
        return GenerationDriver(*dados, surface, registry, std::move(services));
    }

    // Every file of the site with its bytes; the site is emptied afterwards.
    QMap<QString, QByteArray> takeSite()
    {
        QMap<QString, QByteArray> files;
        for (const QString &file : writtenFiles())
            files.insert(file, bytes(sitePath(file)));
        QDir(sitePath(QStringLiteral("cadastros"))).removeRecursively();
        QDir().mkpath(sitePath(QStringLiteral("cadastros")));
        return files;
    }

    void useTarget(int pagina, const QString &target)
    {
        execute(QStringLiteral("UPDATE PROJETO SET TIPO = :T WHERE PROJETO = :P"),
                {{QStringLiteral("T"), target}, {QStringLiteral("P"), projeto}});
        execute(QStringLiteral("UPDATE PAGINAS SET LINGUAGEM = :T WHERE INDICE = :P"),
                {{QStringLiteral("T"), target}, {QStringLiteral("P"), pagina}});
        select(pagina);
    }

    // Changes one field row of the current page's first block through the
    // field row set, as the workspace's grid does.
    void retitle(const QString &campo, const QString &titulo)
    {
        RowSet &campos = dados->Campos();
        campos.setParameter(QStringLiteral("TABELA"), dados->Tabelas().value(QStringLiteral("INDICE")));
        reopen(campos);
        ASSERT_TRUE(campos.locate(QStringLiteral("CAMPO"), campo));
        ASSERT_EQ(campos.edit(), RowSet::Outcome::Done);
        (void)campos.setValue(QStringLiteral("TITULO"), titulo);
        ASSERT_EQ(campos.post(), RowSet::Outcome::Done);
    }

    // A small installation folder: enough for the support writers of a whole build.
    QString kit()
    {
        const QString path = folder.filePath(QStringLiteral("kit"));
        QDir().mkpath(path + QStringLiteral("/imagens"));
        QFile file(path + QStringLiteral("/loginx.php"));
        if (file.open(QIODevice::WriteOnly))
            file.write("<?php\n");
        return path;
    }

    GeneratorRegistry registry;
};

// The files of "Gerar Páginas" (listing, _serv, form, detail endpoint,
// _dados, _sub_dados) are byte for byte those of each generator run alone,
// reading the rows itself, on a page with a detail block, for both targets.
TEST_F(PageSnapshotCacheTest, FilesOfOneCommandAreThoseOfEachGeneratorReadingAlone)
{
    const int pagina = attendancePage();
    for (const Flavour &flavour : kFlavours) {
        const QString target = QString::fromLatin1(flavour.target);
        SCOPED_TRACE(flavour.target);
        useTarget(pagina, target);

        ASSERT_EQ(driver().runPageCommands(), GenerationDriver::Outcome::Done);
        const QMap<QString, QByteArray> shared = takeSite();

        select(pagina);
        for (Generator generator : flavour.generators) {
            GenerationContext alone = context();
            generator(alone);
        }
        const QMap<QString, QByteArray> separate = takeSite();

        EXPECT_EQ(ui.messages(), QStringList());
        EXPECT_GE(shared.size(), 5);
        EXPECT_EQ(shared.keys(), separate.keys());
        for (auto it = shared.begin(); it != shared.end(); ++it)
            EXPECT_TRUE(it.value() == separate.value(it.key())) << it.key().toStdString();
    }
}

// The driver lives as long as the workspace: a field changed between two
// commands shows in the second, also when it does not start by posting the
// page row (the record form).
TEST_F(PageSnapshotCacheTest, ACommandReadsTheRowsAsTheyAreWhenItStarts)
{
    const int pagina = patientPage();
    GenerationDriver d = driver();
    ASSERT_EQ(d.runPageCommands(), GenerationDriver::Outcome::Done);

    select(pagina);
    retitle(QStringLiteral("EMAIL"), QStringLiteral("Correio Eletrônico"));
    select(pagina);
    ASSERT_EQ(d.BitBtn13Click(), GenerationDriver::Outcome::Done);
    ASSERT_EQ(d.BotaoConsultaSQLClick(), GenerationDriver::Outcome::Done);

    EXPECT_EQ(ui.messages(), QStringList());
    EXPECT_TRUE(
        utf8(pageFile(QStringLiteral("paciente_tela.php"))).contains(QStringLiteral("Correio Eletrônico")));
    EXPECT_TRUE(
        utf8(pageFile(QStringLiteral("paciente.php"))).contains(QStringLiteral("Correio Eletrônico")));
}

// "Tudo" runs the field builder before the generators: the row it adds is in
// the listing, the form and the save endpoint.
TEST_F(PageSnapshotCacheTest, RowsTheFieldBuilderAddsReachEveryGeneratorOfTudo)
{
    patientPage();
    GenerationServices services;
    const auto addField = [this] {
        RowSet &campos = dados->Campos();
        ASSERT_EQ(campos.append(), RowSet::Outcome::Done);
        const QVariantMap row =
            f(QStringLiteral("TELEFONE"), QStringLiteral("Telefone Fixo"), QStringLiteral("TELEFONE"),
              {{QStringLiteral("PROJETO"), projeto},
               {QStringLiteral("PAGINA"), dados->Paginas().value(QStringLiteral("INDICE"))},
               {QStringLiteral("TABELA"), dados->Tabelas().value(QStringLiteral("INDICE"))},
               {QStringLiteral("NUMERO"), 20},
               {QStringLiteral("LINHA"), 9},
               {QStringLiteral("COMPRIMENTO"), 4},
               {QStringLiteral("TAMANHO"), 15}});
        for (auto it = row.begin(); it != row.end(); ++it)
            (void)campos.setValue(it.key(), it.value());
        ASSERT_EQ(campos.post(), RowSet::Outcome::Done);
    };
    services.montaCampos = [addField](int) {
        addField();
        return true;
    };
    ASSERT_EQ(driver(services).BotaoTudoClick(), GenerationDriver::Outcome::Done);

    EXPECT_EQ(ui.messages(), QStringList());
    EXPECT_TRUE(utf8(pageFile(QStringLiteral("paciente.php"))).contains(QStringLiteral("Telefone Fixo")));
    EXPECT_TRUE(
        utf8(pageFile(QStringLiteral("paciente_tela.php"))).contains(QStringLiteral("Telefone Fixo")));
    EXPECT_TRUE(utf8(pageFile(QStringLiteral("paciente_dados.php"))).contains(QStringLiteral("TELEFONE")));
}

// A whole build moves from page to page within one command: each page's
// files come from its own rows.
TEST_F(PageSnapshotCacheTest, EachPageOfAWholeBuildIsGeneratedFromItsOwnRows)
{
    patientPage();
    attendancePage();
    ASSERT_EQ(GenerationDriver(*dados, surface, registry, {}, kit()).BotaoGerarTudoClick(),
              GenerationDriver::Outcome::Done);

    const QString patients = utf8(pageFile(QStringLiteral("paciente.php")));
    const QString visits = utf8(sitePath(QStringLiteral("cadastros/atendimentos/atendimentos.php")));
    EXPECT_TRUE(patients.contains(QStringLiteral("<th>Nascimento</th>")));
    EXPECT_FALSE(patients.contains(QStringLiteral("<th>Situação</th>")));
    EXPECT_TRUE(visits.contains(QStringLiteral("<th>Situação</th>")));
    EXPECT_FALSE(visits.contains(QStringLiteral("<th>Nascimento</th>")));
}
