/*
 * Dialog for a new page, with three tabs: a form for a new page, a copy tab that picks a project
 * and one of its pages, and an SQL query. form() and copyForm() read the widgets into NewPageForm
 * and PageCopy::Form. setForm() writes a NewPageForm back, and reevaluate() enables or hides
 * fields by page type. criarClick() sends the current tab's form to NewPage or PageCopy, clears
 * the form on success and sets m_created, so closing reports Accepted. Each time the dialog is
 * shown, activate() refills the table list, the width and the systems.
 */
#include "wizards/ui/TPaginaNova.h"

#include "design/SourceCatalogue.h"
#include "design/SourceSchemaReader.h"
#include "design/TableList.h"
#include "repository/TDados.h"
#include "shell/ui/WorkspaceContext.h"
#include "wizards/NewPage.h"
#include "wizards/PageCopySources.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLineEdit *lineEdit(const char *name, int maxLength = 0)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    // A maxLength of 0 leaves the QLineEdit's own default limit in place.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QComboBox *choice(const char *name, const QStringList &items)
{
    auto *box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    return box;
}

} // namespace

TPaginaNova::TPaginaNova(WorkspaceContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_tabs(new QTabWidget), m_descricao(lineEdit("w_Descricao", 80)),
      m_pagina(lineEdit("w_Pagina")), m_tipoPagina(choice("w_TipoPagina", NewPageForm::tiposPagina())),
      m_arquivo(lineEdit("w_Arquivo", 30)), m_tabelaPadrao(choice("w_TabelaPadrao", {})),
      m_largura(lineEdit("w_Largura")), m_colunasLabel(new QLabel(QStringLiteral("Colunas"))),
      m_colunas(lineEdit("w_Colunas")), m_zebra(choice("w_Zebra", NewPageForm::flags())),
      m_htmlLabel(new QLabel(QStringLiteral("Hiperlink"))), m_html(lineEdit("w_html", 80)),
      m_senha(choice("w_Senha", NewPageForm::flags())),
      m_linhaSuperior(choice("w_LinhaSuperior", NewPageForm::flags())), m_sistema(choice("w_Sistema", {})),
      m_projetoOrigem(choice("w_ProjetoOrigem", {})), m_paginaOrigem(choice("w_PaginaOrigem", {})),
      m_arquivo1(lineEdit("w_Arquivo1", 30)), m_descricao1(lineEdit("w_Descricao1", 80)),
      m_consultaSql(new QPlainTextEdit), m_criar(new QPushButton(QStringLiteral("Criar")))
{
    setObjectName(QStringLiteral("PaginaNova"));
    setWindowTitle(QStringLiteral("Criar Nova Página"));
    // The combo is editable but does not insert, so a typed table name stays as its text without
    // being added to the list.
    m_tabelaPadrao->setEditable(true);
    m_tabelaPadrao->setInsertPolicy(QComboBox::NoInsert);
    m_consultaSql->setObjectName(QStringLiteral("w_ConsultaSQL"));
    m_tabs->addTab(buildNewPage(), QStringLiteral("Nova Página"));
    m_tabs->addTab(buildCopy(), QStringLiteral("Copiar Página de"));
    // Only index 1 is treated as copying in criarClick(). From the SQL tab, Criar makes a new page
    // that carries the query.
    m_tabs->addTab(m_consultaSql, QStringLiteral("Consulta SQL"));

    m_criar->setObjectName(QStringLiteral("BotaoCriar"));
    m_criar->setDefault(true);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_criar);
    buttons->addWidget(fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);

    connect(m_criar, &QPushButton::clicked, this, &TPaginaNova::criarClick);
    connect(fechar, &QPushButton::clicked, this, &TPaginaNova::reject);
    // Any change of page type or of these flags re-runs reevaluate().
    for (QComboBox *box : {m_tipoPagina, m_zebra, m_senha, m_linhaSuperior})
        connect(box, &QComboBox::currentTextChanged, this, &TPaginaNova::reevaluate);
    // Choosing another source project refills the page list.
    connect(m_projetoOrigem, &QComboBox::currentIndexChanged, this, &TPaginaNova::choosePages);
    // Picking a table from the list, or leaving the box (through eventFilter()), fills the
    // description from the catalogue.
    connect(m_tabelaPadrao, &QComboBox::activated, this, &TPaginaNova::tabelaPadraoExit);
    m_tipoPagina->installEventFilter(this);
    m_tabelaPadrao->installEventFilter(this);

    // A default NewPageForm fills the starting values, and setForm() runs reevaluate() once.
    setForm(NewPageForm());
    // The source projects are read once per dialog, not on each showing.
    m_context.run([this] {
        for (const PageCopySources::Choice &project : PageCopySources::projects(m_context.dados))
            m_projetoOrigem->addItem(project.text, project.key);
    });
}

