#pragma once

#include "publishing/PublishRequest.h"

#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QProgressBar;
class QWidget;
struct WorkspaceContext;

// Binds the publishing commands to the main window: the tool bar's "FTP"
// (`BotaoFTP`), the menu tab's "Enviar FTP" (`BitBtnFTPMenu`), the
// generation driver's automatic send ("Envia por FTP", "Mandar tudo") and
// the option "Exigir FTP seguro (TLS)", which refuses servers that only
// speak plain FTP (kept in the window settings). While a command runs the
// "FTP" button is disabled, the tool bar's bar steps once per file and the
// progress window offers "Cancelar".
class FtpPublishingController : public QObject
{
    Q_OBJECT

  public:
    struct Workspace
    {
        QWidget *window = nullptr;
        QAbstractButton *ftpButton = nullptr;
        QProgressBar *progress = nullptr;
        std::function<PublishRequest::ShownTab()> shownTab;
        std::function<bool()> sendEverything;
        QString settingsPath; // empty: the desktop's place for settings
    };

    FtpPublishingController(WorkspaceContext &context, Workspace workspace, QObject *parent = nullptr);

    QAction *requireTls() const { return m_requireTls; }

    // "FTP": the current page. "Enviar FTP": the menu files.
    void sendPage();
    void sendMenu();

  signals:
    // A command ended; its summary, for the status bar.
    void finished(const QString &summary);

  private:
    enum class Command { Page, Menu };
    void send(Command command);

    WorkspaceContext &m_context;
    Workspace m_workspace;
    QAction *m_requireTls;
    bool m_running = false;
};
