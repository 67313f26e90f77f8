/*
 * Exercises the new-table dialog against a project opened by the wizard fixture. Each test builds
 * a TNovaTabela over the fixture's dados and tabela, sets its widgets as a user would, and checks
 * the captions, read-only states and the request the dialog assembles. Clicking criarTabela runs
 * real DDL on the fixture's connection, so results are confirmed by querying the database
 * catalogue. ui.answerYes() is primed before each click so the dialog's question is answered, and
 * ui.messages() records what the dialog told the user.
 */
#include "shell/ui/WidgetTestApplication.h"
#include "wizards/WizardFixture.h"

#include "wizards/ui/TNovaTabela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class TNovaTabelaTest : public WizardFixture
{
  protected:
    // The widget application has to exist before the fixture and project open, since every test
    // builds widgets; openProject leaves dados on the project these dialogs read.
    void SetUp() override
    {
        widgetTestApplication();
        WizardFixture::SetUp();
        openProject();
    }
};

TEST_F(TNovaTabelaTest, TheCallersFlagsChooseTheModeCaptionAndLockedNames)
{
    // modeFor(true, false) means creating a whole table: both names are editable, the key box
    // starts checked and the size starts at 1.
    TNovaTabela create(dados, tabela, NewTable::modeFor(true, false));
    EXPECT_EQ(create.windowTitle(), QStringLiteral("Incluir Nova Tabela no Banco de Dados"));
    EXPECT_EQ(create.criarTabela()->text(), QStringLiteral("Criar Nova Tabela"));
    EXPECT_FALSE(create.nomeTabela()->isReadOnly());
    EXPECT_FALSE(create.nomeCampo()->isReadOnly());
    EXPECT_TRUE(create.chavePrimaria()->isChecked());
    EXPECT_EQ(create.chavePrimaria()->text(), QStringLiteral("Chave Primaria"));
    EXPECT_EQ(create.naoNulo()->text(), QString::fromUtf8("Não permitir conteudo nulo? "));
    EXPECT_EQ(create.tamanho()->text(), QStringLiteral("1"));

    // modeFor(false, true) adds a column to the named table, so the table name is locked to
    // CLIENTES and the key box starts unchecked.
    TNovaTabela add(dados, tabela, NewTable::modeFor(false, true), QStringLiteral("CLIENTES"));
    EXPECT_EQ(add.criarTabela()->text(), QStringLiteral("Criar Novo Campo"));
    EXPECT_TRUE(add.nomeTabela()->isReadOnly());
    EXPECT_EQ(add.nomeTabela()->text(), QStringLiteral("CLIENTES"));
    EXPECT_FALSE(add.nomeCampo()->isReadOnly());
    EXPECT_FALSE(add.chavePrimaria()->isChecked());

    // Both flags false means changing an existing column: the caption passed last becomes the
    // button text, and both names are locked.
    TNovaTabela change(dados, tabela, NewTable::modeFor(false, false), QStringLiteral("CLIENTES"),
                       QStringLiteral("NOME"), QStringLiteral("Alterar Campo"));
    EXPECT_EQ(change.criarTabela()->text(), QStringLiteral("Alterar Campo"));
    EXPECT_TRUE(change.nomeTabela()->isReadOnly());
    EXPECT_TRUE(change.nomeCampo()->isReadOnly());
}

