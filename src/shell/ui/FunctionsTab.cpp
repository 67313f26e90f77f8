/*
 * Builds the tab that edits the current page's function rows: a grid over the "Funcoes" row set,
 * with a navigator and a "Nova Função" button above it. Below the grid, in a vertical splitter,
 * two plain-text editors are bound to the FUNCAO and LIB columns of the same row set. A label
 * shows the current page's file name, main table and language, and it is redrawn whenever the
 * Paginas row set moves. F1 in the grid opens a library function picker, and the chosen function
 * is copied into the current function row, which is appended first when there is none.
 */
#include "shell/ui/FunctionsTab.h"

#include "repository/TDados.h"
#include "shell/WorkspaceGridColumns.h"
#include "shell/ui/RecordNavigator.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/RowSetTextBinding.h"
#include "shell/ui/WorkspaceContext.h"
#include "tools/ui/TConsultaFunc.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

FunctionsTab::FunctionsTab(WorkspaceContext &context, QWidget *parent)
    : QWidget(parent), m_context(context),
      m_grid(new RowSetGrid(context.dados.rowSet(QStringLiteral("Funcoes")), WorkspaceGridColumns::functionGrid(),
                            context.interaction)),
      m_page(new QLabel)
{
    setObjectName(QStringLiteral("Funcoes"));
    m_grid->setObjectName(QStringLiteral("DBGridFuncoes"));
    RowSet &funcoes = m_grid->rowSet();
    auto *layout = new QVBoxLayout(this);
    m_page->setObjectName(QStringLiteral("PaginaDasFuncoes"));
    layout->addWidget(m_page);
    auto *top = new QHBoxLayout;
    auto *nova = new QPushButton(QStringLiteral("Nova Função"));
    nova->setToolTip(QStringLiteral("Acrescenta uma função à página"));
    connect(nova, &QPushButton::clicked, this, [this] { m_context.run([this] { novaFuncao(); }); });
    top->addWidget(nova);
    top->addWidget(new RecordNavigator(funcoes));
    top->addStretch(1);
    layout->addLayout(top);
    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("SplitterFuncoes"));
    split->addWidget(m_grid);
    // Both memos are bound to the grid's own row set, so they show whichever row the grid or the
    // navigator makes current. The column name also becomes the editor's object name.
    for (const auto &[column, caption] : {std::pair{"FUNCAO", "Função"}, std::pair{"LIB", "Lib (Biblioteca)"}}) {
        auto *memo = new QPlainTextEdit;
        memo->setObjectName(QString::fromLatin1(column));
        new RowSetTextBinding(funcoes, QString::fromLatin1(column), memo, context.interaction);
        auto *box = new QGroupBox(QString::fromUtf8(caption));
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(memo);
        split->addWidget(box);
    }
    layout->addWidget(split, 1);
    // WidgetWithChildrenShortcut makes F1 fire only while focus is in the grid or one of its
    // children, such as an open cell editor, and not elsewhere in the tab.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), m_grid, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f1, &QShortcut::activated, this, [this] { listaDeFuncoes(); });
    connect(&context.dados.Paginas(), &RowSet::currentRowChanged, this, [this] { showPage(); });
}

void FunctionsTab::showPage()
{
    RowSet &paginas = m_context.dados.Paginas();
    // When the page row set is closed or has no current row (-1), the label is emptied instead of
    // reading values of no row.
    if (!paginas.isOpen() || paginas.currentRow() < 0) {
        m_page->clear();
        return;
    }
    // The label reads "file name - main table - language", taken from the current page row.
    m_page->setText(QStringLiteral("%1 - %2 - %3")
                        .arg(paginas.value(QStringLiteral("NOMEARQUIVO")).toString(),
                             paginas.value(QStringLiteral("TABELAPADRAO")).toString(),
                             paginas.value(QStringLiteral("LINGUAGEM")).toString()));
}

void FunctionsTab::entered()
{
    showPage();
    // The function row set is opened only on the first entry; later entries leave it as it is.
    m_context.run([this] {
        RowSet &funcoes = m_grid->rowSet();
        if (!funcoes.isOpen())
            funcoes.open();
    });
}

bool FunctionsTab::novaFuncao()
{
    RowSet &funcoes = m_grid->rowSet();
    if (!funcoes.isOpen())
        funcoes.open();
    // Any outcome other than Done returns false before focus moves, and copyLibraryFunction then
    // stops without copying.
    if (funcoes.append() != RowSet::Outcome::Done)
        return false;
    m_grid->setFocus();
    return true;
}

void FunctionsTab::listaDeFuncoes()
{
    m_context.run([this] {
        TConsultaFunc picker(m_context.dados, this);
        if (picker.exec() != QDialog::Accepted)
            return;
        // A cancelled dialog, or an accepted one with no chosen function, copies nothing.
        if (const auto chosen = picker.chosen())
            copyLibraryFunction(*chosen);
    });
}

bool FunctionsTab::copyLibraryFunction(const StandardFunctions::LibraryFunction &chosen)
{
    RowSet &funcoes = m_grid->rowSet();
    if (!funcoes.isOpen())
        funcoes.open();
    // A row is appended only when no row is current. If that append is refused, false is returned
    // and nothing is copied.
    if (funcoes.currentRow() < 0 && !novaFuncao())
        return false;
    return StandardFunctions::copyToPageFunction(chosen, funcoes);
}
