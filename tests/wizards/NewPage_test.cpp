/*
 * Tests the new-page wizard: NewPage(dados).create() writes a PAGINAS row for the open project
 * from a NewPageForm, adds a first master block in TABELAS when the form carries a statement, and
 * returns the new page key or nothing. The fixture adds system 7 and opens the project before each
 * test, and helpers read single columns back. The form's own rules, which type shows which
 * options, leaveTipo() and reset(), are tested without a database.
 */
#include "WizardFixture.h"

#include "wizards/NewPage.h"

namespace {

class NewPageTest : public WizardFixture
{
  protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        addSystem(7, QStringLiteral("Atendimento"));
        openProject();
    }

    QVariant pageValue(const QVariant &page, const char *column)
    {
        // The column name is spliced into the SQL text; callers pass only literal column names.
        return stored(QStringLiteral("SELECT %1 FROM PAGINAS WHERE INDICE = :P").arg(QLatin1String(column)),
                      {{QStringLiteral("P"), page}});
    }

    // A filled form shared by the tests; system 7 matches the one SetUp adds.
    NewPageForm typed(const QString &tipo, const QString &arquivo)
    {
        NewPageForm form;
        form.tipo = tipo;
        form.arquivo = arquivo;
        form.descricao = QStringLiteral("Pacientes");
        form.tabelaPadrao = QStringLiteral("CLIENTES");
        form.sistema = 7;
        return form;
    }
};

TEST_F(NewPageTest, WritesThePageOfTheCurrentProjectFromTheForm)
{
    NewPageForm form = typed(QStringLiteral("Banco de Dados"), QStringLiteral("pacientes"));
    // The form holds text; numbers are converted when written, so "30" is stored as 30.
    form.paginacao = QStringLiteral("30");
    form.largura = QStringLiteral("900");
    form.zebra = QStringLiteral("S");
    form.senha = QStringLiteral("S");
    form.html = QStringLiteral("nao.asp"); // shown for login pages only
    const std::optional<QVariant> page = NewPage(dados).create(form);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(pageValue(*page, "PROJETO").toInt(), project);
    EXPECT_EQ(pageValue(*page, "SISTEMA").toInt(), 7);
    EXPECT_EQ(pageValue(*page, "TITULO").toString(), QStringLiteral("Pacientes"));
    // CONTROLEACESSO takes the description as well as TITULO.
    EXPECT_EQ(pageValue(*page, "CONTROLEACESSO").toString(), QStringLiteral("Pacientes"));
    EXPECT_EQ(pageValue(*page, "TIPO").toString(), QStringLiteral("Banco de Dados"));
    EXPECT_EQ(pageValue(*page, "TABELAPADRAO").toString(), QStringLiteral("CLIENTES"));
    EXPECT_EQ(pageValue(*page, "PAGINACAO").toInt(), 30);
    EXPECT_EQ(pageValue(*page, "LARGURATAB").toInt(), 900);
    // COLUNAS, not set in this form, is written as 1.
    EXPECT_EQ(pageValue(*page, "COLUNAS").toInt(), 1);
    EXPECT_EQ(pageValue(*page, "ZEBRA").toString(), QStringLiteral("S"));
    EXPECT_EQ(pageValue(*page, "SEGURANCA").toString(), QStringLiteral("S"));
    EXPECT_EQ(pageValue(*page, "LINHASUPERIOR").toString(), QStringLiteral("N"));
    // The hyperlink typed here is not written for a database page, so HTML stays null.
    EXPECT_TRUE(pageValue(*page, "HTML").isNull());
    // What the page rules give a new page.
    EXPECT_EQ(pageValue(*page, "LINGUAGEM").toString(), QStringLiteral("PHP"));
    EXPECT_EQ(pageValue(*page, "CONEXAOASP").toString(), QStringLiteral("openrs"));
    EXPECT_EQ(pageValue(*page, "USER1").toInt(), 1);
    EXPECT_EQ(pageValue(*page, "IP1").toString(), QStringLiteral("10.0.0.7"));
    // The page list stands on the new page; no block without a statement.
    EXPECT_EQ(dados.Paginas().value(QStringLiteral("INDICE")), *page);
    EXPECT_EQ(count(QStringLiteral("TABELAS"), QStringLiteral("PAGINA = :P"), {{QStringLiteral("P"), *page}}),
              0);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
}

