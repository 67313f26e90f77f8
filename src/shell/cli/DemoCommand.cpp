/*
 * Implements the demo command. It checks its options, signs in through CliWorkspace, and refuses a
 * repository that already holds the demo project. It then finds PHP and turns the site password
 * into one hash per site user, and hands the folder and hashes to DemoProjectBuilder::build. Every
 * refusal comes before build(), the step that writes the database and the site. The outcome is
 * reported as text through the context, and only the project number becomes the command's result.
 */
#include "shell/cli/DemoCommand.h"

#include "shell/cli/CliArguments.h"
#include "shell/cli/CliContext.h"
#include "shell/cli/CliError.h"
#include "shell/cli/CliWorkspace.h"
#include "shell/cli/DemoDatabase.h"
#include "shell/cli/DemoProjectBuilder.h"
#include "shell/cli/PhpDevServer.h"
#include "shell/cli/SitePasswordHash.h"

#include "platform/PasswordHash.h"
#include "shell/AppPaths.h"

#include <QDir>
#include <QElapsedTimer>

namespace {

const QString kOutput = QStringLiteral("output");
const QString kSitePassword = QStringLiteral("site-password");

} // namespace

// The default output folder is computed when the syntax is built, so the help shows the real user
// data folder. The workspace's sign-in options are appended after this command's two.
CliCommandSyntax DemoCommand::syntax() const
{
    return {
        QStringLiteral("demo"),
        QStringLiteral("cria o banco da clínica de demonstração e o projeto de demonstração"),
        QList<CliOption>{
            {kOutput, QStringLiteral("PASTA"),
             QStringLiteral("onde ficam o banco (%1) e a pasta do site (site/); padrão: %2")
                 .arg(QStringLiteral("clinica.fdb"),
                      QDir(AppPaths::userDataFolder()).filePath(QStringLiteral("demo")))},
            {kSitePassword, QStringLiteral("SENHA"),
             QStringLiteral("senha dos usuários do site de demonstração; sem ela vale a variável %1, senão "
                            "uma senha é gerada e mostrada uma única vez")
                 .arg(QString::fromLatin1(sitePasswordVariable))}} +
            CliWorkspace::options(),
        QStringLiteral(
            "Escreve o número do projeto na saída padrão. Uma segunda execução no mesmo repositório "
            "é recusada e não altera nada.")};
}

void DemoCommand::run(const CliArguments &arguments, CliContext &context)
{
    // has() tells an explicitly empty --site-password, which is refused, from an absent one. An
    // absent option falls through to the environment variable and then to a generated password.
    QString sitePassword = arguments.value(kSitePassword);
    if (arguments.has(kSitePassword) && sitePassword.isEmpty())
        throw CliError::usage(QStringLiteral("--site-password não pode ser vazia"));
    // Trimmed before the check, so a blank or whitespace-only --output is refused rather than
    // used.
    const QString folder =
        arguments.value(kOutput, QDir(AppPaths::userDataFolder()).filePath(QStringLiteral("demo"))).trimmed();
    if (folder.isEmpty())
        throw CliError::usage(QStringLiteral("--output precisa de uma pasta"));

    CliWorkspace workspace(arguments, context);
    DemoProjectBuilder builder(workspace.dados(), workspace.userId());
    // Checked before PHP is looked for or a password generated, so a second run fails without side
    // effects.
    if (const int existing = builder.existingProject())
        throw CliError(
            QStringLiteral("O projeto de demonstração já existe neste repositório (projeto %1); nada foi "
                           "alterado.")
                .arg(existing));

    const QString php = PhpDevServer::findPhp(QProcessEnvironment::systemEnvironment());
    if (php.isEmpty())
        throw CliError(PhpDevServer::missingPhpMessage());
    if (sitePassword.isEmpty())
        sitePassword = context.environment(QString::fromLatin1(sitePasswordVariable));
    // Only a generated password is printed, later, in the sign-in line; a given one is never
    // echoed.
    const bool generated = sitePassword.isEmpty();
    if (generated)
        sitePassword = PasswordHash::generate();
    QString error;
    // One hash per site user: the same password, each account its own salt.
    const QStringList hashes = SitePasswordHash::make(php, sitePassword, DemoDatabase::userCount, &error);
    // An empty list counts as failure, and the text make() left in error is reported.
    if (hashes.isEmpty())
        throw CliError(error);

    // The timer covers build() only, not sign-in or hashing. For example, 2345 ms prints as 2.3.
    QElapsedTimer timer;
    timer.start();
    const DemoProjectBuilder::Outcome outcome = builder.build(folder, hashes);
    context.tell(QStringLiteral("Projeto de demonstração %1 criado em %2 s: %3 páginas, %4 campos.\n"
                                "Banco da clínica: %5\nPasta do site: %6")
                     .arg(outcome.project)
                     .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
                     .arg(outcome.pages)
                     .arg(outcome.fields)
                     .arg(outcome.database, outcome.siteFolder));
    context.tell(
        QStringLiteral("Entrada no site: admin@vidaplena.example (também recepcao@, medica@ e "
                       "estagiario@vidaplena.example)%1")
            .arg(generated
                     ? QStringLiteral(", senha gerada (anote-a, não será mostrada de novo): ") + sitePassword
                     : QStringLiteral(", com a senha dada.")));
    // Only the project number goes to the result, as the syntax text promises.
    context.result(QString::number(outcome.project));
}
