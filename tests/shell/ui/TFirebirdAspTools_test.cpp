/*
 * Drives the main window's registry and tool menu entries against the database fixture and checks
 * what each one opens. The helper class queues a zero-delay timer before it triggers a menu
 * action. That timer runs inside the modal window the action opens, fills it through a
 * caller-supplied callback and saves it. The tests then read the effect back from the toolbar's
 * browser buttons, the stored CONFIGURACAO row, or the record editor child window.
 */
#include "TFirebirdAspFixture.h"

#include "shell/ui/WorkspaceToolBar.h"
#include "support/QtPrinting.h"
#include "tools/ui/TCad_Configuracao.h"
#include "tools/ui/TForm1.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <tuple>

namespace {

class TFirebirdAspToolsTest : public TFirebirdAspTest
{
  protected:
    // Triggers the menu entry; the configuration window it opens is filled
    // by `fill` and saved.
    void configure(const std::function<void(TCad_Configuracao &)> &fill)
    {
        bool seen = false;
        // The timer is queued before the trigger because a modal window blocks inside trigger(). A
        // zero delay fires from that window's own event loop, where activeModalWidget() can find
        // it.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TCad_Configuracao *>(QApplication::activeModalWidget());
            // ASSERT_NE inside the lambda only returns from the lambda, so seen stays false and
            // the check after trigger reports the failure.
            ASSERT_NE(dialog, nullptr);
            seen = true;
            fill(*dialog);
            // gravar must report success before accept closes the window; the toolbar checks made
            // after configure depend on the saved values.
            EXPECT_TRUE(dialog->gravar());
            dialog->accept();
        });
        window->action(QStringLiteral("&Configuração do Sistema"))->trigger();
        // Proves the callback ran at all; without this, a menu entry that opened no modal window
        // would pass silently.
        EXPECT_TRUE(seen);
    }

    // Types into a box and leaves it, as a person does before pressing "Gravar".
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        // setText emits textChanged but not editingFinished, so the signal is emitted by hand for
        // handlers that act only when a box is left.
        emit edit->editingFinished();
    }

    bool enabled(BrowserPreview::Browser browser) const { return window->toolBar()->browser(browser)->isEnabled(); }
};

TEST_F(TFirebirdAspToolsTest, SavedConfigurationEnablesExactlyTheBrowsersThatHaveAProgram)
{
    openWindow();
    LoginMenuPermissions permissions;
    permissions.configuracaoDoSistema = true;
    // Only the configuration entry is granted. Firefox starts disabled, so any later enabling can
    // only come from the saved configuration.
    window->loginSucceeded(permissions);
    EXPECT_FALSE(enabled(BrowserPreview::Browser::Firefox));

    configure([](TCad_Configuracao &dialog) {
        // Chrome comes through pathChosen, as a file picker would report it, and Firefox is typed.
        // Opera gets only spaces, which the checks below expect to count as no program; Safari is
        // never touched and stays off.
        dialog.pathChosen(QStringLiteral("CHROME"), QStringLiteral("/usr/bin/chromium"));
        type(dialog.pathEdit(QStringLiteral("FIREFOX")), QStringLiteral("/usr/bin/firefox"));
        type(dialog.pathEdit(QStringLiteral("OPERA")), QStringLiteral("   "));
    });
    EXPECT_TRUE(enabled(BrowserPreview::Browser::Chrome));
    EXPECT_TRUE(enabled(BrowserPreview::Browser::Firefox));
    EXPECT_FALSE(enabled(BrowserPreview::Browser::Opera));
    EXPECT_FALSE(enabled(BrowserPreview::Browser::Safari));

    // The second pass reopens the window, so the Firefox path must have been stored and reloaded.
    // Clearing it disables Firefox while Chrome stays enabled.
    configure([](TCad_Configuracao &dialog) {
        EXPECT_EQ(dialog.pathEdit(QStringLiteral("FIREFOX"))->text(), QStringLiteral("/usr/bin/firefox"));
        type(dialog.pathEdit(QStringLiteral("FIREFOX")), QString());
    });
    EXPECT_FALSE(enabled(BrowserPreview::Browser::Firefox));
    EXPECT_TRUE(enabled(BrowserPreview::Browser::Chrome));
    // Two saves still leave exactly one CONFIGURACAO row, so saving again updates that row instead
    // of adding another.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM CONFIGURACAO")).toInt(), 1);
}

