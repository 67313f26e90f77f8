/*
 * Builds the project list dialog: a read-only grid over the repository's project row set, with
 * columns for project, name, language, user and path. "Abrir Projeto" is the default button, and
 * it, Enter or a double-click on a row accepts the dialog, while "Cancelar" rejects it. The list
 * is filled through ProjectOpening inside context.run before the open button's state is decided.
 */
#include "shell/ui/ProjectChooser.h"

#include "repository/TDados.h"
#include "shell/ProjectOpening.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/WorkspaceContext.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

ProjectChooser::ProjectChooser(WorkspaceContext &context, QWidget *parent)
    : QDialog(parent),
      m_grid(new RowSetGrid(context.dados.Projeto(),
                            {{QStringLiteral("PROJETO"), QStringLiteral("PROJETO"), QStringLiteral("Projeto"), false},
                             {QStringLiteral("NOME"), QStringLiteral("NOME"), QStringLiteral("Nome"), false},
                             {QStringLiteral("TIPO"), QStringLiteral("TIPO"), QStringLiteral("Linguagem"), false},
                             {QStringLiteral("USUARIO"), QStringLiteral("USUARIO"), QStringLiteral("Usuário"), false},
                             {QStringLiteral("CAMINHO"), QStringLiteral("CAMINHO"), QStringLiteral("Caminho(path)"),
                              false}},
                            context.interaction))
{
    setObjectName(QStringLiteral("ListaProjetos"));
    setWindowTitle(QStringLiteral("Projetos"));
    resize(760, 420);
    // Nothing in the grid can be edited, so a double-click never starts an edit and always reaches
    // the accept connection below.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    auto *buttons = new QDialogButtonBox;
    QPushButton *open = buttons->addButton(QStringLiteral("&Abrir Projeto"), QDialogButtonBox::AcceptRole);
    open->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    context.run([&context] { ProjectOpening(context.dados).openList(); });
    // Read after the list was loaded: a closed or empty project row set leaves "Abrir Projeto"
    // disabled.
    open->setEnabled(context.dados.Projeto().isOpen() && !context.dados.Projeto().isEmpty());
}
