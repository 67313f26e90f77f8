/*
 * Tests the Tcad_usuarios registry window against a test repository with two users and one
 * project, with user 2 recorded as signed in. The window pairs a user grid with a form, each field
 * reached through editor(column), and has a grid of project links. Both grids are driven through
 * their RecordNavigator buttons, whose trigger returns whether the action went through. Checks
 * read the database directly through stored, so they see what a post actually wrote rather than
 * what the row sets hold.
 */
#include "WidgetTestApplication.h"
#include "shell/LoginTestRepository.h"

#include "platform/PasswordHash.h"
#include "repository/PostNormalisation.h"
#include "repository/RowSet.h"
#include "shell/ui/ColumnSelectionProxyModel.h"
#include "shell/ui/RecordNavigator.h"
#include "shell/ui/Tcad_usuarios.h"
#include "support/QtPrinting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Button = RecordNavigator::Button;

// Bruno (2) is signed in; the editor stamps with user 1 all the same.
class TcadUsuariosTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        widgetTestApplication();
        repo.addUser(
            {1, QStringLiteral("Ana"), QStringLiteral("Segredo 1"), "S", {QStringLiteral("USUARIOS")}});
        repo.addUser({2, QStringLiteral("Bruno"), QStringLiteral("bruno-2")});
        repo.addProject(7, QString::fromUtf8("Clínica"));
        repo.session.codusuario = QStringLiteral("2");
        editor = std::make_unique<Tcad_usuarios>(repo.dados, repo.ui);
        editor->show();
        editor->activateWindow();
        // ASSERT in SetUp ends the test if the window never becomes active, because the key-driven
        // helpers need focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }

    // Returns null when the column has no editor or its editor is not a QLineEdit; callers
    // dereference it directly.
    QLineEdit *line(const char *column) const
    {
        return qobject_cast<QLineEdit *>(editor->editor(QString::fromLatin1(column)));
    }
    QCheckBox *box(const char *column) const
    {
        return qobject_cast<QCheckBox *>(editor->editor(QString::fromLatin1(column)));
    }
    RowSet &users() { return repo.dados.rowSet(QStringLiteral("UserEditorUsers")); }
    RowSet &links() { return repo.dados.rowSet(QStringLiteral("UserEditorProjectLinks")); }

    QVariant stored(const QString &sql) { return scalar(repo.db.connection(), sql); }

    void fillNewUser(const QString &nome)
    {
        // Insert opens a new row on the form. The fields filled afterwards are the ones the post
        // needs, with a password built from the name.
        ASSERT_TRUE(editor->userNavigator()->trigger(Button::Insert));
        line("NOME")->setText(nome);
        line("CPF")->setText(QStringLiteral("123.456.789-01"));
        line("NASCIMENTO")->setText(QStringLiteral("15/03/1990"));
        line("CIDADE")->setText(QStringLiteral("Olinda"));
        line("BAIRRO")->setText(QStringLiteral("Carmo"));
        line("SENHA")->setText(QStringLiteral("Senha de ") + nome);
    }

    // Types a project key into the cell the new link row opened, and Enter.
    void typeProject(const QString &projeto)
    {
        // After a link Insert, the grid's current cell must be in the PROJETO column of the
        // current link row, with an open line edit on the viewport holding focus.
        const QModelIndex cell = editor->linkGrid()->currentIndex();
        EXPECT_EQ(cell.row(), links().currentRow());
        EXPECT_EQ(cell.column(), editor->linkColumns()->columnOf(QStringLiteral("PROJETO")));
        auto *typing = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(typing, nullptr);
        ASSERT_EQ(typing->parentWidget(), editor->linkGrid()->viewport());
        typing->setText(projeto);
        QTest::keyClick(typing, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits through a queued call
    }

    LoginTestRepository repo;
    std::unique_ptr<Tcad_usuarios> editor;
};

