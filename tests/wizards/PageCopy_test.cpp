/*
 * Tests PageCopy::copy, which copies a page of any project, with its blocks in TABELAS and its
 * fields in CAMPOS, into the open project under new keys. It also tests PageCopySources, which
 * lists the projects and pages to choose from. SetUp builds project 2 with source page 50, master
 * block 60 and detail block 61, each block holding three fields with keys 70 to 75. It also adds
 * system 7 to the fixture's project and then opens that project. The form names the source page,
 * the new file name and title, and the system. The tests check which values are carried over and
 * which are replaced, that the source rows are untouched, that a failure stops at the row that
 * fails while keeping the rows already written, and the order of the choices.
 */
#include "WizardFixture.h"

#include "wizards/PageCopy.h"
#include "wizards/PageCopySources.h"

namespace {

// A page of another project with a master and a detail block of three
// fields each, copied into the open project.
class PageCopyTest : public WizardFixture
{
  protected:
    // The project that owns the source page.
    static constexpr int other = 2;

    void SetUp() override
    {
        WizardFixture::SetUp();
        addProject(other, QStringLiteral("Farmácia"), QStringLiteral("ASP"));
        addSystem(7, QStringLiteral("Atendimento"));
        source = addSourcePage();
        openProject();
    }

    int addSourcePage()
    {
        // Keys are written by hand below the generators' 100, and the page is stored with TRAVADO
        // 'N'.
        run(QStringLiteral(
                "INSERT INTO PAGINAS (INDICE, PROJETO, PAGINACAO, TITULO, TIPO, NOMEARQUIVO, TABELAPADRAO, "
                "LINGUAGEM, CAMINHO, TRAVADO, ONLOAD, SEMMENU) VALUES (50, :P, 25, 'Vendas', "
                "'Banco de Dados', 'vendas', 'CLIENTES', 'ASP', 'cadastros', 'N', 'carregar();', 'S')"),
            {{QStringLiteral("P"), other}});
        addBlock(60, QStringLiteral("CLIENTES"), QStringLiteral("M"), QString());
        // The detail block links by CLIENTE; the master's empty link is stored as NULL.
        addBlock(61, QStringLiteral("CIDADES"), QStringLiteral("D"), QStringLiteral("CLIENTE"));
        // Block 60 gets fields 70 to 72 and block 61 gets 73 to 75, so 74 is the detail block's
        // NOME.
        int field = 70;
        for (int block : {60, 61}) {
            for (const char *name : {"ID", "NOME", "EMAIL"})
                addField(field++, block, QString::fromLatin1(name));
        }
        return 50;
    }

    void addBlock(int key, const QString &nome, const QString &tipo, const QString &ligacao)
    {
        run(QStringLiteral(
                "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, STRINGSQL, CAMPOLIGACAO, "
                "EDITAVEL, ATIVO, DESCRICAO) VALUES (:K, :P, 50, :NOME, :TIPO, :SQL, :LIGACAO, 'N', 'S', "
                "'Bloco ' || :NOME)"),
            {{QStringLiteral("K"), key},
             {QStringLiteral("P"), other},
             {QStringLiteral("NOME"), nome},
             {QStringLiteral("TIPO"), tipo},
             {QStringLiteral("SQL"), QStringLiteral("SELECT * FROM ") + nome},
             {QStringLiteral("LIGACAO"), ligacao.isEmpty() ? QVariant() : QVariant(ligacao)}});
    }

    void addField(int key, int block, const QString &campo)
    {
        // Each source field sets CODIGO_BACKEND and USER1 = 9, which the copy must not carry;
        // NUMERO equals the key, so ordering by NUMERO keeps the insertion order.
        run(QStringLiteral(
                "INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, TITULO, TIPO, TABULACAO, LINHA, "
                "NUMERO, COMPRIMENTO, MARCADO, OBRIGATORIO, ONCHANGE, CODIGO_BACKEND, USER1) VALUES "
                "(:K, :P, 50, :B, :CAMPO, 'Título ' || :CAMPO, 'TEXTO', 'Dados', 1, :K, 4, 'S', 'S', "
                "'valida(this);', 'echo 1;', 9)"),
            {{QStringLiteral("K"), key},
             {QStringLiteral("P"), other},
             {QStringLiteral("B"), block},
             {QStringLiteral("CAMPO"), campo}});
    }

    PageCopy::Form form()
    {
        PageCopy::Form f;
        f.sourcePage = source;
        // Has a space and an accented letter; it is stored as "vendas balcao", keeping the space
        // and losing the accent.
        f.arquivo = QStringLiteral("vendas balcão");
        f.descricao = QStringLiteral("Vendas no Balcão");
        f.sistema = 7;
        return f;
    }

    QStringList column(const QString &sql, const QVariantHash &parameters)
    {
        QStringList texts;
        // Reads through the repository connection, so it sees the rows the copy wrote there.
        for (const QVariant &value : firstColumn(repo.connection(), sql, parameters))
            texts << value.toString();
        return texts;
    }

