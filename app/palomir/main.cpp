#include <QApplication>
#include <QTimer>

#include "platform/VersionInfo.h"
#include "platform/Workstation.h"
#include "repository/TDados.h"
#include "shell/AppConfig.h"
#include "shell/AppPaths.h"
#include "shell/LoginFirstStart.h"
#include "shell/LoginMemory.h"
#include "shell/Session.h"
#include "shell/ui/ChromiumSandbox.h"
#include "shell/ui/QtUserInteraction.h"
#include "shell/ui/TFirebirdAsp.h"
#include "shell/ui/TSenha.h"
#include "shell/ui/TSplashForm.h"

namespace {

constexpr int kExitRepositoryUnavailable = 1;
constexpr int kExitPasswordBlocked = 2;

LoginMemory readLoginMemory()
{
    return LoginMemory::read(AppPaths::findSettingsFile(QString::fromLatin1(LoginMemory::fileName)),
                             Workstation::userName());
}

} // namespace

int main(int argc, char *argv[])
{
    // Before Qt WebEngine reads its switches.
    ChromiumSandbox::applyToThisProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tremalin"));
    QApplication::setApplicationVersion(VersionInfo::versionText());
    QtUserInteraction interaction;

    // The data module: config.ini says how to reach the repository; every
    // connection stays closed until its first statement.
    const AppConfig config = AppConfig::locateAndLoad(interaction);
    Session session = Session::begin();
    TDados dados(config, session, interaction);

    // The main window; it restores the workspace of the previous run.
    TFirebirdAsp::Options options;
    options.welcomeAddress = config.welcomeAddress();
    TFirebirdAsp window(dados, interaction, options);
    interaction.setParentWidget(&window);

    // The splash while the repository is opened and brought up to date. A
    // repository made on this first start asks for the administrator's
    // password, which is no business of the splash.
    LoginFirstStart start(dados.BancoProjeto().parameters(), session, interaction);
    const bool firstStart = start.isFirstStart();
    bool ready = true;
    {
        TSplashForm splash;
        splash.showMessage(QString::fromUtf8("Abrindo Arquivos... Aguarde"));
        if (!firstStart)
            ready = start.run();
    }
    if (firstStart)
        ready = start.run();
    if (!ready)
        return kExitRepositoryUnavailable;

    // The main window's first show opens the login; leaving it ends the program.
    window.show();
    QTimer::singleShot(0, &window, [&] {
        TSenha login(dados, interaction, readLoginMemory(), &window);
        if (login.exec() != QDialog::Accepted) {
            const bool blocked = login.controller().result() == LoginController::Result::Blocked;
            QCoreApplication::exit(blocked ? kExitPasswordBlocked : 0);
            return;
        }
        window.loginSucceeded(login.controller().permissions());
    });
    return app.exec();
}
