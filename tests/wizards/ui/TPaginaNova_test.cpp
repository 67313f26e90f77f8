/*
 * Drives the new-page dialog over a project with two systems, a page width of 960 and a commented
 * CIDADES table. The fixture builds the dialog only after that data is in place and the Financeiro
 * system row is current, so the dialog's defaults come from there. Tests fill the three tabs (new
 * page, copy from another page, SQL query) through object-named edits and the dialog's accessors,
 * then press criar. They check the PAGINAS and TABELAS rows written and the fields left ready for
 * the next page.
 */
#include "shell/ui/WidgetTestApplication.h"
#include "wizards/WizardFixture.h"

#include "wizards/ui/TPaginaNova.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

class TPaginaNovaTest : public WizardFixture
{
  protected:
    void SetUp() override
    {
        widgetTestApplication();
        WizardFixture::SetUp();
        // Two systems let the copy test tell the system the dialog uses apart from the system the
        // copied page came from.
        addSystem(7, QStringLiteral("Atendimento"));
        addSystem(8, QStringLiteral("Financeiro"));
        run(QStringLiteral("UPDATE PROJETO SET LARGURA = 960"));
        // The table comment is the text that tabelaPadraoExit later copies into the description.
        application.connection().executeImmediate(
            QStringLiteral("COMMENT ON TABLE CIDADES IS 'Cidades atendidas'"));
        openProject();
        // Making system 8 current before the dialog exists is what makes it open on Financeiro.
        ASSERT_TRUE(dados.Sistema().locate(QStringLiteral("INDICE"), 8));
        dialog = std::make_unique<TPaginaNova>(context);
        // The dialog is shown so that isVisible checks on fields hidden by the page type mean
        // something.
        dialog->show();
    }

    void TearDown() override { dialog.reset(); }

    // Edits are found by object name, such as w_Descricao, through the dialog's own lookup.
    QLineEdit *edit(const char *name) { return dialog->edit(QString::fromLatin1(name)); }

