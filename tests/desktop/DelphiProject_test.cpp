/*
 * Builds a small "DELPHI" project with one page over the CONVENIOS table, runs the desktop
 * generator's commands through GenerationDriver, and reads back the units, forms, project and
 * config files it writes. SetUp adds the page, its block and seven fields, each with the
 * attributes that pick a control kind, and menuRow adds menu entries. driver() is built lazily,
 * after the repository has been filled. Units and forms are compared as text with the readers in
 * DelphiSource.h; only one test compiles generated code, with Free Pascal when it is installed.
 */
#include "DelphiSource.h"

#include "generation/FormFixture.h"

#include "desktop/DelphiPageModel.h"
#include "generation/GenerationDriver.h"
#include "generation/GeneratorRegistry.h"
#include "generation/RepositoryRow.h"
#include "platform/TextEncoding.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

using Outcome = GenerationDriver::Outcome;

// The desktop project of a "DELPHI" project over the demo clinic database
// (its catalogue gives the persistent fields' classes).
class DelphiProjectTest : public FormFixture
{
  protected:
    DelphiProjectTest() { registerStandardGenerators(registry); }

    void SetUp() override
    {
        project({{QStringLiteral("TIPO"), QStringLiteral("DELPHI")}, {QStringLiteral("TITULO"), QStringLiteral("Clínica")},
                 {QStringLiteral("DIALETO"), QStringLiteral("3")}});
        convenios = addPage(projeto, QStringLiteral("Convênios"), QStringLiteral("Banco de Dados"),
                            {{QStringLiteral("LINGUAGEM"), QStringLiteral("DELPHI")},
                             {QStringLiteral("NOMEARQUIVO"), QStringLiteral("convenios")},
                             {QStringLiteral("TABELAPADRAO"), QStringLiteral("CONVENIOS")}});
        const int bloco = addBlock(projeto, convenios, QStringLiteral("CONVENIOS"));
        // NUMERO counts up from 1 in the order the fields are added, so ID is field 1 and
        // REGISTROANS field 7.
        int numero = 0;
        auto campo = [&](const QString &nome, const QVariantMap &more) {
            // TITULO defaults to the field's name. An entry in more replaces it, as NOME's "Razão
            // Social" does, because QVariantMap::insert overwrites an existing key.
            QVariantMap values{{QStringLiteral("TITULO"), nome}, {QStringLiteral("NUMERO"), ++numero}};
            for (auto it = more.begin(); it != more.end(); ++it)
                values.insert(it.key(), it.value());
            addField(projeto, convenios, bloco, nome, values);
        };
        campo(QStringLiteral("ID"), {{QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")}, {QStringLiteral("MARCADO1"), QStringLiteral("N")}});
        campo(QStringLiteral("NOME"), {{QStringLiteral("TITULO"), QStringLiteral("Razão Social")}});
        campo(QStringLiteral("PERCENTUALDESCONTO"), {});
        campo(QStringLiteral("ATIVO"), {{QStringLiteral("CHECKBOX"), QStringLiteral("S")}});
        // A combo kind with three CRLF-separated options; the last one, "90", closes the
        // Items.Strings list that the form check looks for.
        campo(QStringLiteral("PRAZOPAGAMENTO"), {{QStringLiteral("TIPOCAMPO"), QStringLiteral("C")},
                                                 {QStringLiteral("VALORPOPUP"), QStringLiteral("30\r\n60\r\n90")}});
        // A radio kind without options: the page gets no control and no label for it.
        campo(QStringLiteral("CNPJ"), {{QStringLiteral("TIPOCAMPO"), QStringLiteral("R")}});
        // A lookup into CIDADES that shows NOME; it yields a lookup combo, a Qry_ query and the
        // Ds_ data source named as its ListSource.
        campo(QStringLiteral("REGISTROANS"), {{QStringLiteral("TABELAORIGEM"), QStringLiteral("CIDADES")},
                                              {QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME")}});
    }

    void menuRow(int horizontal, int vertical, const QString &descricao, const QVariant &pagina = QVariant())
    {
        // In these tests vertical 0 is a top-level entry and higher values are the entries under
        // it. A null pagina leaves the entry with no page.
        addMenuRow(projeto, horizontal, vertical, descricao, {{QStringLiteral("PAGINA"), pagina}});
    }

    GenerationDriver &driver()
    {
        // Built on first use, so a test can add menu rows after SetUp and before the driver
        // exists; it is given the folder's "kit" path.
        if (!m_driver)
            m_driver = std::make_unique<GenerationDriver>(*dados, surface, registry, GenerationServices{},
                                                          folder.filePath(QStringLiteral("kit")));
        return *m_driver;
    }

    QString pagina(const char *extension) const
    {
        // For page id 5, pagina("pas") gives "Pagina5.pas".
        return QStringLiteral("Pagina%1.").arg(convenios) + QString::fromLatin1(extension);
    }

    // Every component the unit declares is an object of the same class in
    // the form and the other way round; every handler the form names is a
    // method the unit declares and implements; blocks close; the units of
    // what the unit uses are in its uses clauses.
    void expectPair(const QString &unitFile, const QString &formFile)
    {
        SCOPED_TRACE(unitFile.toStdString());
        const DelphiUnit unit(ansi(unitFile));
        const DelphiForm form(ansi(formFile));
        EXPECT_FALSE(unit.components.isEmpty());
        // Comparing the hashes checks names and classes in both directions, so an extra or retyped
        // component on either side fails.
        EXPECT_EQ(unit.components, form.objects);
        for (const QString &handler : form.handlers) {
            EXPECT_TRUE(unit.methods_.contains(handler)) << handler.toStdString();
            EXPECT_TRUE(unit.implementedMethods.contains(handler)) << handler.toStdString();
        }
        EXPECT_TRUE(unit.balanced());
        EXPECT_TRUE(form.balanced());
        // An empty list means every identifier from delphiUnitOf that appears in the unit has its
        // unit in one of the uses clauses.
        EXPECT_EQ(missingUses(unit), QStringList());
    }

    GeneratorRegistry registry;
    int convenios = 0;

  private:
    std::unique_ptr<GenerationDriver> m_driver;
};

TEST_F(DelphiProjectTest, PageCommandWritesTheDataModuleAndThePageUnitAndForm)
{
    openProject(projeto);
    goToPage(QStringLiteral("Convênios"));
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    // Only the page's form and unit and the data module's form and unit are written.
    EXPECT_EQ(writtenFiles(), (QStringList{pagina("dfm"), pagina("pas"), QStringLiteral("arquivos.dfm"),
                                           QStringLiteral("arquivos.pas")}));
    expectPair(pagina("pas"), pagina("dfm"));
    expectPair(QStringLiteral("arquivos.pas"), QStringLiteral("arquivos.dfm"));
    EXPECT_EQ(surface.shown.value(QStringLiteral("Saida")), ansi(pagina("pas")));
}

TEST_F(DelphiProjectTest, ControlsAndPersistentFieldsFollowTheFieldsAndTheirColumns)
{
    openProject(projeto);
    goToPage(QStringLiteral("Convênios"));
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    const QString pas = ansi(pagina("pas"));
    const QString dfm = ansi(pagina("dfm"));
    // Each data-bound field gets a Db_ control and each labelled field a Lb_ label. The lookup
    // gets a Qry_ query, and every column gets an IBDataSet1-prefixed persistent field whose class
    // follows its column type.
    for (const char *piece : {"Db_NOME: TDBEdit;", "Lb_NOME: TLabel;", "Db_ATIVO: TDBCheckBox;",
                              "Db_PRAZOPAGAMENTO: TDBComboBox;", "Db_REGISTROANS: TDBLookupComboBox;",
                              "Qry_REGISTROANS: TIBQuery;", "IBDataSet1ID: TIntegerField;",
                              "IBDataSet1NOME: TIBStringField;", "IBDataSet1PERCENTUALDESCONTO: TIBBCDField;",
                              "IBDataSet1PRAZOPAGAMENTO: TSmallintField;"})
        EXPECT_TRUE(pas.contains(QString::fromLatin1(piece))) << piece;
    // A check box carries its caption, a radio kind without options gets nothing.
    for (const char *absent : {"Lb_ATIVO", "Db_CNPJ", "Lb_CNPJ"})
        EXPECT_FALSE(pas.contains(QString::fromLatin1(absent))) << absent;
    // CNPJ has no control, but its persistent field is still declared.
    EXPECT_TRUE(pas.contains(QStringLiteral("IBDataSet1CNPJ: TIBStringField;")));
    // Non-ASCII characters are written as Delphi character codes, so "ã" becomes #227. The select
    // list names the key ID after the other fields, and the lookup selects its key and shown field
    // ordered by the shown field.
    for (const char *piece : {"      Caption = 'Raz'#227'o Social'", "      Items.Strings = (", "        '90')",
                              "      KeyField = 'ID'", "      ListField = 'NOME'", "      ListSource = Ds_REGISTROANS",
                              "      ValueChecked = 'S'", "      FieldName = 'NOME'", "      Size = 100",
                              "      Precision = 18", "      Size = 2",
                              "      'SELECT NOME, PERCENTUALDESCONTO, ATIVO, PRAZOPAGAMENTO, CNPJ, REGISTROANS, ID FROM CONVENIOS')",
                              "      'DELETE FROM CONVENIOS WHERE ID = :ID')",
                              "      'SELECT ID, NOME FROM CIDADES ORDER BY NOME')"})
        EXPECT_TRUE(dfm.contains(QString::fromLatin1(piece))) << piece;
    // Some statement in the form compares ID with the :OLD_ID parameter.
    EXPECT_TRUE(dfm.contains(QStringLiteral("where ID=:OLD_ID')")));
    // On disk the unit is encoded in windows-1252, where "ã" is the single byte 0xE3.
    EXPECT_TRUE(bytes(sitePath(pagina("pas"))).contains("exclus\xe3o")) << "windows-1252";
}

TEST_F(DelphiProjectTest, ControlClassByFieldKind)
{
    struct Case
    {
        const char *name;
        QVariantMap row;
        const char *control;
        bool label;
    };
    // With options, a combo becomes a TDBComboBox and a radio kind a TDBRadioGroup. Without
    // options, a combo falls back to TDBEdit and a radio kind gets no control. Radio groups and
    // check boxes carry their own caption, so neither gets a label. Kind V with options gets no
    // control but keeps its label.
    const QList<Case> cases{
        {"plain", {}, "TDBEdit", true},
        {"memo", {{QStringLiteral("TIPOCAMPO"), QStringLiteral("M")}}, "TDBMemo", true},
        {"combo with options", {{QStringLiteral("TIPOCAMPO"), QStringLiteral("C")}, {QStringLiteral("VALORPOPUP"), QStringLiteral("A\nB")}}, "TDBComboBox", true},
        {"combo without options", {{QStringLiteral("TIPOCAMPO"), QStringLiteral("C")}}, "TDBEdit", true},
        {"radio with options", {{QStringLiteral("TIPOCAMPO"), QStringLiteral("R")}, {QStringLiteral("VALORPOPUP"), QStringLiteral("A")}}, "TDBRadioGroup", false},
        {"radio without options", {{QStringLiteral("TIPOCAMPO"), QStringLiteral("R")}}, "", false},
        {"options of another kind", {{QStringLiteral("TIPOCAMPO"), QStringLiteral("V")}, {QStringLiteral("VALORPOPUP"), QStringLiteral("A")}}, "", true},
        {"picture", {{QStringLiteral("TIPOCAMPO"), QStringLiteral("I")}}, "TDBImage", true},
        {"check box", {{QStringLiteral("CHECKBOX"), QStringLiteral("S")}}, "TDBCheckBox", false},
        {"lookup", {{QStringLiteral("TABELAORIGEM"), QStringLiteral("CIDADES")}}, "TDBLookupComboBox", true},
    };
    for (const Case &c : cases) {
        RepositoryRow row;
        for (auto it = c.row.begin(); it != c.row.end(); ++it)
            row.set(it.key(), it.value());
        EXPECT_EQ(DelphiPageModel::controlClass(row), QString::fromLatin1(c.control)) << c.name;
        EXPECT_EQ(DelphiPageModel::hasLabel(row), c.label) << c.name;
    }
}

TEST_F(DelphiProjectTest, MenuWritesTheProjectFilesAndOpensEachPageOnce)
{
    // Two sub-entries open the same page, a third entry has no page, and a second top-level entry
    // holds that third entry.
    menuRow(0, 0, QStringLiteral("&Cadastros"));
    menuRow(0, 1, QStringLiteral("Convênios"), convenios);
    menuRow(0, 2, QStringLiteral("Convênios (outra entrada)"), convenios);
    menuRow(1, 0, QStringLiteral("Utilitários"));
    menuRow(1, 1, QStringLiteral("Sem página"));
    openProject(projeto);
    // A config.ini written beforehand must come out byte for byte unchanged.
    QDir().mkpath(site());
    {
        QFile config(sitePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[sgbd]\r\nbanco=meu.fdb\r\n");
    }
    ASSERT_EQ(driver().GerarPaginaMenuClick(), Outcome::Done);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Favor Deletar item do Menu e recria-lo novamente")});
    EXPECT_EQ(bytes(sitePath(QStringLiteral("config.ini"))), QByteArray("[sgbd]\r\nbanco=meu.fdb\r\n"));
    const QString dpr = ansi(QStringLiteral("Projeto%1.DPR").arg(projeto));
    EXPECT_TRUE(dpr.startsWith(QStringLiteral("program Projeto%1;\r\nuses\r\n   Forms,\r\n").arg(projeto)));
    // The page unit is listed once in the project even though two menu entries open it. The entry
    // without a page adds no unnumbered Pagina unit.
    EXPECT_EQ(dpr.count(QStringLiteral("Pagina%1 in 'Pagina%1.pas' {Form%1};").arg(convenios)), 1);
    EXPECT_FALSE(dpr.contains(QStringLiteral("Pagina in")));
    expectPair(QStringLiteral("xPrincipal.PAS"), QStringLiteral("xPrincipal.DFM"));
    const QString principal = ansi(QStringLiteral("xPrincipal.PAS"));
    // The main unit uses the data module and the page. Each of the two entries that open the page
    // calls AbrirForm, hence the count of 2. SubMenu0_2Click is the handler for the second
    // sub-entry under top-level entry 0.
    EXPECT_TRUE(principal.contains(QStringLiteral("  arquivos, Pagina%1;").arg(convenios)));
    EXPECT_TRUE(principal.contains(QStringLiteral("procedure TPrincipal.SubMenu0_2Click(Sender: TObject);")));
    EXPECT_EQ(principal.count(QStringLiteral("AbrirForm(Form%1, TForm%1);").arg(convenios)), 2);
    const QString form = ansi(QStringLiteral("xPrincipal.DFM"));
    EXPECT_TRUE(form.contains(QStringLiteral("Caption = 'Conv'#234'nios'")));
    EXPECT_TRUE(form.contains(QStringLiteral("object Sair1: TMenuItem")));
}

TEST_F(DelphiProjectTest, MenuWithoutSubEntriesEndsTheUsesWithTheDataModule)
{
    openProject(projeto);
    ASSERT_EQ(driver().GerarPaginaMenuClick(), Outcome::Done);
    const QString dpr = ansi(QStringLiteral("Projeto%1.DPR").arg(projeto));
    // With no sub-entries, the data module's line ends the uses list and is followed by a blank
    // line and the resource directive.
    EXPECT_TRUE(dpr.contains(QStringLiteral("   Arquivos in 'arquivos.pas' {Dados: TDataModule};\r\n \r\n{$R *.res}")));
    // No config.ini was written beforehand in this test, and the generated one starts with a
    // [main] section.
    EXPECT_TRUE(ansi(QStringLiteral("config.ini")).startsWith(QStringLiteral("[main]\r\nbanco=")));
}

// The support unit needs no form library: Free Pascal compiles it in Delphi
// mode, and a small program checks what it answers.
TEST_F(DelphiProjectTest, GlobalUnitCompilesWithFreePascal)
{
    if (QStandardPaths::findExecutable(QStringLiteral("fpc")).isEmpty())
        GTEST_SKIP() << "fpc (fp-compiler) is not installed";
    openProject(projeto);
    ASSERT_EQ(driver().GerarPaginaMenuClick(), Outcome::Done);
    QTemporaryDir build;
    ASSERT_TRUE(QFile::copy(sitePath(QStringLiteral("Global.pas")), build.filePath(QStringLiteral("Global.pas"))));
    QFile program(build.filePath(QStringLiteral("confere.pas")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The program prints, joined by bars: AjustaControle of "&Sair", LeftClip padding "abc" to 5
    // and cutting "abcdef" to 3, and CarregaFigura of a file that does not exist.
    program.write("program confere;\nuses Global;\nbegin\n"
                  "  WriteLn(AjustaControle('&Sair'), '|', LeftClip('abc', 5), '|', LeftClip('abcdef', 3), '|',\n"
                  "    CarregaFigura('nenhuma.bmp'));\nend.\n");
    program.close();
    QProcess fpc;
    fpc.setWorkingDirectory(build.path());
    // -Mdelphi selects Delphi mode and -vew shows errors and warnings; the assertion below prints
    // that output if the exit code is not 0.
    fpc.start(QStringLiteral("fpc"), {QStringLiteral("-Mdelphi"), QStringLiteral("-vew"), QStringLiteral("confere.pas")});
    ASSERT_TRUE(fpc.waitForFinished(120000));
    ASSERT_EQ(fpc.exitCode(), 0) << fpc.readAllStandardOutput().toStdString();
    QProcess run;
    run.start(build.filePath(QStringLiteral("confere")), {});
    ASSERT_TRUE(run.waitForFinished(30000));
    // The expected answers are the ampersand removed, "abc" padded with two spaces, "abcdef" cut
    // to "abc", and FALSE for the missing picture.
    EXPECT_EQ(QString::fromLatin1(run.readAllStandardOutput()).trimmed(), QStringLiteral("Sair|abc  |abc|FALSE"));
}

TEST_F(DelphiProjectTest, WholeBuildWritesEveryFile)
{
    menuRow(0, 0, QStringLiteral("Cadastros"));
    menuRow(0, 1, QStringLiteral("Convênios"), convenios);
    openProject(projeto);
    // A single command writes all nine files listed below and shows one success message.
    ASSERT_EQ(driver().BotaoGerarTudoClick(), Outcome::Done);
    QStringList shown = ui.messages();
    ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Páginas Geradas com Sucesso!")));
    EXPECT_EQ(writtenFiles(), (QStringList{QStringLiteral("Global.pas"), pagina("dfm"), pagina("pas"),
                                           QStringLiteral("Projeto%1.DPR").arg(projeto), QStringLiteral("arquivos.dfm"),
                                           QStringLiteral("arquivos.pas"), QStringLiteral("config.ini"),
                                           QStringLiteral("xPrincipal.DFM"), QStringLiteral("xPrincipal.PAS")}));
}

TEST_F(DelphiProjectTest, NameThatCannotBePascalRefusesThePage)
{
    // A dollar sign cannot appear in a Pascal identifier, so renaming NOME's column to VALOR$
    // should stop the page.
    execute(QStringLiteral("UPDATE CAMPOS SET CAMPO = 'VALOR$' WHERE CAMPO = 'NOME' AND PAGINA = :P"),
            {{QStringLiteral("P"), convenios}});
    openProject(projeto);
    goToPage(QStringLiteral("Convênios"));
    // The command still ends as Done. The refusal shows as a message naming the field and as the
    // absence of both page files.
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    EXPECT_FALSE(QFileInfo::exists(sitePath(pagina("pas"))));
    EXPECT_FALSE(QFileInfo::exists(sitePath(pagina("dfm"))));
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("VALOR$")));
}

} // namespace
