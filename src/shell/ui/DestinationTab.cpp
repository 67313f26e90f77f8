#include "shell/ui/DestinationTab.h"

#include "shell/ui/TableListWidget.h"
#include "shell/ui/UnavailableCommand.h"
#include "shell/ui/WorkspaceContext.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

DestinationTab::DestinationTab(WorkspaceContext &context, QWidget *parent)
    : QWidget(parent), m_tables(new TableListWidget)
{
    setObjectName(QStringLiteral("Destino"));
    m_tables->setObjectName(QStringLiteral("w_TabelasF"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    auto *abrir = new QPushButton(QStringLiteral("Abrir"));
    abrir->setObjectName(QStringLiteral("BitBtn6"));
    abrir->setToolTip(QStringLiteral("Abre a tabela escolhida do destino"));
    auto *limpar = new QPushButton(QStringLiteral("Limpar a Tabela"));
    limpar->setObjectName(QStringLiteral("BotaoLimpaDestino"));
    for (QPushButton *button : {abrir, limpar}) {
        UnavailableCommand::bind(button, context.interaction);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(m_tables, 1);
    connect(m_tables, &QTableWidget::cellDoubleClicked, abrir, &QPushButton::click);
}