    int source = 0;
};

TEST_F(PageCopyTest, CopiesThePageWithItsBlocksAndFieldsUnderNewKeys)
{
    const std::optional<QVariant> page = PageCopy(dados).copy(form());
    ASSERT_TRUE(page.has_value()) << ui.messages().join(u'\n').toStdString();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    // The copy gets a key of its own instead of reusing the source's.
    EXPECT_NE(page->toInt(), source);
    const QVariantHash byPage{{QStringLiteral("P"), *page}};

    // The page: into the open project and system, with the new title and
    // file name, the rest from its source.
    const QStringList row = column(QStringLiteral("SELECT PROJETO FROM PAGINAS WHERE INDICE = :P"), byPage);
    ASSERT_EQ(row.size(), 1);
    // The page belongs to the open project, not to the source's project.
    EXPECT_EQ(row.first().toInt(), project);
    const auto pageValue = [&](const char *name) {
        return stored(QStringLiteral("SELECT %1 FROM PAGINAS WHERE INDICE = :P").arg(QLatin1String(name)),
                      byPage);
    };
    EXPECT_EQ(pageValue("SISTEMA").toInt(), 7);
    EXPECT_EQ(pageValue("TITULO").toString(), QString::fromUtf8("Vendas no Balcão"));
    // The accent is dropped from the file name.
    EXPECT_EQ(pageValue("NOMEARQUIVO").toString(), QStringLiteral("vendas balcao"));
    EXPECT_EQ(pageValue("PAGINACAO").toInt(), 25);
    EXPECT_EQ(pageValue("TABELAPADRAO").toString(), QStringLiteral("CLIENTES"));
    EXPECT_EQ(pageValue("LINGUAGEM").toString(), QStringLiteral("ASP"));
    EXPECT_EQ(pageValue("ONLOAD").toString(), QStringLiteral("carregar();"));
    EXPECT_EQ(pageValue("SEMMENU").toString(), QStringLiteral("S"));
    // The copy carries the stamp 1.
    EXPECT_EQ(pageValue("USER1").toInt(), 1);

    // Two blocks, master first, pointing at the new page.
    const QStringList blocks =
        column(QStringLiteral("SELECT INDICE FROM TABELAS WHERE PAGINA = :P ORDER BY TIPO DESC"), byPage);
    ASSERT_EQ(blocks.size(), 2);
    for (const QString &block : blocks)
        EXPECT_GT(block.toInt(), 61);
    // PROJETO is 1 on both blocks, while the link, the editable flag and the description come from
    // the source.
    EXPECT_EQ(
        column(QStringLiteral("SELECT NOME || '/' || TIPO || '/' || COALESCE(CAMPOLIGACAO, '-') || '/' || "
                              "PROJETO || '/' || EDITAVEL || '/' || DESCRICAO FROM TABELAS WHERE PAGINA = :P "
                              "ORDER BY TIPO DESC"),
               byPage),
        (QStringList{QStringLiteral("CLIENTES/M/-/1/N/Bloco CLIENTES"),
                     QStringLiteral("CIDADES/D/CLIENTE/1/N/Bloco CIDADES")}));

    // Six fields, three per new block, on the new page, with their design
    // and events; the back-end code and the stamps are the copy's own.
    EXPECT_EQ(count(QStringLiteral("CAMPOS"), QStringLiteral("PAGINA = :P"), byPage), 6);
    for (const QString &block : blocks) {
        const QVariantHash byBlock{{QStringLiteral("B"), block}, {QStringLiteral("P"), *page}};
        // Each new block holds its own ID, NOME and EMAIL, so the fields point at the new blocks
        // rather than at 60 or 61.
        EXPECT_EQ(column(QStringLiteral(
                             "SELECT CAMPO FROM CAMPOS WHERE TABELA = :B AND PAGINA = :P AND PROJETO = 1 "
                             "ORDER BY NUMERO"),
                         byBlock),
                  (QStringList{QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("EMAIL")}));
    }
    // Two identical rows, one NOME field per block.
    EXPECT_EQ(
        column(QStringLiteral("SELECT TITULO || '/' || TIPO || '/' || TABULACAO || '/' || COMPRIMENTO "
                              "|| '/' || OBRIGATORIO || '/' || ONCHANGE FROM CAMPOS WHERE PAGINA = :P AND "
                              "CAMPO = 'NOME'"),
               byPage),
        QStringList(2, QString::fromUtf8("Título NOME/TEXTO/Dados/4/S/valida(this);")));
    // Every copied field has no back-end code and the stamp 1.
    EXPECT_EQ(count(QStringLiteral("CAMPOS"),
                    QStringLiteral("PAGINA = :P AND (CODIGO_BACKEND IS NOT NULL OR USER1 <> 1)"), byPage),
              0);
    // The source is left as it was.
    EXPECT_EQ(count(QStringLiteral("CAMPOS"), QStringLiteral("PAGINA = 50")), 6);
    EXPECT_EQ(count(QStringLiteral("TABELAS"), QStringLiteral("PAGINA = 50")), 2);
}

TEST_F(PageCopyTest, ALockedPageIsCopiedWholeAndThenLockedTheSameWay)
{
    // The source page is locked before copying.
    run(QStringLiteral("UPDATE PAGINAS SET TRAVADO = 'T' WHERE INDICE = 50"));
    const std::optional<QVariant> page = PageCopy(dados).copy(form());
    ASSERT_TRUE(page.has_value()) << ui.messages().join(u'\n').toStdString();
    const QVariantHash byPage{{QStringLiteral("P"), *page}};
    EXPECT_EQ(count(QStringLiteral("CAMPOS"), QStringLiteral("PAGINA = :P"), byPage), 6);
    EXPECT_EQ(stored(QStringLiteral("SELECT TRAVADO FROM PAGINAS WHERE INDICE = :P"), byPage).toString(),
              QStringLiteral("T"));
}

TEST_F(PageCopyTest, CopiesAPageOfTheSameProjectToo)
{
    // The first copy lies in the open project and then serves as the source of the second.
    const std::optional<QVariant> first = PageCopy(dados).copy(form());
    ASSERT_TRUE(first.has_value());
    PageCopy::Form again = form();
    again.sourcePage = *first;
    again.arquivo = QStringLiteral("vendas2");
    const std::optional<QVariant> second = PageCopy(dados).copy(again);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(
        count(QStringLiteral("CAMPOS"), QStringLiteral("PAGINA = :P"), {{QStringLiteral("P"), *second}}), 6);
    EXPECT_EQ(
        count(QStringLiteral("TABELAS"), QStringLiteral("PAGINA = :P"), {{QStringLiteral("P"), *second}}), 2);
}

TEST_F(PageCopyTest, StopsAtTheFirstRowThatCannotBeWrittenKeepingWhatWasWritten)
{
    // A page that is not there.
    PageCopy::Form missing = form();
    // Page 999 does not exist, so nothing is written and only the page message appears.
    missing.sourcePage = 999;
    EXPECT_FALSE(PageCopy(dados).copy(missing).has_value());
    EXPECT_EQ(ui.messages(), QStringList{QString::fromUtf8("Erro na copia da Página")});
    EXPECT_EQ(count(QStringLiteral("PAGINAS"), QStringLiteral("PROJETO = 1")), 0);

    // A file name that is a path.
    ui.clear();
    PageCopy::Form path = form();
    // A file name that climbs a directory is refused before any page row is written.
    path.arquivo = QStringLiteral("../vendas");
    EXPECT_FALSE(PageCopy(dados).copy(path).has_value());
    EXPECT_EQ(ui.messages(), QStringList{QString::fromUtf8("Erro na copia da Página")});
    EXPECT_EQ(count(QStringLiteral("PAGINAS"), QStringLiteral("PROJETO = 1")), 0);

    // A field of the detail block with a width the field rules refuse.
    ui.clear();
    // Field 74, the detail block's NOME, gets a width the field rules refuse. The copy writes the
    // page, both blocks, the master's three fields and the detail's ID, and then stops.
    run(QStringLiteral("UPDATE CAMPOS SET COMPRIMENTO = 15 WHERE INDICE = 74"));
    const std::optional<QVariant> page = PageCopy(dados).copy(form());
    EXPECT_FALSE(page.has_value());
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_EQ(ui.messages().last(), QStringLiteral("Erro na copia de Campos"));
    // The rows written before the failure stay.
    EXPECT_EQ(count(QStringLiteral("PAGINAS"), QStringLiteral("PROJETO = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("TABELAS"), QStringLiteral("PROJETO = 1")), 2);
    // The master's three fields and the detail's first one.
    EXPECT_EQ(count(QStringLiteral("CAMPOS"), QStringLiteral("PROJETO = 1")), 4);
    // The field rowset is left in Browse after the failure.
    EXPECT_EQ(dados.Campos().state(), RowSet::State::Browse);
}

TEST_F(PageCopyTest, OffersEveryProjectByTitleAndItsPagesByTitle)
{
    // Titles are set so that alphabetical order is the reverse of key order, which shows that
    // projects are listed by title.
    run(QStringLiteral("UPDATE PROJETO SET TITULO = 'B Clínica' WHERE PROJETO = 1"));
    run(QStringLiteral("UPDATE PROJETO SET TITULO = 'A Farmácia' WHERE PROJETO = 2"));
    const QList<PageCopySources::Choice> projects = PageCopySources::projects(dados);
    ASSERT_EQ(projects.size(), 2);
    EXPECT_EQ(projects.at(0).key.toInt(), other);
    EXPECT_EQ(projects.at(0).text, QString::fromUtf8("A Farmácia"));
    // Project 2's only page is 50, listed by its title.
    const QList<PageCopySources::Choice> pages = PageCopySources::pages(dados, other);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.at(0).key.toInt(), source);
    EXPECT_EQ(pages.at(0).text, QStringLiteral("Vendas"));
}

} // namespace
