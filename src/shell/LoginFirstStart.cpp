/*
 * Prepares the repository before anyone logs in. run() asks for the administrator password only
 * when the repository is missing. It then passes that password, with the workstation address and
 * version text, to the bootstrap's prepare. A generated password comes back in the outcome and is
 * shown once; a Firebird or runtime error is shown and turns into false.
 */
#include "shell/LoginFirstStart.h"

#include <QFileInfo>

#include <stdexcept>

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/RepositoryBootstrap.h"
#include "shell/Session.h"

const QString LoginFirstStart::title = QStringLiteral("Primeira execução");
const QString LoginFirstStart::passwordPrompt = QStringLiteral(
    "O repositório %1 ainda não existe e será criado agora, com o usuário 1 (administrador).\n\n"
    "Digite a senha do administrador (em branco, uma senha será gerada):");
const QString LoginFirstStart::confirmPrompt = QStringLiteral("Digite a senha do administrador outra vez:");
const QString LoginFirstStart::passwordsDiffer = QStringLiteral("As senhas digitadas não conferem.");
const QString LoginFirstStart::generatedPasswordNotice =
    QStringLiteral("Repositório criado.\n\nSenha do administrador (código 1): %1\n\n"
                   "Anote-a agora: ela não será mostrada outra vez. "
                   "Troque-a depois no Cadastro de Usuários.");

LoginFirstStart::LoginFirstStart(const ConnectionParameters &repository, const Session &session,
                                 UserInteraction &interaction)
    : m_repository(repository), m_session(session), m_interaction(interaction)
{
}

bool LoginFirstStart::isFirstStart() const
{
    // Each call builds its own bootstrap and checks again; run() does the same.
    return RepositoryBootstrap(m_repository).repositoryMissing();
}

bool LoginFirstStart::run()
{
    RepositoryBootstrap bootstrap(m_repository);
    QString password;
    // With the repository present no password is asked, and an empty one is passed to prepare.
    if (bootstrap.repositoryMissing()) {
        const std::optional<QString> chosen = askAdministratorPassword();
        if (!chosen)
            return false;
        password = *chosen;
    }
    try {
        const RepositoryBootstrap::Outcome outcome =
            bootstrap.prepare(password, {m_session.workstationAddress, m_session.versionText});
        // The notice shows only when the outcome carries a generated password.
        if (!outcome.generatedPassword.isEmpty())
            m_interaction.showMessage(generatedPasswordNotice.arg(outcome.generatedPassword),
                                      UserInteraction::MessageKind::Information, title);
        return true;
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    } catch (const std::runtime_error &error) {
        m_interaction.showMessage(QString::fromStdString(error.what()), UserInteraction::MessageKind::Error);
    }
    return false;
}

std::optional<QString> LoginFirstStart::askAdministratorPassword()
{
    // The prompt names the absolute path of the attachment, so the person sees which file will be
    // created.
    const QString file = QFileInfo(m_repository.attachmentName()).absoluteFilePath();
    for (;;) {
        const std::optional<QString> password =
            m_interaction.askText(passwordPrompt.arg(file), QString(), UserInteraction::Echo::Hidden, title);
        // Cancel returns nothing, and an empty answer returns at once without confirmation, asking
        // for a generated password.
        if (!password || password->isEmpty())
            return password;
        const std::optional<QString> again =
            m_interaction.askText(confirmPrompt, QString(), UserInteraction::Echo::Hidden, title);
        // Cancelling the confirmation cancels the whole start, even after a first password was
        // typed.
        if (!again)
            return std::nullopt;
        if (*again == *password)
            return password;
        // A mismatch warns and starts over from the first prompt.
        m_interaction.showMessage(passwordsDiffer, UserInteraction::MessageKind::Warning, title);
    }
}
