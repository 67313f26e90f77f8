/*
 * Shows an address either in a Qt WebEngine view created on first use or in a fallback page. The
 * stacked layout keeps the fallback page at index 0, and the engine view is added after it when it
 * starts. Once the engine proves unavailable, or its page process ends abnormally, m_engineFailed
 * stays set and every later address goes to the fallback with the stored reason. The fallback
 * shows local files itself and offers other addresses as a link that, like its button, opens in
 * the desktop's browser.
 */
#include "shell/ui/WelcomeBrowser.h"

#include "shell/ui/ChromiumSandbox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QStackedLayout>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// %1 receives the reason kept in m_failure.
const QString kUnavailable = QStringLiteral("O navegador embutido não está disponível (%1).");

} // namespace

WelcomeBrowser::WelcomeBrowser(QWidget *parent)
    : QWidget(parent), m_stack(new QStackedLayout), m_fallback(new QTextBrowser), m_fallbackNote(new QLabel)
{
    setObjectName(QStringLiteral("PanelWeb"));
    auto *fallbackPage = new QWidget;
    auto *fallbackLayout = new QVBoxLayout(fallbackPage);
    fallbackLayout->setContentsMargins(0, 0, 0, 0);
    m_fallbackNote->setWordWrap(true);
    m_fallbackNote->setVisible(false);
    auto *external = new QPushButton(QStringLiteral("Abrir no navegador do sistema"));
    external->setToolTip(QStringLiteral("Abre o endereço no navegador padrão da área de trabalho"));
    connect(external, &QPushButton::clicked, this, [this] {
        // Does nothing after an empty or unreadable address, since showAddress stores the invalid
        // URL too.
        if (m_address.isValid())
            QDesktopServices::openUrl(m_address);
    });
    // Links are not followed in place; every clicked link goes to the desktop's browser.
    m_fallback->setOpenLinks(false);
    connect(m_fallback, &QTextBrowser::anchorClicked, this, [](const QUrl &url) { QDesktopServices::openUrl(url); });
    fallbackLayout->addWidget(m_fallbackNote);
    fallbackLayout->addWidget(m_fallback, 1);
    fallbackLayout->addWidget(external, 0, Qt::AlignLeft);
    m_stack->addWidget(fallbackPage);
    setLayout(m_stack);
}

QUrl WelcomeBrowser::toUrl(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return QUrl();
    // An existing path wins over URL parsing and becomes an absolute file URL; anything else goes
    // to fromUserInput, which reads a bare host name as an http address.
    if (QFileInfo::exists(trimmed))
        return QUrl::fromLocalFile(QFileInfo(trimmed).absoluteFilePath());
    const QUrl url = QUrl::fromUserInput(trimmed);
    return url;
}

bool WelcomeBrowser::engineAvailable(QString *reason)
{
    // Any non-empty value of the variable turns the engine off.
    if (!qEnvironmentVariableIsEmpty("PALOMIR_NO_WEBENGINE")) {
        *reason = QStringLiteral("desligado por PALOMIR_NO_WEBENGINE");
        return false;
    }
    // The helper program is looked for in Qt's library executables folder.
    const QString process =
        QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
    if (!QFileInfo(process).isExecutable()) {
        *reason = QStringLiteral("QtWebEngineProcess não encontrado");
        return false;
    }
    return true;
}

bool WelcomeBrowser::startEngine()
{
    // A running engine is reused; a remembered failure is not retried, so the checks and the
    // sandbox setup run at most once per widget.
    if (m_engine)
        return true;
    if (m_engineFailed)
        return false;
    QString reason;
    if (!engineAvailable(&reason)) {
        m_engineFailed = true;
        m_failure = reason;
        return false;
    }
    // Applied just before the first view is created.
    ChromiumSandbox::applyToThisProcess();
    m_engine = new QWebEngineView;
    m_stack->addWidget(m_engine);
    connect(m_engine->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                // A normal exit is ignored; any other termination removes the view for good and
                // shows the current address in the fallback.
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                m_engineFailed = true;
                m_failure = QStringLiteral("o processo da página terminou");
                m_stack->removeWidget(m_engine);
                // deleteLater, because this runs inside a signal of the view's own page.
                m_engine->deleteLater();
                m_engine = nullptr;
                showInFallback(m_failure);
            });
    return true;
}

void WelcomeBrowser::showInFallback(const QString &reason)
{
    m_fallbackNote->setText(kUnavailable.arg(reason));
    m_fallbackNote->setVisible(true);
    // Local files are rendered by the text browser; other addresses become a link, HTML-escaped so
    // quotes or angle brackets cannot break the markup.
    if (m_address.isLocalFile()) {
        m_fallback->setSource(m_address);
    } else {
        const QString link = m_address.toString().toHtmlEscaped();
        m_fallback->setHtml(QStringLiteral("<p>Endereço: <a href=\"%1\">%1</a></p>").arg(link));
    }
    // Index 0 is always the fallback page.
    m_stack->setCurrentIndex(0);
}

void WelcomeBrowser::showAddress(const QString &address)
{
    m_address = toUrl(address);
    // Empty or unparsable input leaves the view as it was, though m_address has already been
    // replaced.
    if (!m_address.isValid())
        return;
    if (startEngine()) {
        m_engine->setUrl(m_address);
        m_stack->setCurrentWidget(m_engine);
        return;
    }
    showInFallback(m_failure);
}
