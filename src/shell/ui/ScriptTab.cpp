/*
 * Lays out a tab: a label, a table-name line edit and three push buttons in one row above a tab
 * widget with three plain-text pages; it holds no logic, and page hands back a page's editor.
 */
#include "shell/ui/ScriptTab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

ScriptTab::ScriptTab(WorkspaceContext &, QWidget *parent)
    : QWidget(parent), m_novaTabela(new QLineEdit), m_gerar(new QPushButton(QStringLiteral("Gerar Script da Tabela"))),
      m_executar(new QPushButton(QStringLiteral("Executar Script"))),
      m_executarTodos(new QPushButton(QStringLiteral("Executar Todos os Scripts"))), m_pages(new QTabWidget)
{
    setObjectName(QStringLiteral("Script"));
    m_novaTabela->setObjectName(QStringLiteral("w_NovaTabela"));
    m_novaTabela->setToolTip(QStringLiteral("Nome da tabela a criar no destino"));
    m_gerar->setObjectName(QStringLiteral("BitBtn1"));
    m_executar->setObjectName(QStringLiteral("BitBtn3"));
    m_executarTodos->setObjectName(QStringLiteral("BitBtn5"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Nova Tabela")));
    buttons->addWidget(m_novaTabela);
    for (QPushButton *button : {m_gerar, m_executar, m_executarTodos})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Each page's object name and tab title are the same string, and this list's order fixes the
    // indices page expects.
    for (const char *page : {"Tabela", "Generator", "Trigger"}) {
        auto *memo = new QPlainTextEdit;
        memo->setObjectName(QString::fromLatin1(page));
        m_pages->addTab(memo, QString::fromLatin1(page));
    }
    layout->addWidget(m_pages, 1);
}

QPlainTextEdit *ScriptTab::page(int index) const
{
    // For an index outside the tab widget's pages, widget returns null and the cast keeps it null.
    return qobject_cast<QPlainTextEdit *>(m_pages->widget(index));
}