TEST_F(TcadUsuariosTest, ListsEveryUserByNameWithTheListingColumns)
{
    EXPECT_EQ(editor->tabs()->tabText(0), QStringLiteral("Listagem"));
    EXPECT_EQ(editor->tabs()->tabText(1), QStringLiteral("Cadastro"));
    QAbstractItemModel *model = editor->userGrid()->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    // Six headers in this exact order; extra or reordered columns fail the check.
    EXPECT_EQ(headers, (QStringList{QString::fromUtf8("Código"), QStringLiteral("Nome"),
                                    QStringLiteral("C.P.F.(M.F.)"), QStringLiteral("Nascimento"),
                                    QStringLiteral("Celular"), QStringLiteral("Estado")}));
    EXPECT_TRUE(editor->userGrid()->alternatingRowColors());
    // Both seeded users are listed, with the first one in row 0.
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("Ana"));

    // Choosing a row in the grid shows that user on the form.
    editor->userGrid()->setCurrentIndex(model->index(1, 1));
    EXPECT_EQ(line("NOME")->text(), QStringLiteral("Bruno"));
    EXPECT_EQ(line("ID")->text(), QStringLiteral("2"));
    EXPECT_TRUE(line("SENHA")->text().isEmpty()); // the stored form is never shown
}

TEST_F(TcadUsuariosTest, AddsAUserWithItsPasswordHashedAndStampedByUserOne)
{
    fillNewUser(QStringLiteral("Carlos"));
    EXPECT_EQ(editor->tabs()->currentIndex(), 1);
    // 9999 is the placeholder key shown before posting; the check below expects the stored key to
    // be different and greater than 2.
    EXPECT_EQ(line("ID")->text(), QStringLiteral("9999"));
    EXPECT_EQ(qobject_cast<QComboBox *>(editor->editor(QStringLiteral("ATIVO")))->currentText(),
              QStringLiteral("Ativo"));
    // Replaces the password fillNewUser typed; the hash must match this final value.
    line("SENHA")->setText(QStringLiteral("Nova Senha"));
    box("USUARIOS")->setChecked(true);
    ASSERT_TRUE(editor->userNavigator()->trigger(Button::Post))
        << repo.ui.messages().join(u'|').toStdString();
    EXPECT_TRUE(repo.ui.messages().isEmpty()) << repo.ui.messages().join(u'|').toStdString();

    const QString where = QStringLiteral(" FROM USUARIOS WHERE NOME = 'Carlos'");
    const int id = stored(QStringLiteral("SELECT ID") + where).toInt();
    EXPECT_GT(id, 2);
    EXPECT_NE(id, 9999);
    const QString senha = stored(QStringLiteral("SELECT SENHA") + where).toString();
    // Only a hash is stored, and it must verify against the typed text.
    EXPECT_TRUE(PasswordHash::isHashed(senha));
    EXPECT_TRUE(PasswordHash::matches(senha, QStringLiteral("Nova Senha")));
    // The CPF is stored with its punctuation stripped: "123.456.789-01" becomes "12345678901".
    EXPECT_EQ(stored(QStringLiteral("SELECT CPF") + where).toString(), QStringLiteral("12345678901"));
    // The "Ativo" choice in the combo and the checked USUARIOS box are both stored as "S".
    EXPECT_EQ(stored(QStringLiteral("SELECT ATIVO") + where).toString(), QStringLiteral("S"));
    EXPECT_EQ(stored(QStringLiteral("SELECT USUARIOS") + where).toString(), QStringLiteral("S"));
    // The creation stamps are written as user 1, the repository's address and version, even though
    // user 2 is signed in.
    EXPECT_EQ(stored(QStringLiteral("SELECT USER1") + where).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT IP1") + where).toString(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(stored(QStringLiteral("SELECT VERSAO1") + where).toString(), QStringLiteral("Palomir-teste"));

    // Back on the row just written, which now shows its real key.
    EXPECT_EQ(users().state(), RowSet::State::Browse);
    EXPECT_EQ(users().value(QStringLiteral("NOME")).toString(), QStringLiteral("Carlos"));
    EXPECT_EQ(line("ID")->text(), QString::number(id));
    EXPECT_TRUE(line("SENHA")->text().isEmpty());
}

TEST_F(TcadUsuariosTest, ChangingAUserStampsTheChangeWithUserOneAndKeepsThePassword)
{
    // locate moves the row set, and with it the form, to user 2 before editing.
    ASSERT_TRUE(users().locate(QStringLiteral("ID"), 2));
    const QString before = stored(QStringLiteral("SELECT SENHA FROM USUARIOS WHERE ID = 2")).toString();
    line("CELULAR")->setText(QStringLiteral("81999990000"));
    ASSERT_TRUE(editor->userNavigator()->trigger(Button::Post));
    EXPECT_EQ(stored(QStringLiteral("SELECT CELULAR FROM USUARIOS WHERE ID = 2")).toString(),
              QStringLiteral("81999990000"));
    EXPECT_EQ(stored(QStringLiteral("SELECT USER2 FROM USUARIOS WHERE ID = 2")).toInt(), 1);
    // An empty password box on an existing user leaves the stored hash unchanged.
    EXPECT_EQ(stored(QStringLiteral("SELECT SENHA FROM USUARIOS WHERE ID = 2")).toString(), before);

    // Looking at a user and posting without typing writes nothing.
    ASSERT_TRUE(users().locate(QStringLiteral("ID"), 1));
    ASSERT_TRUE(editor->userNavigator()->trigger(Button::Post));
    EXPECT_TRUE(stored(QStringLiteral("SELECT USER2 FROM USUARIOS WHERE ID = 1")).isNull());
}

TEST_F(TcadUsuariosTest, ANewUserIsNotSavedWithoutAPassword)
{
    fillNewUser(QStringLiteral("Carlos"));
    line("SENHA")->clear();
    EXPECT_FALSE(editor->userNavigator()->trigger(Button::Post));
    // Exactly one message, the newUserWithoutPassword text, and no row is written.
    EXPECT_EQ(repo.ui.messages(), QStringList{PostNormalisation::newUserWithoutPassword});
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE NOME = 'Carlos'")).toInt(), 0);

    line("SENHA")->setText(QStringLiteral("Carlos 2024"));
    // The same pending row is posted once a password is supplied.
    EXPECT_TRUE(editor->userNavigator()->trigger(Button::Post));
    EXPECT_TRUE(PasswordHash::matches(
        stored(QStringLiteral("SELECT SENHA FROM USUARIOS WHERE NOME = 'Carlos'")).toString(),
        QStringLiteral("Carlos 2024")));
}

TEST_F(TcadUsuariosTest, RefusedValueStopsThePost)
{
    ASSERT_TRUE(users().locate(QStringLiteral("ID"), 2));
    // 31/02 is not a real date, so the whole post is refused. The city typed alongside is not
    // written either and keeps its seeded value.
    line("NASCIMENTO")->setText(QStringLiteral("31/02/1990"));
    line("CIDADE")->setText(QStringLiteral("Paulista"));
    EXPECT_FALSE(editor->userNavigator()->trigger(Button::Post));
    EXPECT_EQ(repo.ui.messages().size(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT CIDADE FROM USUARIOS WHERE ID = 2")).toString(),
              QStringLiteral("Recife"));
}

TEST_F(TcadUsuariosTest, AddsAProjectLinkAndRefusesAnUnknownProject)
{
    ASSERT_TRUE(users().locate(QStringLiteral("ID"), 2));
    ASSERT_TRUE(editor->linkNavigator()->trigger(Button::Insert));
    // A new link row gets the placeholder ID 99999 and the key of the user on the form.
    EXPECT_EQ(links().value(QStringLiteral("ID")).toInt(), 99999);
    EXPECT_EQ(links().value(QStringLiteral("USUARIO")).toInt(), 2);
    typeProject(QStringLiteral("7"));
    EXPECT_TRUE(repo.ui.messages().isEmpty());

    const QString where = QStringLiteral(" FROM PROJETO_USUARIO WHERE USUARIO = 2 AND PROJETO = 7");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*)") + where).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT USER1") + where).toInt(), 1);
    // The stored link replaces the placeholder ID with a real key.
    EXPECT_NE(stored(QStringLiteral("SELECT ID") + where).toInt(), 99999);
    ASSERT_EQ(editor->linkColumns()->rowCount(), 1);
    // The link row shows the project name looked up from key 7.
    EXPECT_EQ(links().value(QStringLiteral("NOME")).toString(), QString::fromUtf8("Clínica"));

    ASSERT_TRUE(editor->linkNavigator()->trigger(Button::Insert));
    // An unknown project key produces one message, writes no row and leaves the grid at one link.
    typeProject(QStringLiteral("999"));
    EXPECT_EQ(repo.ui.messages(), QStringList{QString::fromUtf8("Projeto não encontrado")});
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM PROJETO_USUARIO WHERE PROJETO = 999")).toInt(), 0);
    EXPECT_EQ(editor->linkColumns()->rowCount(), 1);
}

