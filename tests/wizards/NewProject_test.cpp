/*
 * Tests the new-project wizard against the fixture's repository database. NewProjectForm::initial
 * supplies the dialog's starting texts, typed() changes some of them as a user would, and
 * NewProject::create stores the form. A successful create returns the new key and leaves the
 * project rowset on that project. A width that is not an integer is refused with a message before
 * anything is written. A value too long for its column comes back as a FirebirdError, and the
 * rowset is left in browse state.
 */
#include "WizardFixture.h"

#include "platform/FirebirdError.h"
#include "wizards/NewProject.h"

namespace {

class NewProjectTest : public WizardFixture
{
  protected:
    // Starts from the initial texts and changes only the fields whose stored values the next test
    // compares with those texts; the path is under the fixture's scratch directory.
    NewProjectForm typed()
    {
        NewProjectForm form = NewProjectForm::initial();
        form.nome = QStringLiteral("Estoque");
        form.caminho = scratch.path() + QStringLiteral("/estoque");
        form.dialeto = QStringLiteral("1");
        form.largura = QStringLiteral("1024");
        form.tipoMenu = QStringLiteral("2");
        form.linguagem = QStringLiteral("PHP");
        return form;
    }
};

TEST_F(NewProjectTest, OpensWithTheDialogsInitialTexts)
{
    const NewProjectForm form = NewProjectForm::initial();
    EXPECT_EQ(form.nome, QStringLiteral("Novo Projeto"));
    EXPECT_EQ(form.banco, QStringLiteral("127.0.0.1:"));
    // Only the length of the initial password is checked, not its text.
    EXPECT_EQ(form.senha.size(), 9);
    EXPECT_EQ(form.dialeto, QStringLiteral("3"));
    EXPECT_EQ(form.largura, QStringLiteral("790"));
    EXPECT_EQ(form.titulo, QStringLiteral("Meu Novo Projeto"));
    EXPECT_EQ(form.tipoMenu, QStringLiteral("1"));
    EXPECT_EQ(form.site, QStringLiteral("http://localhost:80"));
    EXPECT_EQ(form.linguagem, QStringLiteral("ASP"));
    EXPECT_EQ(NewProjectForm::linguagens(),
              (QStringList{"ASP", "WAP", "ASP .NET", "C++", "DELPHI", "JAVA", "PHP"}));
    // The first menu type offered is the empty string, ahead of the three numbered ones.
    EXPECT_EQ(NewProjectForm::tiposMenu(), (QStringList{"", "1", "2", "3"}));
}

TEST_F(NewProjectTest, StoresTheFormWithStampsDefaultsAndTheUsersLink)
{
    // The fixture set GEN_PROJETO to 100, past the hand-written keys, so the new key must be
    // greater than the fixture's project.
    const std::optional<QVariant> key = NewProject(dados).create(typed());
    ASSERT_TRUE(key.has_value());
    EXPECT_GT(key->toInt(), project);
    const QVariantHash byKey{{QStringLiteral("P"), *key}};
    // Reads one column of the new row; the column name is spliced into the SQL text and the key is
    // bound as :P.
    const auto column = [&](const char *name) {
        return stored(QStringLiteral("SELECT %1 FROM PROJETO WHERE PROJETO = :P").arg(QLatin1String(name)),
                      byKey);
    };
    EXPECT_EQ(column("NOME").toString(), QStringLiteral("Estoque"));
    EXPECT_EQ(column("CAMINHO").toString(), scratch.path() + QStringLiteral("/estoque"));
    EXPECT_EQ(column("LARGURA").toInt(), 1024);
    // The dialect chosen is the one stored.
    EXPECT_EQ(column("DIALETO").toInt(), 1);
    EXPECT_EQ(column("TIPOMENU").toString(), QStringLiteral("2"));
    EXPECT_EQ(column("TIPO").toString(), QStringLiteral("PHP"));
    // typed() leaves the title alone, so the initial text is the one stored.
    EXPECT_EQ(column("TITULO").toString(), QStringLiteral("Meu Novo Projeto"));
    // The project rules' defaults and stamp.
    EXPECT_EQ(column("USER1").toInt(), 1);
    // The form has no field for these columns, so create fills them in on its own.
    EXPECT_EQ(column("MODELOIA").toString(), QStringLiteral("phi3:mini"));
    EXPECT_EQ(column("CORMENUDESTAQUE").toString(), QStringLiteral("#87CEEB"));
    EXPECT_DOUBLE_EQ(column("TEMPERATURA").toDouble(), 0.7);

    // Linked to its creator, so that it shows in the creator's list.
    EXPECT_EQ(count(QStringLiteral("PROJETO_USUARIO"),
                    QStringLiteral("PROJETO = :P AND USUARIO = 1 AND USER1 = 1 "
                                   "AND IP1 = '10.0.0.7' AND DATAUSER1 IS NOT NULL"),
                    byKey),
              1);
    // The list is the user's again, newest first, on the new project; the
    // systems follow it.
    RowSet &projeto = dados.Projeto();
    // The current row is the new project.
    EXPECT_EQ(projeto.value(QStringLiteral("PROJETO")), *key);
    EXPECT_EQ(projeto.valueAt(0, QStringLiteral("PROJETO")), *key);
    // Two rows: the fixture's project and the new one, with the new one at row 0.
    EXPECT_EQ(projeto.rowCount(), 2);
    EXPECT_TRUE(dados.Sistema().isOpen());
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
}

TEST_F(NewProjectTest, AWidthThatIsNotANumberStopsBeforeAnythingIsWritten)
{
    NewProjectForm form = typed();
    // The last character is the letter O, not zero, so the text is not an integer, and the message
    // quotes it exactly as typed.
    form.largura = QStringLiteral("79O");
    EXPECT_FALSE(NewProject(dados).create(form).has_value());
    EXPECT_EQ(ui.messages(),
              QStringList{QString::fromUtf8("'79O' não é um valor inteiro válido para Largura da Página")});
    // Both counts are still the single row the fixture wrote.
    EXPECT_EQ(count(QStringLiteral("PROJETO")), 1);
    EXPECT_EQ(count(QStringLiteral("PROJETO_USUARIO")), 1);
}

TEST_F(NewProjectTest, ANameTooLongForTheColumnIsTheDatabasesErrorAndWritesNothing)
{
    NewProjectForm form = typed();
    // 31 characters; the test expects the server to reject this length for NOME.
    form.nome = QString(31, u'x');
    EXPECT_THROW(NewProject(dados).create(form), FirebirdError);
    EXPECT_EQ(count(QStringLiteral("PROJETO")), 1);
    // After the exception the rowset is back in Browse, not left inserting.
    EXPECT_EQ(dados.Projeto().state(), RowSet::State::Browse);
}

} // namespace
