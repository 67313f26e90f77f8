/*
 * Builds the system menu tab over the Menu and MenuLateral row sets. It has a command row, then a
 * vertical splitter holding the menu grid with icon and link fields, the menu's PHP code editor,
 * and the side-menu grid. Each button and the active-only check box hands its work to
 * m_context.run: a MenuCommands made for that click, the generation driver, or the workspace rows'
 * filter. The icon, link and code editors are bound to Menu, so they follow whichever menu row the
 * grid or its navigator makes current. entered sets the filter from the check box before
 * MenuTabFiller completes the menu.
 */
#include "shell/ui/MenuTab.h"

#include "generation/GenerationDriver.h"
#include "repository/TDados.h"
#include "shell/MenuCommands.h"
#include "shell/MenuTabFiller.h"
#include "shell/WorkspaceGridColumns.h"
#include "shell/WorkspaceRows.h"
#include "shell/ui/RecordNavigator.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/RowSetTextBinding.h"
#include "shell/ui/WorkspaceContext.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

MenuTab::MenuTab(WorkspaceContext &context, QWidget *parent)
    : QWidget(parent), m_context(context),
      m_menuGrid(new RowSetGrid(context.dados.Menu(), WorkspaceGridColumns::menuGrid(), context.interaction)),
      m_sideMenuGrid(new RowSetGrid(context.dados.MenuLateral(), WorkspaceGridColumns::sideMenuGrid(),
                                    context.interaction)),
      m_onlyActive(new QCheckBox(QStringLiteral("Visualizar Somente itens Ativos do Menu")))
{
    setObjectName(QStringLiteral("MenuDoSistema"));
    TDados &dados = context.dados;
    m_menuGrid->setObjectName(QStringLiteral("DBGridMenu"));
    m_sideMenuGrid->setObjectName(QStringLiteral("DBGridMenuLateral"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    auto *commands = new QHBoxLayout;
    auto *enviaLateral = new QPushButton(QStringLiteral("Envia para menu Lateral "));
    enviaLateral->setToolTip(QStringLiteral("Copia o item de menu atual para o menu lateral"));
    auto *copiar = new QPushButton(QStringLiteral("Copiar Menu"));
    copiar->setObjectName(QStringLiteral("Copiar"));
    copiar->setToolTip(QStringLiteral("Copiar Menu de outro Projeto"));
    auto *copiarLateral = new QPushButton(QStringLiteral("Copiar Menu Lateral"));
    copiarLateral->setToolTip(QStringLiteral("Copiar Menu Lateral de outro Projeto"));
    auto *gerarMenu = new QPushButton(QStringLiteral("Gerar Menu"));
    gerarMenu->setObjectName(QStringLiteral("GerarPaginaMenu"));
    gerarMenu->setToolTip(QStringLiteral("Gera os arquivos de menu do projeto"));
    auto *enviarFtp = new QPushButton(QStringLiteral("Enviar FTP"));
    enviarFtp->setObjectName(QStringLiteral("BitBtnFTPMenu"));
    enviarFtp->setToolTip(QStringLiteral("Envia os arquivos de menu por FTP"));
    m_enviarFtp = enviarFtp;
    // The box starts ticked, so the first entry fills and shows only active items until the user
    // clears it.
    m_onlyActive->setChecked(true);
    m_onlyActive->setObjectName(QStringLiteral("SomenteAtivos"));
    // The casts give the initializer list one element type, QWidget *, because the buttons and the
    // check box are different types.
    for (QWidget *widget : {static_cast<QWidget *>(enviaLateral), static_cast<QWidget *>(copiar),
                            static_cast<QWidget *>(copiarLateral), static_cast<QWidget *>(gerarMenu),
                            static_cast<QWidget *>(enviarFtp), static_cast<QWidget *>(m_onlyActive)})
        commands->addWidget(widget);
    commands->addStretch(1);
    layout->addLayout(commands);

    // A MenuCommands is built for each click over the shared data and workspace rows, so it keeps
    // nothing from one click to the next.
    connect(enviaLateral, &QPushButton::clicked, this, [this] {
        m_context.run([this] { MenuCommands(m_context.dados, m_context.rows).enviaParaMenuLateral(); });
    });
    connect(copiar, &QPushButton::clicked, this,
            [this] { m_context.run([this] { MenuCommands(m_context.dados, m_context.rows).copiarMenu(); }); });
    connect(copiarLateral, &QPushButton::clicked, this,
            [this] { m_context.run([this] { MenuCommands(m_context.dados, m_context.rows).copiarMenuLateral(); }); });
    connect(gerarMenu, &QPushButton::clicked, this,
            [this] { m_context.run([this] { m_context.driver.GerarPaginaMenuClick(); }); });
    // The new state is captured by value, so the deferred call sees the state of this toggle.
    connect(m_onlyActive, &QCheckBox::toggled, this,
            [this](bool ticked) { m_context.run([this, ticked] { m_context.rows.setMenuOnlyActive(ticked); }); });

    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("SplitterMenu"));
    auto *menuPanel = new QWidget;
    auto *menuLayout = new QVBoxLayout(menuPanel);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    menuLayout->addWidget(new RecordNavigator(dados.Menu()));
    menuLayout->addWidget(m_menuGrid, 1);
    auto *boxes = new QFormLayout;
    auto *icone = new QLineEdit;
    icone->setObjectName(QStringLiteral("ICONE"));
    // The editors stop typing at 40 characters for the icon and 100 for the link.
    icone->setMaxLength(40);
    auto *link = new QLineEdit;
    link->setObjectName(QStringLiteral("HTTP"));
    link->setMaxLength(100);
    // The bindings are not kept in members. They tie each editor to the ICONE and HTTP columns of
    // the current Menu row.
    new RowSetTextBinding(dados.Menu(), QStringLiteral("ICONE"), icone, context.interaction);
    new RowSetTextBinding(dados.Menu(), QStringLiteral("HTTP"), link, context.interaction);
    boxes->addRow(QStringLiteral("Icone"), icone);
    boxes->addRow(QStringLiteral("Link"), link);
    menuLayout->addLayout(boxes);
    auto *programacao = new QPlainTextEdit;
    programacao->setObjectName(QStringLiteral("PROGRAMACAOPHP"));
    new RowSetTextBinding(dados.Menu(), QStringLiteral("PROGRAMACAOPHP"), programacao, context.interaction);
    auto *programacaoBox = new QGroupBox(QStringLiteral("Codigos adicionais ao Menu (PHP)"));
    auto *programacaoLayout = new QVBoxLayout(programacaoBox);
    programacaoLayout->addWidget(programacao);
    split->addWidget(menuPanel);
    split->addWidget(programacaoBox);

    auto *sideBox = new QGroupBox(QStringLiteral("Menu Lateral do Sistema"));
    auto *sideLayout = new QVBoxLayout(sideBox);
    sideLayout->addWidget(new RecordNavigator(dados.MenuLateral()));
    sideLayout->addWidget(m_sideMenuGrid, 1);
    split->addWidget(sideBox);
    // The splitter holds the menu panel at 0, the code box at 1 and the side menu at 2. The menu
    // panel and the side menu grow 3:2, and the code box keeps the default factor.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(2, 2);
    layout->addWidget(split, 1);
}

int MenuTab::entered()
{
    int added = 0;
    // The count is captured by reference so the result set inside the run lambda can be returned.
    // It stays 0 unless that lambda runs.
    m_context.run([this, &added] {
        // The filter is applied again from the check box before filling, so the filler works with
        // the state the box shows now.
        m_context.rows.setMenuOnlyActive(m_onlyActive->isChecked());
        added = MenuTabFiller(m_context.dados, m_context.rows).enter();
    });
    return added;
}
