/*
 * Checks what the data module writes when a row is posted. It tests the CAMPOS kind and lookup
 * defaults, the TABELAS detail link and the message about it, the flag case, and lower-casing of
 * button and vertical-menu links. Each case posts through the module's row set and reads the
 * result back through committed on the seeder connection, so the expectations describe the stored
 * row. Appended rows are deleted again, so the cases do not affect one another.
 */
#include "RulesFixture.h"

#include "repository/PostNormalisation.h"

namespace {

using Outcome = RowSet::Outcome;

// Adds nothing to the fixture; it only gives these tests their suite name.
class RulesNormalisationTest : public RulesFixture
{
};

TEST_F(RulesNormalisationTest, FieldRowsGetLookupColumnsAndAnUpperCaseKindWhenPosted)
{
    const struct
    {
        const char *tipo;
        const char *tabelaOrigem;
        const char *mostrarCampo;
        const char *campoChave;
        const char *expectedTipo;
        const char *expectedMostrar;
        const char *expectedChave;
    } cases[] = {
        // Pictures show their key, even with a lookup table set.
        {"FOTO", "PESSOA", "", "", "FOTO", "ID", ""},
        {"IMAGE", "", "  ", "", "IMAGE", "ID", ""},
        {"foto", "", "", "PNG", "FOTO", "ID", "PNG"},
        // Lookups show NOME and key on ID unless told otherwise.
        {"LISTA", "CIDADE", "", "", "LISTA", "NOME", "ID"},
        {"Lista", "CIDADE", "DESCRICAO", "CODIGO", "LISTA", "DESCRICAO", "CODIGO"},
        {"SELECTPICKER", "CIDADE", " ", "", "SELECTPICKER", "NOME", "ID"},
        // No lookup table (or only blanks): nothing filled in.
        {"s", "", "", "", "S", "", ""},
        {"TEXTO", "   ", "", "", "TEXTO", "", ""},
        {"", "CIDADE", "", "", "", "NOME", "ID"},
    };
    openPage(pacientes, paciente);
    RowSet &campos = dados->Campos();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " / " + c.tabelaOrigem);
        // Each case appends, posts, checks and deletes, so Campos returns to the seeded rows
        // before the next case.
        ASSERT_EQ(campos.append(), Outcome::Done);
        ASSERT_EQ(campos.setValue(QStringLiteral("CAMPO"), QStringLiteral("CAMPO_TESTE")), Outcome::Done);
        for (const auto &[column, value] : {std::pair{"TIPO", c.tipo},
                                            {"TABELAORIGEM", c.tabelaOrigem},
                                            {"MOSTRARCAMPO", c.mostrarCampo},
                                            {"CAMPOCHAVE", c.campoChave}})
            ASSERT_EQ(campos.setValue(QString::fromLatin1(column), QString::fromLatin1(value)),
                      Outcome::Done);
        ASSERT_EQ(campos.post(), Outcome::Done);
        // INDICE is read from the buffer after post, which is where the new row's key is
        // available.
        const QVariantHash key{{QStringLiteral("I"), campos.value(QStringLiteral("INDICE"))}};
        // COALESCE and the '|' separators turn nulls into empty parts; for example, the first case
        // reads "FOTO|ID|" and splits to FOTO, ID and an empty string.
        EXPECT_EQ(committed(QStringLiteral(
                                "SELECT COALESCE(TIPO, '') || '|' || COALESCE(MOSTRARCAMPO, '') || '|' || "
                                "COALESCE(CAMPOCHAVE, '') FROM CAMPOS WHERE INDICE = :I"),
                            key)
                      .toString()
                      .split(u'|'),
                  (QStringList{QString::fromLatin1(c.expectedTipo), QString::fromLatin1(c.expectedMostrar),
                               QString::fromLatin1(c.expectedChave)}));
        ASSERT_EQ(campos.deleteRow(), Outcome::Done);
    }
    // None of these posts is expected to report anything to the user.
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(RulesNormalisationTest, DetailBlockWithoutLinkColumnIsLinkedThroughIdAndTheUserIsTold)
{
    const struct
    {
        const char *tipo;
        const char *campoLigacao;
        const char *expectedLink;
        bool told;
    } cases[] = {
        {"D", "", "ID", true},
        {"D", "PACIENTE", "PACIENTE", false},
        {"M", "", "", false},
        {"Detalhe", "", "ID", true}, // the block grid's description list keeps the first letter
    };
    openPage(pacientes);
    RowSet &tabelas = dados->Tabelas();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " / " + c.campoLigacao);
        // Messages are cleared for each case, so only this post's message is compared.
        ui.clear();
        ASSERT_EQ(tabelas.append(), Outcome::Done);
        ASSERT_EQ(tabelas.setValue(QStringLiteral("NOME"), QStringLiteral("EXAME")), Outcome::Done);
        ASSERT_EQ(tabelas.setValue(QStringLiteral("TIPO"), QString::fromLatin1(c.tipo)), Outcome::Done);
        ASSERT_EQ(tabelas.setValue(QStringLiteral("CAMPOLIGACAO"), QString::fromLatin1(c.campoLigacao)),
                  Outcome::Done);
        // The lower-case 's' and 'n' are expected to be stored upper-case, which is where the "SN"
        // suffix below comes from.
        ASSERT_EQ(tabelas.setValue(QStringLiteral("ATIVO"), QStringLiteral("s")), Outcome::Done);
        ASSERT_EQ(tabelas.setValue(QStringLiteral("CABECALHO"), QStringLiteral("n")), Outcome::Done);
        ASSERT_EQ(tabelas.post(), Outcome::Done) << "the message does not stop the post";
        EXPECT_EQ(ui.messages(), c.told ? QStringList{PostNormalisation::detailLinkFilled} : QStringList());
        EXPECT_EQ(
            committed(QStringLiteral("SELECT COALESCE(CAMPOLIGACAO, '') || ATIVO || CABECALHO FROM TABELAS "
                                     "WHERE INDICE = :I"),
                      {{QStringLiteral("I"), tabelas.value(QStringLiteral("INDICE"))}})
                .toString(),
            QString::fromLatin1(c.expectedLink) + QStringLiteral("SN"));
        ASSERT_EQ(tabelas.deleteRow(), Outcome::Done);
    }
}