bool TPaginaNova::run(WorkspaceContext &context, QWidget *parent)
{
    TPaginaNova dialog(context, parent);
    return dialog.exec() == QDialog::Accepted;
}

QWidget *TPaginaNova::buildNewPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Descrição"), m_descricao);
    form->addRow(QStringLiteral("Registros por Página"), m_pagina);
    form->addRow(QStringLiteral("Tipo da Página"), m_tipoPagina);
    form->addRow(QStringLiteral("Nome do Arquivo"), m_arquivo);
    form->addRow(QStringLiteral("Tabela Padrão"), m_tabelaPadrao);
    form->addRow(QStringLiteral("Largura da Tabela"), m_largura);
    form->addRow(m_colunasLabel, m_colunas);
    form->addRow(QStringLiteral("Zebrado"), m_zebra);
    form->addRow(m_htmlLabel, m_html);
    form->addRow(QStringLiteral("Senha"), m_senha);
    form->addRow(QStringLiteral("Linha Superior de Edição"), m_linhaSuperior);
    form->addRow(QStringLiteral("Sistema"), m_sistema);
    return page;
}

QWidget *TPaginaNova::buildCopy()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Projeto"), m_projetoOrigem);
    form->addRow(QStringLiteral("Página"), m_paginaOrigem);
    form->addRow(QStringLiteral("Nome do Arquivo"), m_arquivo1);
    form->addRow(QStringLiteral("Descrição"), m_descricao1);
    // The copy tab starts with these names, which the user is expected to change.
    m_arquivo1->setText(QStringLiteral("pagina1"));
    m_descricao1->setText(QStringLiteral("Minha Página"));
    return page;
}

QLineEdit *TPaginaNova::edit(const QString &name) const
{
    // Looks up a child by object name, for example "w_Descricao". Returns null when no line edit
    // has that name.
    return findChild<QLineEdit *>(name);
}

void TPaginaNova::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    activate();
}

// Each time the dialog comes up: the source database open and its tables
// offered, the project's page width, the systems of the project with the
// current one chosen.
void TPaginaNova::activate()
{
    TDados &dados = m_context.dados;
    m_context.run([&] {
        QList<TableListRow> tables;
        // When the source database is already open, its tables are read through IBTransaction2.
        // Otherwise SourceSchemaReader opens the project's source and its table list is used.
        if (dados.BancoOrigem().isOpen())
            tables = TableList::read(dados.IBTransaction2(), false);
        else
            tables = SourceSchemaReader(dados).openProject(false).tables;
        // The typed text is kept across clear(), which would otherwise empty the editable combo.
        const QString typed = m_tabelaPadrao->currentText();
        m_tabelaPadrao->clear();
        for (const TableListRow &table : tables)
            m_tabelaPadrao->addItem(table.name);
        m_tabelaPadrao->setCurrentText(typed);
    });
    m_context.run([&] {
        RowSet &projeto = dados.Projeto();
        // The width is copied only when the project has one. Otherwise the box keeps what it
        // holds.
        if (projeto.isOpen() && projeto.currentRow() >= 0 &&
            !projeto.value(QStringLiteral("LARGURA")).isNull())
            m_largura->setText(projeto.value(QStringLiteral("LARGURA")).toString());
        RowSet &sistema = dados.Sistema();
        // fetchAll() is called so that rowCount() covers every system before the loop.
        if (!sistema.isOpen())
            sistema.open();
        m_sistema->clear();
        sistema.fetchAll();
        for (int row = 0; row < sistema.rowCount(); ++row)
            m_sistema->addItem(sistema.valueAt(row, QStringLiteral("DESCRICAO")).toString(),
                               sistema.valueAt(row, QStringLiteral("INDICE")));
        // findData() gives -1 when the current system is not listed, which leaves no system
        // chosen.
        if (sistema.currentRow() >= 0)
            m_sistema->setCurrentIndex(m_sistema->findData(sistema.value(QStringLiteral("INDICE"))));
    });
}

NewPageForm TPaginaNova::form() const
{
    NewPageForm form;
    form.descricao = m_descricao->text();
    form.paginacao = m_pagina->text();
    form.tipo = m_tipoPagina->currentText();
    form.arquivo = m_arquivo->text();
    form.tabelaPadrao = m_tabelaPadrao->currentText();
    form.largura = m_largura->text();
    form.colunas = m_colunas->text();
    form.zebra = m_zebra->currentText();
    form.html = m_html->text();
    form.senha = m_senha->currentText();
    form.linhaSuperior = m_linhaSuperior->currentText();
    // The system is sent as its INDICE, held as item data, not as the shown description.
    form.sistema = m_sistema->currentData();
    form.consultaSql = m_consultaSql->toPlainText();
    return form;
}

