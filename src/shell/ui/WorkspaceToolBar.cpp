/*
 * Builds the main window's horizontal tool bar. A helper makes each flat tool button with its text
 * under the icon. The constructor creates every button, check box, the progress bar and the
 * language label, names them and gives them style icons. It then lays them out, making one button
 * per browser that BrowserPreview lists. The widgets are created without a parent and become
 * children of this widget when the layouts take them. The constructor ends by calling
 * setProjectOpen(false, false), and later calls switch the project commands on or off.
 */
#include "shell/ui/WorkspaceToolBar.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>

// Sets the object name, caption and tooltip. Auto-raise draws the button flat until the pointer is
// over it. The returned button has no parent until a layout adds it.
QToolButton *WorkspaceToolBar::button(const QString &name, const QString &caption, const QString &hint)
{
    auto *tool = new QToolButton;
    tool->setObjectName(name);
    tool->setText(caption);
    tool->setToolTip(hint);
    tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tool->setAutoRaise(true);
    return tool;
}

// The initializer list creates the buttons, check boxes, progress bar and label in member
// declaration order. The language label and the Cache and Debug SQL boxes reach this widget
// through the framed panel's layout, and the others through the main layout.
WorkspaceToolBar::WorkspaceToolBar(QWidget *parent)
    : QWidget(parent),
      m_telaInicial(button(QStringLiteral("TelaInicial"), QStringLiteral("Tela Inicial"),
                           QStringLiteral("Tela Inicial"))),
      m_abrirProjeto(button(QStringLiteral("BotaoAbrirProjeto"), QStringLiteral("Abrir Projeto"),
                            QStringLiteral("Abrir Projeto (Ctrl+A)"))),
      m_construir(button(QStringLiteral("BotaoGerarTudo"), QStringLiteral("Construir"),
                         QStringLiteral("Construir Todo Projeto"))),
      m_bancoDeDados(button(QStringLiteral("BancoDeDados"), QStringLiteral("Banco de Dados"),
                            QStringLiteral("Banco de Dados"))),
      m_geraPagina(button(QStringLiteral("BotaoGeraPagina"), QStringLiteral("Gera página"), QStringLiteral("Gera página"))),
      m_ftp(button(QStringLiteral("BotaoFTP"), QStringLiteral("FTP"),
                   QStringLiteral("Enviar via FTP / Duplo Click Enviar Projeto Todo"))),
      m_gravarTudo(button(QStringLiteral("GravarTudo"), QStringLiteral("Gravar Tudo"),
                          QStringLiteral("Grava as alterações guardadas pelo Cache"))),
      m_phpPreview(button(QStringLiteral("VisualizarPHP"), QStringLiteral("Visualizar"),
                          QStringLiteral("Visualizar a página no navegador embutido (servidor PHP local)"))),
      m_mandarTudo(new QCheckBox(QStringLiteral("Mandar tudo"))),
      m_enviaPorFtp(new QCheckBox(QStringLiteral("Envia por FTP"))), m_cache(new QCheckBox(QStringLiteral("Cache"))),
      m_debugSql(new QCheckBox(QStringLiteral("Debug SQL"))), m_progress(new QProgressBar), m_language(new QLabel)
{
    setObjectName(QStringLiteral("PainelBrowsers"));
    m_mandarTudo->setObjectName(QStringLiteral("MandaTudoFTP"));
    m_mandarTudo->setToolTip(QStringLiteral("Envia cada página por FTP ao construir todo o projeto"));
    m_enviaPorFtp->setObjectName(QStringLiteral("CbEnviaFTP"));
    m_enviaPorFtp->setToolTip(QStringLiteral("Envia a página por FTP depois de gerá-la"));
    m_cache->setObjectName(QStringLiteral("Cache"));
    m_cache->setToolTip(QStringLiteral("Guarda as alterações até \"Gravar Tudo\""));
    m_debugSql->setObjectName(QStringLiteral("DebugSQL"));
    m_debugSql->setToolTip(QStringLiteral("As páginas geradas mostram os seus comandos SQL"));
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->setMaximumWidth(140);
    m_progress->setTextVisible(false);
    // A 0..1 range at value 0 shows an empty bar until some task sets its own range and value.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_language->setObjectName(QStringLiteral("LinguagemProjeto"));
    m_language->setMinimumWidth(60);

    // The icons come from the current style's standard set, so they follow the platform's look.
    const QStyle *look = style();
    m_telaInicial->setIcon(look->standardIcon(QStyle::SP_DirHomeIcon));
    m_abrirProjeto->setIcon(look->standardIcon(QStyle::SP_DialogOpenButton));
    m_construir->setIcon(look->standardIcon(QStyle::SP_BrowserReload));
    m_bancoDeDados->setIcon(look->standardIcon(QStyle::SP_DriveHDIcon));
    m_geraPagina->setIcon(look->standardIcon(QStyle::SP_FileIcon));
    m_ftp->setIcon(look->standardIcon(QStyle::SP_ArrowUp));
    m_gravarTudo->setIcon(look->standardIcon(QStyle::SP_DialogSaveButton));
    m_phpPreview->setIcon(look->standardIcon(QStyle::SP_ComputerIcon));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_telaInicial);
    layout->addWidget(m_abrirProjeto);
    // The browser buttons go between "Abrir Projeto" and "Construir", in the order
    // BrowserPreview::browsers() gives. The object name is the browser's configuration column. The
    // caption is only the second " - " field of the hint, so "A - B - C" gives "B", and a hint
    // with no " - " gives an empty caption.
    for (BrowserPreview::Browser which : BrowserPreview::browsers()) {
        const QString hint = BrowserPreview::hint(which);
        QToolButton *tool = button(BrowserPreview::configurationColumn(which), hint.section(QStringLiteral(" - "), 1),
                                   hint);
        tool->setIcon(look->standardIcon(QStyle::SP_DesktopIcon));
        // The key is the enum's int value, which browser() uses to find the button; a browser
        // missing from the hash makes browser() return a null pointer.
        m_browsers.insert(int(which), tool);
        layout->addWidget(tool);
    }
    // This list's order sets their left-to-right order after the browser buttons.
    for (QToolButton *tool : {m_construir, m_bancoDeDados, m_geraPagina, m_ftp, m_gravarTudo, m_phpPreview})
        layout->addWidget(tool);
    layout->addWidget(m_mandarTudo);
    layout->addWidget(m_enviaPorFtp);
    layout->addWidget(m_progress);
    // The stretch pushes the framed language/Cache/Debug SQL panel to the right edge.
    layout->addStretch(1);
    auto *panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(4, 2, 4, 2);
    panelLayout->addWidget(m_language);
    panelLayout->addWidget(m_cache);
    panelLayout->addWidget(m_debugSql);
    layout->addWidget(panel);
    // setProjectOpen only enables or disables "Gravar Tudo" and never makes it visible.
    m_gravarTudo->setVisible(false);
    // Starts with no project: the project commands are disabled and the language label is empty.
    setProjectOpen(false, false);
}

// The build, data, page, save-all and preview buttons follow open exactly. FTP also needs hasFtp,
// so (true, false) leaves it disabled. Closing clears the language label, but opening does not
// fill it. Browser buttons and check boxes are left as they are.
void WorkspaceToolBar::setProjectOpen(bool open, bool hasFtp)
{
    for (QToolButton *tool : {m_construir, m_geraPagina, m_gravarTudo, m_bancoDeDados, m_phpPreview})
        tool->setEnabled(open);
    m_ftp->setEnabled(open && hasFtp);
    if (!open)
        m_language->clear();
}