TEST_F(TFirebirdAspToolsTest, NoRegistryOrToolEntryIsADeadEnd)
{
    openWindow();
    // Each caption must name an existing action whose trigger opens a modal window; the timer
    // closes whatever modal window appears so the loop can go on.
    for (const char *caption : {"Cadastro de Dominios", "Cadastro de Funções Padrões", "&Configuração do Sistema",
                                "Conversor de Linguagens", "Converter QRP para PHP"}) {
        QAction *action = window->action(QString::fromUtf8(caption));
        ASSERT_NE(action, nullptr) << caption;
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                opened = true;
                dialog->close();
            }
        });
        // No login has granted permissions here, and triggering a disabled QAction does nothing,
        // so each entry is enabled by hand first.
        action->setEnabled(true);
        action->trigger();
        EXPECT_TRUE(opened) << caption;
    }
    // An entry that only showed a message instead of a window would also leave text here.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
}

TEST_F(TFirebirdAspToolsTest, DataButtonOfADesktopProjectOpensTheVisualRecordEditor)
{
    // Key of the project created below with language DELPHI; the same key is hard-coded in the SQL
    // that follows.
    constexpr int desktop = 2;
    addProject(desktop, QString::fromUtf8("Consultório"), QStringLiteral("DELPHI"));
    // Page of type 'Banco de Dados' over table CLIENTES; its data button is expected to open the
    // visual record editor.
    run(QStringLiteral("INSERT INTO PAGINAS (PROJETO, PAGINACAO, TITULO, TIPO, NOMEARQUIVO, TABELAPADRAO, LINGUAGEM, "
                       "CAMINHO, TRAVADO) VALUES (2, 20, 'Clientes Desktop', 'Banco de Dados', 'clientes', "
                       "'CLIENTES', 'DELPHI', 'cadastros', 'N')"));
    // INDICE is assigned by the database, so the newest page is found as the maximum.
    const int page = stored(QStringLiteral("SELECT MAX(INDICE) FROM PAGINAS")).toInt();
    run(QStringLiteral("INSERT INTO TABELAS (PROJETO, PAGINA, NOME, TIPO, ORDEM, STRINGSQL) "
                       "VALUES (2, :P, 'CLIENTES', 'M', 1, 'SELECT * FROM CLIENTES')"),
        {{QStringLiteral("P"), page}});
    const int block = stored(QStringLiteral("SELECT MAX(INDICE) FROM TABELAS")).toInt();
    for (const auto &[campo, chave, marcado1, linha] :
         {std::tuple{"ID", "S", "S", 1}, std::tuple{"NOME", "N", "S", 1}, std::tuple{"EMAIL", "N", "N", 2}})
        run(QStringLiteral("INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO, TITULO, CHAVEPRIMARIA, MARCADO1, "
                           "LINHA, DROPDOWNCOUNT, COMPRIMENTOEDIT) VALUES (2, :P, :B, :C, :C, :K, :M, :L, 1, 150)"),
            {{QStringLiteral("P"), page},
             {QStringLiteral("B"), block},
             {QStringLiteral("C"), QString::fromLatin1(campo)},
             {QStringLiteral("K"), QString::fromLatin1(chave)},
             {QStringLiteral("M"), QString::fromLatin1(marcado1)},
             {QStringLiteral("L"), linha}});
    // The customer row goes straight through the connection; the editor must then show its name in
    // the NOME box.
    application.connection().executeImmediate(
        QStringLiteral("INSERT INTO CLIENTES (ID, NOME) VALUES (7, 'Clara Nunes')"));
    openWindow();
    openProject(desktop);
    ASSERT_TRUE(window->rows().moveToPage(page));
    window->toolBar()->bancoDeDados()->click();

    TForm1 *editor = window->findChild<TForm1 *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Clientes Desktop"));
    // On failure, the editor's status label text is printed to explain why.
    ASSERT_TRUE(editor->rebuild()) << editor->estado()->text().toStdString();
    EXPECT_NE(editor->control(QStringLiteral("vsDbEditNOME")), nullptr);
    EXPECT_EQ(editor->control(QStringLiteral("vsDbEditEMAIL")), nullptr);
    auto *nome = qobject_cast<QLineEdit *>(editor->control(QStringLiteral("vsDbEditNOME")));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), QStringLiteral("Clara Nunes"));
}

} // namespace
