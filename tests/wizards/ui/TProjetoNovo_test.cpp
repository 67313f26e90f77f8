/*
 * Checks the new-project dialog: each field's object name, caption and starting text, what criar
 * writes to PROJETO and to disk, and how a bad width is reported. The fixture makes the first user
 * row current before building the dialog. The caption helper reads captions from the dialog's form
 * layout, so the tests pin the visible label text and not only the widget.
 */
#include "shell/ui/WidgetTestApplication.h"
#include "wizards/WizardFixture.h"

#include "wizards/ui/TProjetoNovo.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

class TProjetoNovoTest : public WizardFixture
{
  protected:
    void SetUp() override
    {
        widgetTestApplication();
        WizardFixture::SetUp();
        // The login left the user's row current.
        dados.Usuarios().open();
        // The dialog is built only after the user row is current, matching the state a login
        // leaves.
        ASSERT_TRUE(dados.Usuarios().locate(QStringLiteral("ID"), 1));
        window = std::make_unique<TProjetoNovo>(context);
    }

    void TearDown() override { window.reset(); }

    // Fields are looked up by object name among the dialog's children; a null result means no
    // child has that name.
    QLineEdit *edit(const char *name) { return dialog().findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QComboBox *box(const char *name) { return dialog().findChild<QComboBox *>(QString::fromLatin1(name)); }

    // The caption in front of a control (a picture's edit shares its row with a button).
    QString caption(QWidget *field)
    {
        // The field is matched either as the row's widget or inside a nested layout in the field
        // column; an unmatched field gives an empty string.
        auto *form = dialog().findChild<QFormLayout *>();
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *item = form->itemAt(row, QFormLayout::FieldRole);
            QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
            if (item && label &&
                (item->widget() == field || (item->layout() && item->layout()->indexOf(field) >= 0)))
                return qobject_cast<QLabel *>(label->widget())->text();
        }
        return QString();
    }

    // Made once the test's QApplication exists.
    std::unique_ptr<TProjetoNovo> window;
    // This is valid only between SetUp and TearDown, while window holds the dialog.
    TProjetoNovo &dialog() { return *window; }
};

TEST_F(TProjetoNovoTest, ShowsEveryFieldWithItsCaptionAndInitialText)
{
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Criar Novo Projeto"));
    EXPECT_EQ(dialog().criar()->text(), QStringLiteral("Criar"));
    struct Expected
    {
        const char *name;
        const char *caption;
        const char *text;
    };
    // Each entry ties an object name to its caption and to the text it opens with.
    const Expected edits[] = {
        {"w_Projeto", "Nome do Projeto", "Novo Projeto"},
        {"w_Banco", "Banco de Dados", "127.0.0.1:"},
        {"w_Largura", "Largura da Página", "790"},
        {"w_Titulo", "Titulo do Projeto", "Meu Novo Projeto"},
        {"w_Site", "Site", "http://localhost:80"},
        {"w_Caminho", "Caminho de Gravação", "/"},
        {"w_Senha", "Senha", "masterkey"},
    };
    for (const Expected &e : edits) {
        QLineEdit *field = edit(e.name);
        ASSERT_NE(field, nullptr) << e.name;
        EXPECT_EQ(field->text(), QString::fromUtf8(e.text)) << e.name;
        EXPECT_EQ(caption(field), QString::fromUtf8(e.caption)) << e.name;
    }
    const Expected boxes[] = {{"w_Dialeto", "Dialeto", "3"},
                              {"w_TipoMenu", "Tipo do Menu", "1"},
                              {"w_Linguagem", "Linguagem", "ASP"}};
    for (const Expected &e : boxes) {
        QComboBox *field = box(e.name);
        ASSERT_NE(field, nullptr) << e.name;
        EXPECT_EQ(field->currentText(), QString::fromUtf8(e.text)) << e.name;
        EXPECT_EQ(caption(field), QString::fromUtf8(e.caption)) << e.name;
    }
    // The option counts pin each list, so a choice that is added or dropped fails the test.
    EXPECT_EQ(box("w_Dialeto")->count(), 3);
    // The database password is typed masked.
    EXPECT_EQ(edit("w_Senha")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box("w_TipoMenu")->count(), 4);
    EXPECT_EQ(box("w_Linguagem")->count(), 7);
    // Each picture edit starts empty and has a button named after it with Arquivo appended.
    for (const char *picture : {"w_LogoMarca", "w_PanoFundo"}) {
        ASSERT_NE(edit(picture), nullptr);
        EXPECT_TRUE(edit(picture)->text().isEmpty());
        EXPECT_NE(dialog().findChild<QPushButton *>(QString::fromLatin1(picture) + QStringLiteral("Arquivo")),
                  nullptr);
    }
    EXPECT_EQ(caption(edit("w_LogoMarca")), QStringLiteral("Logomarca do Projeto"));
    EXPECT_EQ(caption(edit("w_PanoFundo")), QStringLiteral("Img Pano de Fundo"));
}

TEST_F(TProjetoNovoTest, CriarWritesTheProjectAndItsFunctionFilesAndCloses)
{
    // The project path lies inside the fixture's scratch folder, so the generated files are
    // written there.
    const QString folder = scratch.path() + QStringLiteral("/novo");
    edit("w_Projeto")->setText(QStringLiteral("Estoque"));
    edit("w_Caminho")->setText(folder);
    box("w_Linguagem")->setCurrentText(QStringLiteral("ASP"));
    dialog().criar()->click();
    // On failure, the recorded messages are printed to show why the dialog was not accepted.
    EXPECT_EQ(dialog().result(), QDialog::Accepted) << ui.messages().join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("PROJETO"), QStringLiteral("NOME = 'Estoque' AND CAMINHO = :C"),
                    {{QStringLiteral("C"), folder}}),
              1);
    // The new project also becomes the current Projeto row.
    EXPECT_EQ(dados.Projeto().value(QStringLiteral("NOME")).toString(), QStringLiteral("Estoque"));
    // "Gerar Página de Funções" ran for the new project.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/common.asp")));
}

TEST_F(TProjetoNovoTest, AWidthThatIsNotANumberIsToldAndTheDialogStaysAsTyped)
{
    // A non-numeric width is reported with the value quoted and the field's caption. The dialog
    // stays open as typed, and PROJETO keeps only the fixture's one row.
    edit("w_Largura")->setText(QStringLiteral("largo"));
    dialog().criar()->click();
    EXPECT_EQ(ui.messages(),
              QStringList{QString::fromUtf8("'largo' não é um valor inteiro válido para Largura da Página")});
    EXPECT_NE(dialog().result(), QDialog::Accepted);
    EXPECT_EQ(edit("w_Largura")->text(), QStringLiteral("largo"));
    EXPECT_EQ(count(QStringLiteral("PROJETO")), 1);
}

} // namespace
