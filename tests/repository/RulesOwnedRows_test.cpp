#include "RulesFixture.h"

namespace {

using Outcome = RowSet::Outcome;

// Deleting a page or a block through its row set takes the rows that belong
// to it along, in the same transaction; nothing of another page is touched.
class RulesOwnedRowsTest : public RulesFixture
{
  protected:
    // One row of each kind a page owns, on the given page.
    void givePageItsRows(int page)
    {
        const QVariantHash p{{QStringLiteral("P"), page}};
        const QVariantHash pj{{QStringLiteral("P"), page}, {QStringLiteral("J"), clinica}};
        run(QStringLiteral("INSERT INTO BOTAO (PAGINA, TITULO, LINK, USER1, DATAUSER1, IP1, VERSAO1) "
                           "VALUES (:P, 'WHATSAPP', 'x', 1, CURRENT_TIMESTAMP, '1', 'v')"),
            p);
        run(QStringLiteral("INSERT INTO JAVASCRIPT (PAGINA, FUNCAO) VALUES (:P, 1)"), p);
        run(QStringLiteral("INSERT INTO FUNCOES (PROJETO, PAGINA, ARQUIVO) VALUES (:J, :P, 'f.js')"), pj);
        run(QStringLiteral(
                "INSERT INTO MENUVERTICAL (PROJETO, PAGINA, ITEM, VERTICAL) VALUES (:J, :P, 'I', 0)"),
            pj);
    }

    // Rows of each owned table that name the page, as another session sees them.
    QMap<QString, int> ownedBy(int page)
    {
        QMap<QString, int> counts;
        for (const char *table : {"TABELAS", "CAMPOS", "BOTAO", "JAVASCRIPT", "FUNCOES", "MENUVERTICAL"})
            counts.insert(
                QLatin1String(table),
                committed(
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PAGINA = :P").arg(QLatin1String(table)),
                    {{QStringLiteral("P"), page}})
                    .toInt());
        return counts;
    }

    static QMap<QString, int> none()
    {
        return {{"TABELAS", 0},    {"CAMPOS", 0},  {"BOTAO", 0},
                {"JAVASCRIPT", 0}, {"FUNCOES", 0}, {"MENUVERTICAL", 0}};
    }
};

TEST_F(RulesOwnedRowsTest, DeletingAPageDeletesItsBlocksFieldsButtonsAndScripts)
{
    givePageItsRows(pacientes);
    givePageItsRows(formulario);
    const QMap<QString, int> otherPage = ownedBy(formulario);
    ASSERT_GT(ownedBy(pacientes).value(QStringLiteral("CAMPOS")), 0);

    openPage(pacientes);
    ASSERT_EQ(dados->Paginas().deleteRow(), Outcome::Done);
    EXPECT_EQ(ownedBy(pacientes), none());
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM PAGINAS WHERE INDICE = :P"),
                        {{QStringLiteral("P"), pacientes}})
                  .toInt(),
              0);
    EXPECT_EQ(ownedBy(formulario), otherPage);
}

// With "Cache" ticked the page's deletion is held: its rows go only with it,
// when the held changes are written.
TEST_F(RulesOwnedRowsTest, AHeldPageDeletionTakesItsRowsOnlyWhenWritten)
{
    givePageItsRows(pacientes);
    const QMap<QString, int> before = ownedBy(pacientes);
    openPage(pacientes);
    ASSERT_TRUE(dados->setCacheEnabled(true));
    ASSERT_EQ(dados->Paginas().deleteRow(), Outcome::Done);
    EXPECT_EQ(ownedBy(pacientes), before);
    ASSERT_EQ(dados->applyHeldChanges(), Outcome::Done);
    EXPECT_EQ(ownedBy(pacientes), none());
}

TEST_F(RulesOwnedRowsTest, DeletingABlockDeletesOnlyItsFields)
{
    const int otherBlockFields = committed(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE TABELA = :T"),
                                           {{QStringLiteral("T"), consulta}})
                                     .toInt();
    addField(consulta, pacientes, QStringLiteral("DATA"));
    openPage(pacientes, paciente);
    ASSERT_EQ(dados->Tabelas().deleteRow(), Outcome::Done);
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE TABELA = :T"),
                        {{QStringLiteral("T"), paciente}})
                  .toInt(),
              0);
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE TABELA = :T"),
                        {{QStringLiteral("T"), consulta}})
                  .toInt(),
              otherBlockFields + 1);
}

// A locked page is never deleted, and neither is anything of it.
TEST_F(RulesOwnedRowsTest, ARefusedDeletionKeepsEverything)
{
    givePageItsRows(pacientes);
    const QMap<QString, int> before = ownedBy(pacientes);
    run(QStringLiteral("UPDATE PAGINAS SET TRAVADO = 'S' WHERE INDICE = :P"),
        {{QStringLiteral("P"), pacientes}});
    openPage(pacientes);
    EXPECT_EQ(dados->Paginas().deleteRow(), Outcome::Aborted);
    EXPECT_EQ(ownedBy(pacientes), before);
}

} // namespace