void TPaginaNova::setForm(const NewPageForm &form)
{
    m_descricao->setText(form.descricao);
    m_pagina->setText(form.paginacao);
    m_tipoPagina->setCurrentText(form.tipo);
    m_arquivo->setText(form.arquivo);
    m_tabelaPadrao->setCurrentText(form.tabelaPadrao);
    m_largura->setText(form.largura);
    m_colunas->setText(form.colunas);
    m_zebra->setCurrentText(form.zebra);
    m_html->setText(form.html);
    m_senha->setCurrentText(form.senha);
    m_linhaSuperior->setCurrentText(form.linhaSuperior);
    m_consultaSql->setPlainText(form.consultaSql);
    reevaluate();
}

PageCopy::Form TPaginaNova::copyForm() const
{
    PageCopy::Form form;
    form.sourcePage = m_paginaOrigem->currentData();
    form.arquivo = m_arquivo1->text();
    form.descricao = m_descricao1->text();
    // The copy takes the system chosen on the new-page tab, since the copy tab has no system of
    // its own.
    form.sistema = m_sistema->currentData();
    return form;
}

// What the page type (and the flags beside it) allow.
void TPaginaNova::reevaluate()
{
    const QString tipo = m_tipoPagina->currentText();
    m_tabelaPadrao->setEnabled(NewPageForm::usesDefaultTable(tipo));
    m_colunas->setVisible(NewPageForm::showsColumns(tipo));
    m_colunasLabel->setVisible(NewPageForm::showsColumns(tipo));
    m_html->setVisible(NewPageForm::showsHyperlink(tipo));
    m_htmlLabel->setVisible(NewPageForm::showsHyperlink(tipo));
}

void TPaginaNova::choosePages()
{
    m_paginaOrigem->clear();
    const QVariant project = m_projetoOrigem->currentData();
    // With no project chosen, for example an empty list, the page list stays empty.
    if (project.isNull())
        return;
    m_context.run([&] {
        for (const PageCopySources::Choice &page : PageCopySources::pages(m_context.dados, project))
            m_paginaOrigem->addItem(page.text, page.key);
    });
}

bool TPaginaNova::eventFilter(QObject *watched, QEvent *event)
{
    // Losing focus counts as leaving the field, just like a Delphi-style OnExit. The event is
    // passed on, not consumed.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_tipoPagina)
            tipoPaginaExit();
        else if (watched == m_tabelaPadrao)
            tabelaPadraoExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TPaginaNova::tipoPaginaExit()
{
    // leaveTipo() works on a copy of the whole form, but only html and senha are written back.
    NewPageForm typed = form();
    typed.leaveTipo();
    m_html->setText(typed.html);
    m_senha->setCurrentText(typed.senha);
}

// The table's own description, when the catalogue has one, describes the page.
void TPaginaNova::tabelaPadraoExit()
{
    const QString table = m_tabelaPadrao->currentText().trimmed();
    // Nothing happens for an empty name or a closed source database. The catalogue is not opened
    // from here.
    if (table.isEmpty() || !m_context.dados.BancoOrigem().isOpen())
        return;
    m_context.run([&] {
        const QString description = SourceCatalogue(m_context.dados).tableDescription(table);
        if (!description.isEmpty())
            m_descricao->setText(description.left(m_descricao->maxLength()));
    });
}

void TPaginaNova::resetForm()
{
    NewPageForm next = form();
    next.reset();
    // The query is cleared separately, after reset().
    next.consultaSql.clear();
    setForm(next);
}

void TPaginaNova::criarClick()
{
    bool done = false;
    const bool copying = m_tabs->currentIndex() == 1;
    m_context.run([&] {
        // Success means the returned optional holds a value. An exception inside run() leaves done
        // false.
        done = copying ? PageCopy(m_context.dados).copy(copyForm()).has_value()
                       : NewPage(m_context.dados).create(form()).has_value();
    });
    if (!done)
        return;
    m_created = true;
    // The form is reset only on success, so a refused form keeps what was typed for correction.
    // The copy tab's fields are never reset.
    resetForm();
}

// Closing after a page was made is OK: the main window shows the new pages.
void TPaginaNova::reject()
{
    // Fechar and Escape both arrive here. Once a page exists they close with Accepted, so run()
    // returns true.
    if (m_created)
        accept();
    else
        QDialog::reject();
}
