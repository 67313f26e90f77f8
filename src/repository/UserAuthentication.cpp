/*
 * Checks a login password against the USUARIOS row of an active user, and stores new passwords,
 * each step in a short transaction of its own on the repository connection. check() reads SENHA
 * and SOLICITASENHA and commits before comparing through PasswordHash. Only a password accepted as
 * it is leads to upgradePlainText(), which rewrites a plain-text SENHA under a condition.
 * setNewPassword() is the step the login runs after NewPasswordRequired.
 */
#include "repository/UserAuthentication.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/PasswordHash.h"

UserAuthentication::UserAuthentication(FirebirdConnection &repository) : m_repository(repository) {}

UserAuthentication::Result UserAuthentication::check(int userId, const QString &password)
{
    QVariant stored; // NULL stays NULL, for the conditional update below
    bool mustChange = false;
    {
        // The read is scoped and committed before the comparison, so no transaction is held while
        // hashing or while the upgrade opens its own.
        FirebirdTransaction transaction(m_repository);
        FirebirdStatement query(
            transaction,
            QStringLiteral("SELECT SENHA, SOLICITASENHA FROM USUARIOS WHERE ID = :ID AND ATIVO = 'S'"));
        query.setParameter(QStringLiteral("ID"), userId);
        query.execute();
        // No row covers both an unknown id and an inactive user (ATIVO other than 'S'); both give
        // UnknownUser.
        if (!query.next())
            return Result::UnknownUser;
        stored = query.value(0);
        // Trimmed, so 'S' followed by blanks counts; NULL or any other text leaves mustChange
        // false.
        mustChange = query.value(1).toString().trimmed() == QLatin1String("S");
        transaction.commit();
    }
    if (!PasswordHash::matches(stored.toString(), password))
        return Result::WrongPassword;
    // Tested only after the match; neither case upgrades a plain-text SENHA, since
    // setNewPassword() will write the one-way form anyway.
    if (password.isEmpty() || mustChange)
        return Result::NewPasswordRequired;
    if (!PasswordHash::isHashed(stored.toString()))
        upgradePlainText(userId, stored, password);
    return Result::Accepted;
}

void UserAuthentication::setNewPassword(int userId, const QString &password)
{
    // Blanks-only passwords are refused before any transaction opens; an accepted password is
    // hashed untrimmed.
    if (password.trimmed().isEmpty())
        throw FirebirdError(QStringLiteral("A senha não pode ficar em branco."));
    FirebirdTransaction transaction(m_repository);
    FirebirdStatement update(
        transaction, QStringLiteral("UPDATE USUARIOS SET SENHA = :HASH, SOLICITASENHA = 'N' WHERE ID = :ID"));
    update.setParameter(QStringLiteral("HASH"), PasswordHash::hash(password));
    update.setParameter(QStringLiteral("ID"), userId);
    update.execute();
    transaction.commit();
}

void UserAuthentication::upgradePlainText(int userId, const QVariant &plainText, const QString &password)
{
    // Only the row still holding the text just compared is replaced, so a
    // password changed meanwhile by the user editor is left alone. Failing
    // here (the row locked by an edit) must not refuse a correct password:
    // the next login tries again.
    FirebirdTransaction transaction(m_repository);
    try {
        FirebirdStatement update(
            transaction,
            QStringLiteral(
                "UPDATE USUARIOS SET SENHA = :HASH WHERE ID = :ID AND SENHA IS NOT DISTINCT FROM :ANTIGA"));
        update.setParameter(QStringLiteral("HASH"), PasswordHash::hash(password));
        update.setParameter(QStringLiteral("ID"), userId);
        update.setParameter(QStringLiteral("ANTIGA"), plainText);
        update.execute();
        transaction.commit();
    } catch (const FirebirdError &) {
        transaction.rollback();
    }
}
