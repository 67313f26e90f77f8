/*
 * Connects the publishing commands to the window's widgets and to the TLS option. The constructor
 * loads the option and saves each toggle at once. sendPage and sendMenu both go through send,
 * which refuses a second command while one runs and sets up the tool bar's bar and a progress
 * dialog. It then builds the publishing workspace and runs the chosen publishing call through the
 * workspace context, with the dialog as observer. Finally it restores the widgets and reports the
 * first line of the summary.
 */
#include "publishing/ui/FtpPublishingController.h"

#include "generation/InstallationFolder.h"
#include "publishing/FtpPublishing.h"
#include "publishing/ui/FtpProgressDialog.h"
#include "shell/ui/WorkspaceContext.h"

#include <QAbstractButton>
#include <QAction>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSettings>

#include <memory>

namespace {

const QString kRequireTlsKey = QStringLiteral("ftp/exigirTLS");

// Each call builds a new settings object, which is destroyed at the end of the caller's statement;
// an empty path uses the application's default settings store, any other path an INI file.
std::unique_ptr<QSettings> openSettings(const QString &path)
{
    return path.isEmpty() ? std::make_unique<QSettings>() : std::make_unique<QSettings>(path, QSettings::IniFormat);
}

} // namespace

FtpPublishingController::FtpPublishingController(WorkspaceContext &context, Workspace workspace, QObject *parent)
    : QObject(parent), m_context(context), m_workspace(std::move(workspace)),
      m_requireTls(new QAction(QStringLiteral("Exigir FTP seguro (TLS)"), this))
{
    m_requireTls->setCheckable(true);
    m_requireTls->setStatusTip(
        QStringLiteral("Recusa servidores FTP sem criptografia: usuário, senha e páginas só seguem por TLS"));
    m_requireTls->setToolTip(m_requireTls->statusTip());
    // An absent key reads as false, so TLS is only offered, not required, until the user ticks the
    // option.
    m_requireTls->setChecked(openSettings(m_workspace.settingsPath)->value(kRequireTlsKey, false).toBool());
    connect(m_requireTls, &QAction::toggled, this,
            [this](bool ticked) { openSettings(m_workspace.settingsPath)->setValue(kRequireTlsKey, ticked); });
}

void FtpPublishingController::sendPage()
{
    send(Command::Page);
}

void FtpPublishingController::sendMenu()
{
    send(Command::Menu);
}

void FtpPublishingController::send(Command command)
{
    // The progress dialog lets events run during a command, so another trigger can reach this
    // method while one runs; such a call is dropped.
    if (m_running)
        return;
    m_running = true;
    QAbstractButton *button = m_workspace.ftpButton;
    QProgressBar *bar = m_workspace.progress;
    const bool buttonWasEnabled = button && button->isEnabled();
    if (button)
        button->setEnabled(false);
    if (bar) {
        // The bar has a fixed 50 steps. Each started file moves it to index + 1, capped at the
        // maximum, so the 60th file (index 59) leaves it at 50.
        bar->setRange(0, 50);
        bar->setValue(0);
        bar->show();
    }
    FtpProgressDialog dialog(m_workspace.window);
    connect(&dialog, &FtpProgressDialog::stepped, this, [bar](int index, int) {
        if (bar)
            bar->setValue(qMin(index + 1, bar->maximum()));
    });
    // Runs on every way out of send. It puts the button back to its earlier enabled state and the
    // bar to an empty 0..1 range.
    const auto restore = qScopeGuard([&] {
        if (button)
            button->setEnabled(buttonWasEnabled);
        if (bar) {
            bar->setRange(0, 1);
            bar->setValue(0);
        }
        m_running = false;
    });

    FtpPublishing::Workspace workspace;
    // Missing callbacks fall back to the page tab and to not sending everything.
    workspace.shownTab = m_workspace.shownTab ? m_workspace.shownTab() : PublishRequest::ShownTab::Page;
    workspace.sendEverything = m_workspace.sendEverything && m_workspace.sendEverything();
    workspace.security = m_requireTls->isChecked() ? FtpSettings::Security::TlsRequired
                                                   : FtpSettings::Security::TlsWhenOffered;
    std::optional<PublishSummary> summary;
    // summary stays empty unless this lambda assigns it, and then finished is not emitted.
    m_context.run([&] {
        if (command == Command::Page && workspace.sendEverything)
            workspace.installationFolder = InstallationFolder::locate();
        FtpPublishing publishing(m_context.dados);
        summary = command == Command::Page ? publishing.BotaoFTPClick(workspace, &dialog)
                                           : publishing.BitBtnFTPMenuClick(workspace, &dialog);
    });
    dialog.hide();
    if (summary)
        emit finished(summary->text().section(u'\n', 0, 0));
}