TEST_F(NewPageTest, FilesReportsApartAndStripsAccentsFromTheFileName)
{
    struct Case
    {
        const char *tipo;
        const char *arquivo;
        const char *nomeArquivo;
        const char *caminho;
    };
    // Reports go to relatorios and every other type here to cadastros; accents become plain
    // letters and the apostrophe in d'água becomes a space.
    const Case cases[] = {
        {"Relatório", "Relatório Mês", "Relatorio Mes", "relatorios"},
        {"Banco de Dados", "cadastro de ação", "cadastro de acao", "cadastros"},
        {"Grafico", "gráfico", "grafico", "cadastros"},
        {"Ficha Forms", "d'água", "d agua", "cadastros"},
    };
    for (const Case &c : cases) {
        const std::optional<QVariant> page =
            NewPage(dados).create(typed(QString::fromUtf8(c.tipo), QString::fromUtf8(c.arquivo)));
        ASSERT_TRUE(page.has_value()) << c.tipo;
        EXPECT_EQ(pageValue(*page, "NOMEARQUIVO").toString(), QString::fromUtf8(c.nomeArquivo)) << c.tipo;
        EXPECT_EQ(pageValue(*page, "CAMINHO").toString(), QString::fromUtf8(c.caminho)) << c.tipo;
    }
}

TEST_F(NewPageTest, ALoginPageKeepsItsHyperlink)
{
    NewPageForm form = typed(QStringLiteral("Login"), QStringLiteral("entrada"));
    // Leaving the Login type fills the empty hyperlink with inicio.asp before the page is written.
    form.leaveTipo();
    EXPECT_EQ(form.html, QStringLiteral("inicio.asp"));
    const std::optional<QVariant> page = NewPage(dados).create(form);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(pageValue(*page, "HTML").toString(), QStringLiteral("inicio.asp"));
    EXPECT_EQ(pageValue(*page, "SEGURANCA").toString(), QStringLiteral("N"));
}

TEST_F(NewPageTest, AStatementGivesThePageItsFirstMasterBlock)
{
    NewPageForm form = typed(QStringLiteral("Relatório"), QStringLiteral("relpacientes"));
    // The statement alone makes the block; its NOME, CLIENTES, is both the default table and the
    // table in FROM, and the block starts as a master (TIPO "M") with its N flags.
    form.consultaSql = QStringLiteral("SELECT ID, NOME FROM CLIENTES");
    const std::optional<QVariant> page = NewPage(dados).create(form);
    ASSERT_TRUE(page.has_value());
    const QVariantHash byPage{{QStringLiteral("P"), *page}};
    ASSERT_EQ(count(QStringLiteral("TABELAS"), QStringLiteral("PAGINA = :P"), byPage), 1);
    const auto block = [&](const char *column) {
        return stored(QStringLiteral("SELECT %1 FROM TABELAS WHERE PAGINA = :P").arg(QLatin1String(column)),
                      byPage);
    };
    EXPECT_EQ(block("STRINGSQL").toString(), QStringLiteral("SELECT ID, NOME FROM CLIENTES"));
    EXPECT_EQ(block("PROJETO").toInt(), project);
    EXPECT_EQ(block("NOME").toString(), QStringLiteral("CLIENTES"));
    EXPECT_EQ(block("TIPO").toString(), QStringLiteral("M"));
    EXPECT_EQ(block("MDTI").toString(), QStringLiteral("N"));
    EXPECT_EQ(block("EDITAVEL").toString(), QStringLiteral("N"));
    EXPECT_EQ(block("BOTAOEDICAO").toString(), QStringLiteral("N"));
    EXPECT_EQ(block("USER1").toInt(), 1);
}

