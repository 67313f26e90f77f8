/*
 * Sets up everything a project command needs, strictly in order: resolve the repository, make it
 * ready, build TDados, open the repository, sign in, and record the user in the session. Any
 * failure throws out of the constructor, so a command gets either a complete workspace or a
 * CliError.
 */
#include "shell/cli/CliWorkspace.h"

#include "shell/cli/CliContext.h"
#include "shell/cli/CliError.h"
#include "shell/cli/CliSignIn.h"

#include "platform/FirebirdError.h"
#include "repository/TDados.h"

QList<CliOption> CliWorkspace::options()
{
    // Repository option first, then user and password, which is the order they appear in each
    // command's help.
    return QList<CliOption>{CliRepository::option()} + CliSignIn::options();
}

CliWorkspace::CliWorkspace(const CliArguments &arguments, CliContext &context)
    : m_repository(CliRepository::resolve(arguments, context.ui())), m_session(Session::begin())
{
    m_repository.requireReady();
    // When config.ini named the repository, TDados is built from the whole config so its other
    // settings apply; otherwise it is built from the bare connection parameters.
    m_dados = m_repository.fromConfig()
                  ? std::make_unique<TDados>(m_repository.config(), m_session, context.ui())
                  : std::make_unique<TDados>(m_repository.parameters(), m_session, context.ui());
    try {
        m_dados->ensureRepositoryOpen();
    } catch (const FirebirdError &error) {
        throw CliError(QStringLiteral("Não foi possível abrir o repositório %1: %2")
                           .arg(m_repository.connectionText(), error.message()));
    }
    m_userId = CliSignIn::signIn(m_dados->BancoProjeto(), arguments, context);
    // The session's user field holds the code as text, e.g. 1 becomes "1", set only after sign-in
    // has succeeded.
    m_session.codusuario = QString::number(m_userId);
}

CliWorkspace::~CliWorkspace() = default;
