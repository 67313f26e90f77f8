/*
 * Tests LoginFirstStart, which builds the repository database when it is missing and asks twice,
 * with hidden echo, for the administrator password. A blank answer makes it generate and show a
 * password. The tests check the user answers, the messages and whether the database file exists.
 * The helpers open their own FirebirdConnection afterwards and ask UserAuthentication whether user
 * 1 signs in with a given password.
 */
#include "support/RecordingUserInteraction.h"

#include "platform/FirebirdConnection.h"
#include "repository/UserAuthentication.h"
#include "shell/LoginFirstStart.h"
#include "shell/Session.h"
#include "support/QtPrinting.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = RecordingUserInteraction::Kind;

class LoginFirstStartTest : public ::testing::Test
{
  protected:
    ConnectionParameters repository() const
    {
        // The repository is placed under "dados" in a fresh temporary folder, so each test begins
        // with no database and so on a first start.
        return ConnectionParameters(folder.filePath(QStringLiteral("dados/PROJETOS.FDB")), 3,
                                    QStringLiteral("SYSDBA"), QString());
    }

    UserAuthentication::Result administratorCheck(const QString &password)
    {
        FirebirdConnection connection(repository());
        connection.open();
        return UserAuthentication(connection).check(1, password);
    }
    bool administratorSignsInWith(const QString &password)
    {
        return administratorCheck(password) == UserAuthentication::Result::Accepted;
    }

    QTemporaryDir folder;
    Session session{QString(), QStringLiteral("10.0.0.7"), QStringLiteral("Palomir-teste")};
    RecordingUserInteraction ui;
};

TEST_F(LoginFirstStartTest, CreatesTheRepositoryWithTheChosenAdministratorPassword)
{
    LoginFirstStart start(repository(), session, ui);
    ASSERT_TRUE(start.isFirstStart());
    ui.answerText(QStringLiteral("Minha Senha"));
    // The first pair differs, so passwordsDiffer is shown and both prompts are asked again; the
    // second pair matches. That uses all four answers.
    ui.answerText(QStringLiteral("minha senha")); // a typing slip: asked again
    ui.answerText(QStringLiteral("Minha Senha"));
    ui.answerText(QStringLiteral("Minha Senha"));
    ASSERT_TRUE(start.run());
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(ui.messages(), QStringList{LoginFirstStart::passwordsDiffer});
    for (const RecordingUserInteraction::Event &event : ui.events()) {
        if (event.kind == Kind::TextPrompt) {
            EXPECT_EQ(event.echo, UserInteraction::Echo::Hidden);
        }
    }
    // The first prompt names the database path it is about to create.
    EXPECT_TRUE(ui.texts(Kind::TextPrompt).first().contains(QStringLiteral("dados/PROJETOS.FDB")));
    EXPECT_FALSE(start.isFirstStart());
    EXPECT_TRUE(administratorSignsInWith(QStringLiteral("Minha Senha")));
    EXPECT_FALSE(administratorSignsInWith(QStringLiteral("minha senha")));
}

TEST_F(LoginFirstStartTest, BlankPasswordIsGeneratedAndShownOnce)
{
    LoginFirstStart start(repository(), session, ui);
    // A blank first answer skips the confirm prompt, and the generated password is shown in the
    // only message.
    ui.answerText(QString());
    ASSERT_TRUE(start.run());
    ASSERT_EQ(ui.messages().size(), 1);
    const QString notice = ui.messages().first();
    const QString prefix = QString::fromUtf8("Senha do administrador (código 1): ");
    const int at = notice.indexOf(prefix);
    ASSERT_GE(at, 0);
    // The generated password is the text after the prefix up to the first newline, 16 characters
    // long.
    const QString generated = notice.mid(at + prefix.size()).section(u'\n', 0, 0);
    EXPECT_EQ(generated.size(), 16);
    // It matches, and the login then asks for a password of the person's own.
    EXPECT_EQ(administratorCheck(generated), UserAuthentication::Result::NewPasswordRequired);

    // The next start only upgrades: nothing asked, nothing shown.
    ui.clear();
    // Once the database exists, a new run only upgrades it and neither asks nor shows anything.
    EXPECT_TRUE(LoginFirstStart(repository(), session, ui).run());
    EXPECT_TRUE(ui.events().isEmpty());
}

TEST_F(LoginFirstStartTest, CancellingCreatesNothing)
{
    // cancelAt 0 cancels the first prompt; 1 answers "abc" and then cancels the confirm prompt.
    // Neither creates the file or shows a message.
    for (int cancelAt : {0, 1}) {
        SCOPED_TRACE(cancelAt);
        ui.clear();
        if (cancelAt == 1)
            ui.answerText(QStringLiteral("abc"));
        ui.cancelText();
        EXPECT_FALSE(LoginFirstStart(repository(), session, ui).run());
        EXPECT_FALSE(QFileInfo::exists(repository().databaseName()));
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

TEST_F(LoginFirstStartTest, RepositoryThatCannotBeMadeIsReported)
{
    // A path under /proc cannot be created: the two matching answers are used and one error
    // message names the folder.
    const ConnectionParameters impossible(QStringLiteral("/proc/palomir/PROJETOS.FDB"), 3,
                                          QStringLiteral("SYSDBA"), QString());
    ui.answerText(QStringLiteral("abc"));
    ui.answerText(QStringLiteral("abc"));
    EXPECT_FALSE(LoginFirstStart(impossible, session, ui).run());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("/proc/palomir")));
    EXPECT_EQ(ui.events().last().messageKind, UserInteraction::MessageKind::Error);
}

} // namespace
