/*
 * Works out which repository a command uses and gets it ready. resolve() reads config.ini when one
 * is found, then takes the connection text from --repo, else from the config, else from the
 * default path. User and password always come from the loaded config. requireReady() refuses a
 * repository that does not exist and otherwise brings its schema up to date; commands call it
 * after resolve().
 */
#include "shell/cli/CliRepository.h"

#include "shell/cli/CliArguments.h"
#include "shell/cli/CliError.h"

#include "platform/FirebirdError.h"
#include "repository/RepositoryBootstrap.h"
#include "shell/AppPaths.h"
#include "shell/Session.h"

namespace {

const QString kRepo = QStringLiteral("repo");

} // namespace

CliOption CliRepository::option()
{
    return {kRepo, QStringLiteral("CONEXÃO"),
            QStringLiteral("repositório: um arquivo (banco embutido) ou servidor[/porta]:caminho; "
                           "padrão: o do config.ini, senão o repositório próprio do usuário")};
}

CliRepository CliRepository::resolve(const CliArguments &arguments, UserInteraction &ui)
{
    CliRepository repository;
    const QString configPath = AppPaths::findSettingsFile(QString::fromLatin1(AppConfig::fileName));
    // With no config.ini, m_config keeps its default state and nothing is reported.
    if (!configPath.isEmpty())
        repository.m_config = AppConfig::load(configPath, AppPaths::defaultRepositoryPath(), ui);

    QString database = arguments.value(kRepo).trimmed();
    // "--repo=" or a blank value is a usage error instead of a silent fallback to the config.
    if (arguments.has(kRepo) && database.isEmpty())
        throw CliError::usage(QStringLiteral("--repo precisa de um caminho ou servidor:caminho"));
    if (database.isEmpty()) {
        database = repository.m_config.repositoryDatabase();
        // This is set whenever a config.ini was found and --repo was absent, even if the config
        // names no database and the default path is used below.
        repository.m_fromConfig = !repository.configPath().isEmpty();
    }
    if (database.isEmpty())
        database = AppPaths::defaultRepositoryPath();

    repository.m_parameters = ConnectionParameters(database, 3, repository.m_config.repositoryUser(),
                                                   repository.m_config.repositoryPassword());
    return repository;
}

bool CliRepository::missing() const
{
    return RepositoryBootstrap(m_parameters).repositoryMissing();
}

void CliRepository::requireReady() const
{
    // Checked before any connection attempt, so a missing file gets the hint to run init rather
    // than a database error.
    if (missing())
        throw CliError(QStringLiteral("O repositório %1 não existe. Crie-o com: palomir-cli init --repo %1")
                           .arg(connectionText()));
    try {
        const Session session = Session::begin();
        // Any database failure while preparing becomes a status 1 refusal naming the connection
        // text.
        RepositoryBootstrap(m_parameters)
            .prepare(QString(), {session.workstationAddress, session.versionText});
    } catch (const FirebirdError &error) {
        throw CliError(QStringLiteral("Não foi possível abrir o repositório %1: %2")
                           .arg(connectionText(), error.message()));
    }
}
