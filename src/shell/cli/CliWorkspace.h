#pragma once

#include "shell/Session.h"
#include "shell/cli/CliRepository.h"

#include <QList>

#include <memory>

class CliArguments;
class CliContext;
class TDados;

// What a signed-in command works with, as the windows have it after the
// login: the repository (ready, schema up to date), the data module TDados on
// it with every row set and rule, and the run-wide session values with the
// signed-in user's code for the stamps.
class CliWorkspace
{
  public:
    // The options of every signed-in command: --repo, --user, --password.
    static QList<CliOption> options();

    // Throws CliError when the repository is missing or unreadable, or the
    // user cannot sign in.
    CliWorkspace(const CliArguments &arguments, CliContext &context);
    ~CliWorkspace();
    CliWorkspace(const CliWorkspace &) = delete;
    CliWorkspace &operator=(const CliWorkspace &) = delete;

    const CliRepository &repository() const { return m_repository; }
    const AppConfig &config() const { return m_repository.config(); }
    Session &session() { return m_session; }
    TDados &dados() { return *m_dados; }
    int userId() const { return m_userId; }

  private:
    CliRepository m_repository;
    Session m_session;
    std::unique_ptr<TDados> m_dados;
    int m_userId = 0;
};
