#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QStackedLayout;
class QTextBrowser;
class QWebEngineView;

// The workspace's embedded browser: the welcome page of config.ini's html
// address, the reference pages and the local preview of generated pages.
// Qt WebEngine is started on first use. Where it cannot run (no
// QtWebEngineProcess, PALOMIR_NO_WEBENGINE set, or its page process dying;
// as root it runs without Chromium's sandbox, see ChromiumSandbox) the panel falls back
// to a plain text browser that shows local HTML files itself and offers the
// desktop's browser for anything else.
class WelcomeBrowser : public QWidget
{
    Q_OBJECT

  public:
    explicit WelcomeBrowser(QWidget *parent = nullptr);

    // A web address, or the path of a local file.
    void showAddress(const QString &address);
    QUrl address() const { return m_address; }
    bool usesEngine() const { return m_engine != nullptr; }

    // Whether the engine can be started here; why not in *reason.
    static bool engineAvailable(QString *reason);
    static QUrl toUrl(const QString &address);

  private:
    void showInFallback(const QString &reason);
    bool startEngine();

    QStackedLayout *m_stack;
    QTextBrowser *m_fallback;
    QLabel *m_fallbackNote;
    QWebEngineView *m_engine = nullptr;
    QUrl m_address;
    bool m_engineFailed = false;
    QString m_failure;
};
