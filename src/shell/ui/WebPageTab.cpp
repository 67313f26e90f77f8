/*
 * Builds the web page tab as two inner tabs, each holding a generate button and one plain-text
 * editor per file, with every editor registered by file name. showText fills the editor of a file
 * by that name. runShownButton runs the same driver command as the button of the inner tab now
 * shown. Both paths run their command through WorkspaceContext::run.
 */
#include "shell/ui/WebPageTab.h"

#include "generation/GenerationDriver.h"
#include "shell/ui/WorkspaceContext.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

WebPageTab::WebPageTab(WorkspaceContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_tabs(new QTabWidget)
{
    setObjectName(QStringLiteral("PaginaWeb"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);

    // Builds one inner tab; the order of the two calls below fixes the indexes runShownButton
    // relies on: 0 for functions, 1 for the footer.
    auto page = [this](const QString &caption, const QStringList &files, const QString &button,
                       const QString &hint, const std::function<void()> &command) {
        auto *widget = new QWidget;
        auto *pageLayout = new QVBoxLayout(widget);
        auto *run = new QPushButton(button);
        run->setToolTip(hint);
        connect(run, &QPushButton::clicked, this, [this, command] { m_context.run(command); });
        auto *top = new QHBoxLayout;
        top->addWidget(run);
        top->addStretch(1);
        pageLayout->addLayout(top);
        auto *files_ = new QTabWidget;
        for (const QString &file : files) {
            auto *memo = new QPlainTextEdit;
            // The file name is both the editor's object name and its sub-tab caption.
            memo->setObjectName(file);
            memo->setLineWrapMode(QPlainTextEdit::NoWrap);
            // Keyed by file name; a name repeated on another page would replace the earlier entry.
            m_editors.insert(file, memo);
            files_->addTab(memo, file);
        }
        pageLayout->addWidget(files_, 1);
        m_tabs->addTab(widget, caption);
    };
    GenerationDriver &driver = context.driver;
    page(QStringLiteral("Arquivo de Funçoes"),
         {QStringLiteral("adovbs.inc"), QStringLiteral("Default.css"), QStringLiteral("Hearder.css"),
          QStringLiteral("templateasp.asp"), QStringLiteral("mask.js")},
         QStringLiteral("Gerar Página de Funções"), QStringLiteral("Gera os arquivos de funções do site"),
         [&driver] { driver.BitBtn12Click(); });
    page(QStringLiteral("Rodapé"),
         {QStringLiteral("Footer.css"), QStringLiteral("Footer.asp"), QStringLiteral("Footer.html")},
         QStringLiteral("Gerar Páginas"), QStringLiteral("Gera o rodapé e as páginas comuns do site"),
         [&driver] { driver.BotaoGerarPaginasClick(); });
}

bool WebPageTab::showText(const QString &file, const QString &text)
{
    // An unknown file name yields nullptr, so showText returns false and changes nothing.
    QPlainTextEdit *memo = m_editors.value(file);
    if (!memo)
        return false;
    memo->setPlainText(text);
    return true;
}

void WebPageTab::runShownButton()
{
    // Any index other than 0 runs the footer's "Gerar Páginas" command.
    if (m_tabs->currentIndex() == 0)
        m_context.run([this] { m_context.driver.BitBtn12Click(); });
    else
        m_context.run([this] { m_context.driver.BotaoGerarPaginasClick(); });
}
