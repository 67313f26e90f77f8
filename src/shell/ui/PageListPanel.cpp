/*
 * Builds the page list panel over the Paginas row set, with a grid of buttons for the three lock
 * commands, "Gerar Menu Acesso" and the audit above the page grid. The CONTROLEACESSO and
 * TABELAPADRAO columns get NameListDelegate editors, and offerTables fills them later, so they
 * list the source tables while still taking typed text. Each button runs its TDados or
 * AccessMenuBuilder call through m_context.run.
 */
#include "shell/ui/PageListPanel.h"

#include "repository/TDados.h"
#include "shell/AccessMenuBuilder.h"
#include "shell/WorkspaceGridColumns.h"
#include "shell/WorkspaceRows.h"
#include "shell/ui/NameListDelegate.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/WorkspaceContext.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

PageListPanel::PageListPanel(WorkspaceContext &context, QWidget *parent)
    : QWidget(parent), m_context(context),
      m_grid(new RowSetGrid(context.dados.Paginas(), WorkspaceGridColumns::pageGrid(), context.interaction)),
      m_accessControl(new NameListDelegate(m_grid)), m_mainTable(new NameListDelegate(m_grid)),
      m_lock(new QPushButton(QStringLiteral("Bloquear"))),
      m_unlock(new QPushButton(QStringLiteral("Desbloquear"))),
      m_totalLock(new QPushButton(QStringLiteral("Bloquear Total, nem gera"))),
      m_accessMenu(new QPushButton(QStringLiteral("Gerar Menu Acesso")))
{
    setObjectName(QStringLiteral("TabelaDeRegistro"));
    m_grid->setObjectName(QStringLiteral("DBGridPaginas"));
    // Both delegates are parented to the grid, so they live as long as it does.
    m_grid->setItemDelegateForColumn(m_grid->columnOf(QStringLiteral("CONTROLEACESSO")), m_accessControl);
    m_grid->setItemDelegateForColumn(m_grid->columnOf(QStringLiteral("TABELAPADRAO")), m_mainTable);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *buttons = new QGridLayout;
    m_lock->setToolTip(QStringLiteral("Bloquear"));
    m_unlock->setToolTip(QStringLiteral("Desbloquear"));
    m_totalLock->setToolTip(QStringLiteral("Bloquear Total, nem gera"));
    m_accessMenu->setToolTip(QStringLiteral("Gerar Menu Acesso"));
    auto *audit = new QPushButton(QStringLiteral("Auditória - F12"));
    audit->setToolTip(QStringLiteral("Auditória - F12"));
    buttons->addWidget(m_lock, 0, 0);
    buttons->addWidget(m_unlock, 0, 1);
    buttons->addWidget(m_totalLock, 0, 2);
    buttons->addWidget(m_accessMenu, 1, 0, 1, 2);
    buttons->addWidget(audit, 1, 2);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);

    TDados &dados = context.dados;
    // The results of the lock calls are discarded; the panel does nothing further after them.
    connect(m_lock, &QPushButton::clicked, this,
            [this, &dados] { m_context.run([&dados] { (void)dados.lockPage(); }); });
    connect(m_unlock, &QPushButton::clicked, this,
            [this, &dados] { m_context.run([&dados] { (void)dados.unlockPage(); }); });
    connect(m_totalLock, &QPushButton::clicked, this,
            [this, &dados] { m_context.run([&dados] { (void)dados.lockPageTotally(); }); });
    connect(m_accessMenu, &QPushButton::clicked, this, [this] {
        int written = 0;
        // accessMenuWritten is emitted only when run returns true, and it carries the number the
        // builder returned.
        if (m_context.run([this, &written] {
                written = AccessMenuBuilder(m_context.dados).build(m_context.rows.menuSystem());
            }))
            emit accessMenuWritten(written);
    });
    // The audit of the current field row, as the page list shows it.
    connect(audit, &QPushButton::clicked, this,
            [this, &dados] { m_context.run([&dados] { dados.showAudit(dados.Campos()); }); });
}

void PageListPanel::offerTables(const QStringList &names)
{
    // The access-control column takes only the first non-empty list it is given. The main-table
    // column takes every list, and an empty one turns its editor back into the plain default.
    if (!m_accessControl->hasNames())
        m_accessControl->setNames(names);
    m_mainTable->setNames(names);
}