    // Lists the combo's items in display order, so whole option lists can be compared.
    QStringList offered(QComboBox *box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    std::unique_ptr<TPaginaNova> dialog;
};

TEST_F(TPaginaNovaTest, OpensOnTheProjectsTablesWidthAndSystem)
{
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Criar Nova Página"));
    const QStringList tabs{dialog->tabs()->tabText(0), dialog->tabs()->tabText(1),
                           dialog->tabs()->tabText(2)};
    EXPECT_EQ(tabs, (QStringList{QString::fromUtf8("Nova Página"), QString::fromUtf8("Copiar Página de"),
                                 QStringLiteral("Consulta SQL")}));
    EXPECT_EQ(offered(dialog->tabelaPadrao()),
              (QStringList{QStringLiteral("CIDADES"), QStringLiteral("CLIENTES")}));
    EXPECT_EQ(edit("w_Largura")->text(), QStringLiteral("960"));
    EXPECT_EQ(dialog->sistema()->currentText(), QStringLiteral("Financeiro"));
    EXPECT_EQ(edit("w_Descricao")->text(), QString::fromUtf8("Minha Página"));
    EXPECT_EQ(edit("w_Pagina")->text(), QStringLiteral("20"));
    EXPECT_EQ(edit("w_Arquivo")->text(), QStringLiteral("pagina1"));
    EXPECT_EQ(edit("w_Colunas")->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->tipoPagina()->currentText(), QStringLiteral("Banco de Dados"));
    // Thirteen page types are offered, and Banco de Dados is the default.
    EXPECT_EQ(dialog->tipoPagina()->count(), 13);
    EXPECT_EQ(edit("w_Arquivo1")->text(), QStringLiteral("pagina1"));
    EXPECT_EQ(edit("w_Descricao1")->text(), QString::fromUtf8("Minha Página"));
    EXPECT_EQ(dialog->projetoOrigem()->currentText(), QString::fromUtf8("Clínica"));
}

TEST_F(TPaginaNovaTest, ThePageTypeDecidesWhatIsAskedAndLoginGetsItsLink)
{
    EXPECT_TRUE(dialog->tabelaPadrao()->isEnabled());
    EXPECT_FALSE(edit("w_Colunas")->isVisible());
    EXPECT_FALSE(edit("w_html")->isVisible());

    dialog->tipoPagina()->setCurrentText(QString::fromUtf8("Relatório"));
    EXPECT_TRUE(edit("w_Colunas")->isVisible());

    dialog->tipoPagina()->setCurrentText(QString::fromUtf8("Página Vazia"));
    EXPECT_FALSE(dialog->tabelaPadrao()->isEnabled());
    EXPECT_FALSE(edit("w_Colunas")->isVisible());

    dialog->tipoPagina()->setCurrentText(QStringLiteral("Login"));
    EXPECT_TRUE(edit("w_html")->isVisible());
    // When the type box loses focus with Login chosen, the link is filled and w_Senha is set to N;
    // a link the user typed is kept on a later focus-out.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(dialog->tipoPagina(), &leave);
    EXPECT_EQ(edit("w_html")->text(), QStringLiteral("inicio.asp"));
    EXPECT_EQ(dialog->findChild<QComboBox *>(QStringLiteral("w_Senha"))->currentText(), QStringLiteral("N"));

    edit("w_html")->setText(QStringLiteral("painel.asp"));
    QApplication::sendEvent(dialog->tipoPagina(), &leave);
    EXPECT_EQ(edit("w_html")->text(), QStringLiteral("painel.asp"));
}

TEST_F(TPaginaNovaTest, LeavingTheTableTakesItsDescription)
{
    dialog->tabelaPadrao()->setCurrentText(QStringLiteral("CIDADES"));
    // This calls the handler for leaving the table box directly instead of moving focus.
    dialog->tabelaPadraoExit();
    EXPECT_EQ(edit("w_Descricao")->text(), QStringLiteral("Cidades atendidas"));
    edit("w_Descricao")->setText(QStringLiteral("Minha"));
    dialog->tabelaPadrao()->setCurrentText(QStringLiteral("CLIENTES")); // no description
    dialog->tabelaPadraoExit();
    // A table without a comment leaves the typed description alone.
    EXPECT_EQ(edit("w_Descricao")->text(), QStringLiteral("Minha"));
}

TEST_F(TPaginaNovaTest, CriarMakesThePageAndReadiesTheNextOne)
{
    edit("w_Descricao")->setText(QStringLiteral("Relatório de Cidades"));
    // The file name is typed with accents and a space, yet it is stored as Relatorio Mes, and the
    // report type files the page under relatorios.
    edit("w_Arquivo")->setText(QString::fromUtf8("Relatório Mês"));
    dialog->tipoPagina()->setCurrentText(QString::fromUtf8("Relatório"));
    dialog->tabelaPadrao()->setCurrentText(QStringLiteral("CIDADES"));
    // The SQL is typed on its own tab, then the first tab is made current again, so criar acts as
    // the new-page tab.
    dialog->tabs()->setCurrentIndex(2);
    dialog->consultaSql()->setPlainText(QStringLiteral("SELECT * FROM CIDADES"));
    dialog->tabs()->setCurrentIndex(0);
    dialog->criar()->click();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    // The page row takes the current system 8 and the project's width of 960.
    EXPECT_EQ(
        count(QStringLiteral("PAGINAS"),
              QStringLiteral("NOMEARQUIVO = 'Relatorio Mes' AND CAMINHO = 'relatorios' AND SISTEMA = 8 AND "
                             "LARGURATAB = 960 AND TABELAPADRAO = 'CIDADES'")),
        1);
    EXPECT_EQ(count(QStringLiteral("TABELAS"), QStringLiteral("STRINGSQL = 'SELECT * FROM CIDADES'")), 1);
    // Ready for the next page.
    EXPECT_TRUE(edit("w_Descricao")->text().isEmpty());
    EXPECT_TRUE(edit("w_Arquivo")->text().isEmpty());
    // The width resets to 780, not to the 960 the dialog opened with.
    EXPECT_EQ(edit("w_Largura")->text(), QStringLiteral("780"));
    EXPECT_TRUE(dialog->consultaSql()->toPlainText().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    // Closing after a page was made is OK.
    dialog->reject();
    // A close after a page was made reports Accepted.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(TPaginaNovaTest, AFailureIsToldAndLeavesWhatWasTyped)
{
    // A page number that is not a number makes the insert fail with a single message.
    edit("w_Pagina")->setText(QStringLiteral("vinte"));
    edit("w_Descricao")->setText(QStringLiteral("Clientes"));
    dialog->criar()->click();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Erro ao Incluir nova Pagina")});
    EXPECT_EQ(edit("w_Descricao")->text(), QStringLiteral("Clientes"));
    EXPECT_EQ(count(QStringLiteral("PAGINAS")), 0);
    dialog->reject();
    // Nothing was made, so closing reports Rejected.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(TPaginaNovaTest, CriarOnTheCopyTabCopiesTheChosenPage)
{
    // The source page belongs to system 7 and gets one CIDADES row in TABELAS.
    const int source = addPage(QStringLiteral("Cidades"), QStringLiteral("Banco de Dados"),
                               QStringLiteral("cidades"), QStringLiteral("CIDADES"), 7);
    run(QStringLiteral("INSERT INTO TABELAS (PROJETO, PAGINA, NOME, TIPO) VALUES (1, :P, 'CIDADES', 'M')"),
        {{QStringLiteral("P"), source}});
    // The page list is chosen again for the project.
    dialog->projetoOrigem()->setCurrentIndex(-1);
    // Moving off and back onto the first project reloads the page list, which was read before the
    // source page existed.
    dialog->projetoOrigem()->setCurrentIndex(0);
    ASSERT_EQ(offered(dialog->paginaOrigem()), QStringList{QStringLiteral("Cidades")});
    dialog->tabs()->setCurrentIndex(1);
    edit("w_Arquivo1")->setText(QStringLiteral("cidades2"));
    edit("w_Descricao1")->setText(QStringLiteral("Cidades (cópia)"));
    dialog->criar()->click();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    // The copy takes the dialog's system 8, not the source's 7, and its table row is duplicated,
    // which gives two CIDADES rows.
    EXPECT_EQ(count(QStringLiteral("PAGINAS"), QStringLiteral("NOMEARQUIVO = 'cidades2' AND SISTEMA = 8")),
              1);
    EXPECT_EQ(count(QStringLiteral("TABELAS"), QStringLiteral("NOME = 'CIDADES'")), 2);
}

} // namespace