TEST_F(TNovaTabelaTest, TheDescendingIndexIsOfferedForANewTablesKey)
{
    TNovaTabela create(dados, tabela, NewTable::Mode::CreateTable);
    QCheckBox *indice = create.indiceDescendente();
    EXPECT_EQ(indice->text(), QString::fromUtf8("Criar índice descendente na chave (listagens de tabelas grandes)"));
    EXPECT_FALSE(indice->isHidden());
    EXPECT_FALSE(indice->isChecked());
    EXPECT_TRUE(indice->isEnabled());
    // Unchecking the key disables the index box, and request() drops the descending index even if
    // the box was ticked, because the index would sit on the key.
    create.chavePrimaria()->setChecked(false);
    EXPECT_FALSE(indice->isEnabled());
    indice->setChecked(true);
    EXPECT_FALSE(create.request().descendingIndex) << "no key, no index on it";
    create.chavePrimaria()->setChecked(true);
    EXPECT_TRUE(create.request().descendingIndex);

    // In AddColumn mode the box is hidden and request() leaves descendingIndex false whatever the
    // two boxes say.
    TNovaTabela add(dados, tabela, NewTable::Mode::AddColumn, QStringLiteral("CLIENTES"));
    EXPECT_TRUE(add.indiceDescendente()->isHidden());
    add.indiceDescendente()->setChecked(true);
    add.chavePrimaria()->setChecked(true);
    EXPECT_FALSE(add.request().descendingIndex);

    // This reuses the create dialog from above, whose key and index boxes are both checked, so the
    // new AGENDA table must carry exactly one such index.
    create.nomeTabela()->setText(QStringLiteral("AGENDA"));
    create.nomeCampo()->setText(QStringLiteral("ID"));
    create.tipo()->setCurrentText(QStringLiteral("INTEGER"));
    create.naoNulo()->setChecked(true);
    ui.answerYes();
    create.criarTabela()->click();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Tabela Criarda")});
    // The count comes from the database's own index catalogue rather than from anything the dialog
    // reports.
    EXPECT_EQ(scalar(application.connection(),
                     QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'AGENDA' AND "
                                    "RDB$INDEX_TYPE = 1"))
                  .toInt(),
              1);
}

TEST_F(TNovaTabelaTest, TheSizeIsAskedForTextTypesAndEachTypeIsExplained)
{
    TNovaTabela dialog(dados, tabela, NewTable::Mode::CreateTable);
    for (const QString &type : TableDefinition::types()) {
        dialog.tipo()->setCurrentText(type);
        // The size edit is shown only for CHAR and VARCHAR, and the explanation box follows the
        // chosen type for every listed type.
        EXPECT_EQ(!dialog.tamanho()->isHidden(), type == u"CHAR" || type == u"VARCHAR") << type.toStdString();
        EXPECT_EQ(dialog.descricaoTipo()->toPlainText(), TableDefinition::explanation(type));
    }
    // FLOAT is also checked against its literal text, so a change inside explanation() is caught
    // here too.
    dialog.tipo()->setCurrentText(QStringLiteral("FLOAT"));
    EXPECT_EQ(dialog.descricaoTipo()->toPlainText(),
              QString::fromUtf8(
                  "O tipo de Dado FLOAT, armazena dígitos a serem gravados, mas, com precisão simples "
                  "de 7 dígitos."));
}

TEST_F(TNovaTabelaTest, CreatesTheTypedTableAndRefusesAHostileName)
{
    TNovaTabela dialog(dados, tabela, NewTable::Mode::CreateTable);
    // A table name carrying a semicolon and a second statement must make creation fail with the
    // error message rather than be run as SQL.
    dialog.nomeTabela()->setText(QStringLiteral("PRODUTOS; DROP TABLE CLIENTES"));
    dialog.nomeCampo()->setText(QStringLiteral("ID"));
    dialog.tipo()->setCurrentText(QStringLiteral("INTEGER"));
    dialog.naoNulo()->setChecked(true);
    ui.answerYes();
    dialog.criarTabela()->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().startsWith(QString::fromUtf8("Erro na Criação da Tabela:")));

    // After the recorded messages are cleared, a plain name succeeds; the count of 2 shows that
    // PRODUTOS now exists and that CLIENTES survived the first attempt.
    ui.clear();
    dialog.nomeTabela()->setText(QStringLiteral("PRODUTOS"));
    ui.answerYes();
    dialog.criarTabela()->click();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Tabela Criarda")});
    EXPECT_EQ(
        scalar(application.connection(),
               QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('PRODUTOS', "
                              "'CLIENTES')"))
            .toInt(),
        2);
    // Once a table was made, closing the dialog still reports Accepted, so the caller can tell
    // that something changed.
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
