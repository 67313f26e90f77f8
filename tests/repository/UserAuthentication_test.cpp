/*
 * Tests sign-in checks against a USUARIOS table that each test fills. The table holds hashed,
 * plain-text, null and blank passwords, and users whose ATIVO is other than "S". check answers
 * Accepted, WrongPassword, UnknownUser or NewPasswordRequired. setNewPassword stores a new
 * password and resets SOLICITASENHA to "N". A plain-text password is rewritten as a hash the first
 * time it matches, so the tests read SENHA back directly to see the change.
 */
#include "RepositoryTestDatabase.h"

#include "platform/FirebirdError.h"
#include "platform/PasswordHash.h"
#include "repository/UserAuthentication.h"

#include <gtest/gtest.h>

namespace {

using Result = UserAuthentication::Result;

class UserAuthenticationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        addUser(1, PasswordHash::hash(QStringLiteral("Segredo 1")), "S");
        addUser(2, QStringLiteral("Abc123"), "S"); // kept in plain text by an older program
        addUser(3, PasswordHash::hash(QStringLiteral("bloqueado")), "B");
        addUser(4, QVariant(), "S");
        addUser(5, PasswordHash::hash(QStringLiteral("cancelado")), "N");
    }

    // Inserts one user in its own committed transaction, with fixed NOME, CPF, NASCIMENTO, CIDADE
    // and BAIRRO; a null QVariant for senha leaves SENHA null.
    void addUser(int id, const QVariant &senha, const char *ativo)
    {
        FirebirdTransaction transaction(connection);
        FirebirdStatement insert(
            transaction,
            QStringLiteral("INSERT INTO USUARIOS (ID, NOME, SENHA, ATIVO, CPF, NASCIMENTO, CIDADE, BAIRRO) "
                           "VALUES (:ID, 'Usuário', :SENHA, :ATIVO, '', CURRENT_DATE, '', '')"));
        insert.setParameter(QStringLiteral("ID"), id);
        insert.setParameter(QStringLiteral("SENHA"), senha);
        insert.setParameter(QStringLiteral("ATIVO"), QString::fromLatin1(ativo));
        insert.execute();
        transaction.commit();
    }

    // Reads SENHA through the raw connection, outside UserAuthentication, to see exactly what
    // check stored.
    QVariant storedPassword(int id)
    {
        return scalar(connection, QStringLiteral("SELECT SENHA FROM USUARIOS WHERE ID = %1").arg(id));
    }

    // db is declared first, so the connection reference and authentication, initialised in
    // declaration order, refer to a database that already exists.
    RepositoryTestDatabase db;
    FirebirdConnection &connection = db.connection();
    UserAuthentication authentication{connection};
};

// Comparison is exact: a case change or a trailing blank is a wrong password. Users 3 and 5 (ATIVO
// "B" and "N") and the absent user 99 all give UnknownUser even with the right text. User 4 has a
// null SENHA and is asked for a new password only when nothing is typed.
TEST_F(UserAuthenticationTest, ComparesExactlyAndOnlyForActiveUsers)
{
    const struct
    {
        int id;
        const char *typed;
        Result expected;
    } cases[] = {
        {1, "Segredo 1", Result::Accepted},
        {1, "segredo 1", Result::WrongPassword},
        {1, "Segredo 1 ", Result::WrongPassword},
        {1, "", Result::WrongPassword},
        {3, "bloqueado", Result::UnknownUser},
        {5, "cancelado", Result::UnknownUser},
        {99, "Segredo 1", Result::UnknownUser},
        {4, "", Result::NewPasswordRequired}, // no password stored: a new one first
        {4, "x", Result::WrongPassword},
    };
    for (const auto &c : cases)
        EXPECT_EQ(authentication.check(c.id, QString::fromUtf8(c.typed)), c.expected)
            << "user " << c.id << " typed '" << c.typed << "'";
}

TEST_F(UserAuthenticationTest, APlainTextPasswordIsReplacedByItsHashOnceItMatched)
{
    // A case-only difference fails and leaves the plain text stored as it was.
    EXPECT_EQ(authentication.check(2, QStringLiteral("abc123")), Result::WrongPassword);
    EXPECT_EQ(storedPassword(2).toString(), QStringLiteral("Abc123")) << "a failure changes nothing";

    EXPECT_EQ(authentication.check(2, QStringLiteral("Abc123")), Result::Accepted);
    const QString stored = storedPassword(2).toString();
    // After a match, the stored value is in hashed form.
    EXPECT_TRUE(PasswordHash::isHashed(stored)) << stored.toStdString();

    // After hashing, the same text still opens and a different case still fails, so the hash keeps
    // the exact text.
    EXPECT_EQ(authentication.check(2, QStringLiteral("Abc123")), Result::Accepted);
    EXPECT_EQ(authentication.check(2, QStringLiteral("ABC123")), Result::WrongPassword);
}

// A blank password never signs in: nothing stored, the one-way form of an
// empty text, or a password the user was asked to change all wait for a new
// one, which then is the only one that opens.
TEST_F(UserAuthenticationTest, BlankOrToBeChangedPasswordsWaitForANewOne)
{
    // User 6 stores the hash of an empty text; user 7 has a real password but is flagged by
    // SOLICITASENHA 'S'.
    addUser(6, PasswordHash::hash(QString()), "S");
    addUser(7, PasswordHash::hash(QStringLiteral("gerada-123")), "S");
    connection.executeImmediate(QStringLiteral("UPDATE USUARIOS SET SOLICITASENHA = 'S' WHERE ID = 7"));
    const struct
    {
        int id;
        const char *typed;
    } cases[] = {{4, ""}, {6, ""}, {7, "gerada-123"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(authentication.check(c.id, QString::fromUtf8(c.typed)), Result::NewPasswordRequired);
        authentication.setNewPassword(c.id, QStringLiteral("Escolhida 1"));
        EXPECT_EQ(authentication.check(c.id, QStringLiteral("Escolhida 1")), Result::Accepted);
        // Once a new password is set, the value that first led to NewPasswordRequired no longer
        // opens.
        EXPECT_EQ(authentication.check(c.id, QString::fromUtf8(c.typed)), Result::WrongPassword);
        EXPECT_EQ(
            scalar(connection, QStringLiteral("SELECT SOLICITASENHA FROM USUARIOS WHERE ID = %1").arg(c.id))
                .toString(),
            QStringLiteral("N"));
    }
    // A password of blanks only throws FirebirdError, and user 1's old password still works
    // afterwards.
    EXPECT_THROW(authentication.setNewPassword(1, QStringLiteral("  ")), FirebirdError);
    EXPECT_EQ(authentication.check(1, QStringLiteral("Segredo 1")), Result::Accepted);
}

} // namespace