TEST_F(NewPageTest, AnythingThatCannotBeWrittenIsTheSameRefusalAndWritesNothing)
{
    NewPageForm notANumber = typed(QStringLiteral("Banco de Dados"), QStringLiteral("a"));
    notANumber.largura = QStringLiteral("78O");
    NewPageForm tooManyColumns = typed(QStringLiteral("Relatório"), QStringLiteral("b"));
    tooManyColumns.colunas = QStringLiteral("11");
    // 31 characters is refused.
    NewPageForm tooLong = typed(QStringLiteral("Banco de Dados"), QString(31, u'c'));
    // A file name is a name in the page's folder, never a path.
    NewPageForm path = typed(QStringLiteral("Banco de Dados"), QStringLiteral("../../../etc/passwd"));
    NewPageForm windowsPath = typed(QStringLiteral("Banco de Dados"), QStringLiteral("..\\index"));
    NewPageForm dots = typed(QStringLiteral("Banco de Dados"), QStringLiteral(".."));
    // Each bad form also has a statement, so a block would be written if the page went through; in
    // every case the same message is posted, the page list is back in Browse, and both tables stay
    // empty.
    for (NewPageForm form : {notANumber, tooManyColumns, tooLong, path, windowsPath, dots}) {
        form.consultaSql = QStringLiteral("SELECT * FROM CLIENTES");
        ui.clear();
        EXPECT_FALSE(NewPage(dados).create(form).has_value()) << form.arquivo.toStdString();
        EXPECT_EQ(ui.messages().last(), QStringLiteral("Erro ao Incluir nova Pagina"));
        EXPECT_EQ(dados.Paginas().state(), RowSet::State::Browse);
    }
    EXPECT_EQ(count(QStringLiteral("PAGINAS")), 0);
    EXPECT_EQ(count(QStringLiteral("TABELAS")), 0);
}

TEST(NewPageFormTest, TheTypeDecidesWhatTheTabOffers)
{
    struct Case
    {
        const char *tipo;
        bool table;
        bool columns;
        bool hyperlink;
    };
    // Expected visibility per type: the default table, the column count and the hyperlink.
    const Case cases[] = {
        {"Banco de Dados", true, false, false}, {"Relatório", true, true, false},
        {"Login", true, false, true},           {"Página Vazia", false, false, false},
        {"Menu Vertical", false, false, false}, {"Ficha Forms", true, false, false},
        {"DashBoard", true, false, false},      {"Etiqueta", false, false, false},
    };
    for (const Case &c : cases) {
        const QString tipo = QString::fromUtf8(c.tipo);
        EXPECT_EQ(NewPageForm::usesDefaultTable(tipo), c.table) << c.tipo;
        EXPECT_EQ(NewPageForm::showsColumns(tipo), c.columns) << c.tipo;
        EXPECT_EQ(NewPageForm::showsHyperlink(tipo), c.hyperlink) << c.tipo;
    }
}

TEST(NewPageFormTest, LeavingTheTypeFillsTheLoginHyperlinkOnlyWhenEmpty)
{
    NewPageForm login;
    login.tipo = QStringLiteral("Login");
    login.senha = QStringLiteral("S");
    // With the hyperlink empty, leaving Login fills inicio.asp and turns the password option off.
    login.leaveTipo();
    EXPECT_EQ(login.html, QStringLiteral("inicio.asp"));
    EXPECT_EQ(login.senha, QStringLiteral("N"));

    NewPageForm typedLink = login;
    typedLink.html = QStringLiteral("painel.asp");
    typedLink.senha = QStringLiteral("S");
    // A typed hyperlink is kept, and so is the password choice.
    typedLink.leaveTipo();
    EXPECT_EQ(typedLink.html, QStringLiteral("painel.asp"));
    EXPECT_EQ(typedLink.senha, QStringLiteral("S"));

    NewPageForm other;
    // For a form with no type set, leaving the type leaves the hyperlink empty.
    other.leaveTipo();
    EXPECT_TRUE(other.html.isEmpty());
}

TEST(NewPageFormTest, ResetReadiesTheNextPage)
{
    NewPageForm form;
    form.paginacao = QStringLiteral("50");
    form.descricao = QStringLiteral("X");
    form.arquivo = QStringLiteral("x");
    form.colunas = QStringLiteral("3");
    form.largura = QStringLiteral("1000");
    form.tipo = QStringLiteral("Relatório");
    // reset() restores 20 rows a page, one column and width 780, clears description and file name,
    // and keeps the chosen type.
    form.reset();
    EXPECT_EQ(form.paginacao, QStringLiteral("20"));
    EXPECT_TRUE(form.descricao.isEmpty());
    EXPECT_TRUE(form.arquivo.isEmpty());
    EXPECT_EQ(form.colunas, QStringLiteral("1"));
    EXPECT_EQ(form.largura, QStringLiteral("780"));
    EXPECT_EQ(form.tipo, QStringLiteral("Relatório"));
}

} // namespace