TEST_F(RulesNormalisationTest, ButtonLinksAndVerticalMenuLinksAreKeptLowerCase)
{
    openPage(pacientes);
    RowSet &botao = dados->rowSet(QStringLiteral("Botao"));
    botao.open();
    ASSERT_EQ(botao.append(), Outcome::Done);
    ASSERT_EQ(botao.setValue(QStringLiteral("TITULO"), QStringLiteral("Agenda")), Outcome::Done);
    ASSERT_EQ(botao.setValue(QStringLiteral("LINK"), QStringLiteral("/Agenda/P_Agenda.PHP")), Outcome::Done);
    ASSERT_EQ(botao.post(), Outcome::Done);
    // The lower-cased link is already in the row set's buffer after post.
    EXPECT_EQ(botao.value(QStringLiteral("LINK")).toString(), QStringLiteral("/agenda/p_agenda.php"));

    RowSet &menuVert = dados->rowSet(QStringLiteral("MenuVert"));
    menuVert.open();
    ASSERT_EQ(menuVert.append(), Outcome::Done);
    ASSERT_EQ(menuVert.setValue(QStringLiteral("VERTICAL"), 1), Outcome::Done);
    ASSERT_EQ(menuVert.setValue(QStringLiteral("HTTP"), QStringLiteral("Consultas.ASP")), Outcome::Done);
    ASSERT_EQ(menuVert.post(), Outcome::Done);
    // The vertical-menu link is checked in the stored row instead, reading the only MENUVERTICAL
    // row of the page.
    EXPECT_EQ(committed(QStringLiteral("SELECT HTTP FROM MENUVERTICAL WHERE PAGINA = :P"),
                        {{QStringLiteral("P"), pacientes}}),
              QStringLiteral("consultas.asp"));
}

} // namespace