TEST_F(TcadUsuariosTest, LinkOfANewUserWaitsForTheUsersKey)
{
    fillNewUser(QStringLiteral("Carlos"));
    // Inserting a link while the new user is unsaved must write the user first; the check below
    // expects the user row to exist already, and the link to carry that real key.
    ASSERT_TRUE(editor->linkNavigator()->trigger(Button::Insert));
    const int id = stored(QStringLiteral("SELECT ID FROM USUARIOS WHERE NOME = 'Carlos'")).toInt();
    ASSERT_GT(id, 2);
    EXPECT_EQ(links().value(QStringLiteral("USUARIO")).toInt(), id);
    typeProject(QStringLiteral("7"));
    EXPECT_EQ(stored(QStringLiteral("SELECT USUARIO FROM PROJETO_USUARIO WHERE PROJETO = 7")).toInt(), id);
}

TEST_F(TcadUsuariosTest, DeletesAUserOnlyWhenConfirmed)
{
    // The refused pass runs first so that user 2 still exists for the confirmed pass.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        repo.ui.clear();
        ASSERT_TRUE(users().locate(QStringLiteral("ID"), 2));
        if (confirm)
            repo.ui.answerYes();
        else
            repo.ui.answerNo();
        EXPECT_EQ(editor->userNavigator()->trigger(Button::Delete), confirm);
        // Each pass asks the delete question exactly once, whether the answer is yes or no.
        EXPECT_EQ(repo.ui.texts(RecordingUserInteraction::Kind::Question),
                  QStringList{RecordNavigator::deleteQuestion});
        EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE ID = 2")).toInt(),
                  confirm ? 0 : 1);
    }
    // After the deletion the row set and form move to the remaining user.
    EXPECT_EQ(users().value(QStringLiteral("NOME")).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(line("NOME")->text(), QStringLiteral("Ana"));
}

TEST_F(TcadUsuariosTest, ClosingWithTypedChangesAsksToSaveThem)
{
    ASSERT_TRUE(users().locate(QStringLiteral("ID"), 2));
    line("BAIRRO")->setText(QStringLiteral("Derby"));
    repo.ui.answerYes();
    // reject with a typed change asks the save question; answering yes posts the change before the
    // window closes.
    editor->reject();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(repo.ui.texts(RecordingUserInteraction::Kind::Question),
              QStringList{Tcad_usuarios::saveQuestion});
    EXPECT_EQ(stored(QStringLiteral("SELECT BAIRRO FROM USUARIOS WHERE ID = 2")).toString(),
              QStringLiteral("Derby"));
}

} // namespace
