/*
 * Implements init: it resolves the repository from the arguments and refuses it when it lives on a
 * server or already exists, so nothing is ever touched in those cases. It then picks the
 * administrator's password: the option first, then the environment variable, and otherwise leaves
 * it empty for the bootstrap to handle. RepositoryBootstrap prepares the repository with the
 * session's workstation address and version. Its database and runtime errors are rewrapped as
 * CliError naming the repository. A generated password is announced once and handed over as the
 * command's result.
 */
#include "shell/cli/InitCommand.h"

#include "shell/cli/CliArguments.h"
#include "shell/cli/CliContext.h"
#include "shell/cli/CliError.h"
#include "shell/cli/CliRepository.h"
#include "shell/cli/CliSignIn.h"

#include "platform/FirebirdError.h"
#include "repository/RepositoryBootstrap.h"
#include "shell/Session.h"

namespace {

// The same name serves as the option in syntax and as the key that run reads, so both always stay
// in step.
const QString kAdminPassword = QStringLiteral("admin-password");

} // namespace

CliCommandSyntax InitCommand::syntax() const
{
    return {
        QStringLiteral("init"),
        QStringLiteral("cria um repositório novo, com o esquema e o usuário 1 (administrador)"),
        {CliRepository::option(),
         {kAdminPassword, QStringLiteral("SENHA"),
          QStringLiteral("senha do usuário 1; sem ela vale a variável %1, senão uma senha é gerada "
                         "e mostrada uma única vez na saída padrão")
              .arg(QString::fromLatin1(CliSignIn::passwordVariable))}},
        QStringLiteral("O repositório é um arquivo do banco embutido (sem servidor). Um repositório que já "
                       "existe não é alterado.")};
}

void InitCommand::run(const CliArguments &arguments, CliContext &context)
{
    const CliRepository repository = CliRepository::resolve(arguments, context.ui());
    // Only a file repository can be created here; a remote one is refused before any password is
    // looked at.
    if (repository.parameters().isRemote())
        throw CliError(QStringLiteral("O init cria repositórios em arquivo (banco embutido); %1 fica num "
                                      "servidor. Use um caminho de arquivo em --repo.")
                           .arg(repository.connectionText()));
    // The existence check comes before any work, so an existing repository leaves this command
    // untouched.
    if (!repository.missing())
        throw CliError(QStringLiteral("O repositório %1 já existe; nada foi alterado.")
                           .arg(repository.connectionText()));

    QString password = arguments.value(kAdminPassword);
    // An option given with an empty value is a usage error rather than a fall-back to the
    // environment variable.
    if (arguments.has(kAdminPassword) && password.isEmpty())
        throw CliError::usage(QStringLiteral("--admin-password não pode ser vazia"));
    if (password.isEmpty())
        password = context.environment(QString::fromLatin1(CliSignIn::passwordVariable));

    // The session supplies the workstation address and the version text that prepare records.
    const Session session = Session::begin();
    RepositoryBootstrap::Outcome outcome;
    // Only FirebirdError and std::runtime_error are turned into CliError; any other exception
    // passes through unchanged.
    try {
        outcome = RepositoryBootstrap(repository.parameters())
                      .prepare(password, {session.workstationAddress, session.versionText});
    } catch (const FirebirdError &error) {
        throw CliError(QStringLiteral("O repositório %1 não pôde ser criado: %2")
                           .arg(repository.connectionText(), error.message()));
    } catch (const std::runtime_error &error) {
        throw CliError(QStringLiteral("O repositório %1 não pôde ser criado: %2")
                           .arg(repository.connectionText(), QString::fromUtf8(error.what())));
    }

    context.tell(QStringLiteral("Repositório criado: %1").arg(repository.connectionText()));
    // This is only non-empty when prepare generated the password itself. The password goes through
    // result, apart from the messages sent through tell.
    if (!outcome.generatedPassword.isEmpty()) {
        context.tell(QStringLiteral("Senha gerada para o usuário 1 (Administrador). Anote-a: ela não será "
                                    "mostrada de novo."));
        context.result(outcome.generatedPassword);
    }
}
