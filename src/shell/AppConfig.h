#pragma once

#include <QString>

class UserInteraction;

// config.ini, section "main": how to reach the repository, whether the
// designer works from outside the client's network, and the welcome page.
//
//   projeto  repository connection text: a file path opens it with the
//            embedded engine, "host[/port]:path" reaches a server. Empty or
//            absent: the built-in repository file (see AppPaths).
//   usuario  repository user; empty or absent keeps the built-in "SYSDBA".
//   senha    repository password; absent means the Firebird server's factory
//            password "masterkey", present but empty keeps the built-in one
//            (none: the embedded engine does not ask for it).
//   externo  exactly "SIM": application databases are reached through the
//            project's external connection text. Read again at every use.
//   html     address or file shown in the workspace's welcome panel.
//
// Without config.ini the built-in settings hold and externo counts as "nao".
class AppConfig
{
  public:
    static constexpr const char *fileName = "config.ini";
    static constexpr const char *builtInUser = "SYSDBA";
    static constexpr const char *factoryPassword = "masterkey";

    // Finds config.ini (see AppPaths) and reads it.
    static AppConfig locateAndLoad(UserInteraction &ui);
    // configPath empty: no config.ini was found. Tells the user when the file
    // is missing or cannot be read, and goes on with the built-in settings.
    static AppConfig load(const QString &configPath, const QString &builtInRepository, UserInteraction &ui);

    QString path() const { return m_path; }
    QString repositoryDatabase() const { return m_repositoryDatabase; }
    QString repositoryUser() const { return m_repositoryUser; }
    QString repositoryPassword() const { return m_repositoryPassword; }
    QString welcomeAddress() const { return m_welcomeAddress; }

    // Reads "externo" from the file as it is now, so it can be switched
    // without restarting the designer.
    bool externalMode() const;

  private:
    QString m_path; // empty when no readable config.ini
    QString m_repositoryDatabase;
    QString m_repositoryUser = QString::fromLatin1(builtInUser);
    QString m_repositoryPassword;
    QString m_welcomeAddress;
};
