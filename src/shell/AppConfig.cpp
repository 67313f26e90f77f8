/*
 * Builds the settings from config.ini's section "main": it starts from the built-in values and
 * replaces each one only when the file gives a non-empty value. externalMode() opens the file
 * again on every call instead of keeping the value read at load.
 */
#include "shell/AppConfig.h"

#include "platform/IniFile.h"
#include "platform/UserInteraction.h"
#include "shell/AppPaths.h"

namespace {

const QString kSection = QStringLiteral("main");

} // namespace

AppConfig AppConfig::locateAndLoad(UserInteraction &ui)
{
    return load(AppPaths::findSettingsFile(QString::fromLatin1(fileName)), AppPaths::defaultRepositoryPath(),
                ui);
}

AppConfig AppConfig::load(const QString &configPath, const QString &builtInRepository, UserInteraction &ui)
{
    AppConfig config;
    config.m_repositoryDatabase = builtInRepository;

    const IniFile ini = configPath.isEmpty() ? IniFile() : IniFile::load(configPath);
    if (ini.status() == IniFile::Status::Missing) {
        ui.showMessage(QStringLiteral("Arquivo de Configuração config.ini não encontrado"));
        return config;
    }
    if (ini.status() == IniFile::Status::Unreadable) {
        ui.showMessage(QStringLiteral("Erro na Abertura de Banco de Dados"),
                       UserInteraction::MessageKind::Error);
        return config;
    }
    // Set only once the file was read, so a missing or unreadable file leaves the path empty and
    // externalMode() false.
    config.m_path = configPath;

    const QString user = ini.readString(kSection, QStringLiteral("usuario"));
    if (!user.isEmpty())
        config.m_repositoryUser = user;
    // The factory default applies only when the key is absent: no senha line gives "masterkey",
    // while "senha=" reads empty and the password stays unset.
    const QString password =
        ini.readString(kSection, QStringLiteral("senha"), QString::fromLatin1(factoryPassword));
    if (!password.isEmpty())
        config.m_repositoryPassword = password;
    const QString database = ini.readString(kSection, QStringLiteral("projeto"));
    if (!database.isEmpty())
        config.m_repositoryDatabase = database;
    // Copied as read; empty means no welcome address.
    config.m_welcomeAddress = ini.readString(kSection, QStringLiteral("html"));
    return config;
}

bool AppConfig::externalMode() const
{
    if (m_path.isEmpty())
        return false;
    // Compared exactly: "sim" or "SIM " does not turn external mode on, and a missing key reads as
    // "nao".
    return IniFile::load(m_path).readString(kSection, QStringLiteral("externo"), QStringLiteral("nao")) ==
           QLatin1String("SIM");
}
