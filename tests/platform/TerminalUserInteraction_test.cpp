/*
 * Tests TerminalUserInteraction, which is built from an input and an output file descriptor. With
 * plain pipes it prints messages and progress but refuses questions and cancels prompts. With a
 * pseudo-terminal from openpty it reads answers, takes yes/no in Portuguese or English, uses the
 * default on an empty line, cancels at end of input, and turns echo off for hidden input. drain
 * collects what was written so the tests can inspect it.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/TerminalUserInteraction.h"
#include "support/QtPrinting.h"

namespace {

using Answer = UserInteraction::Answer;
using Echo = UserInteraction::Echo;

// Everything written to fd so far, without waiting for more.
QByteArray drain(int fd)
{
    // Keeps reading while poll reports data within 50 ms. It stops after 50 ms of quiet, or when
    // read returns zero or an error.
    QByteArray all;
    char buffer[4096];
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        all.append(buffer, got);
    }
    return all;
}

// Standard input and the error stream are pipes, as in a script or CI job.
class TerminalWithoutTty : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The interaction reads m_input[0] and writes m_output[1]; the test writes m_input[1] and
        // reads m_output[0].
        ASSERT_EQ(pipe(m_input), 0);
        ASSERT_EQ(pipe(m_output), 0);
    }
    void TearDown() override
    {
        for (int fd : {m_input[0], m_input[1], m_output[0], m_output[1]})
            close(fd);
    }
    void type(const char *text) { ASSERT_GT(write(m_input[1], text, strlen(text)), 0); }
    QString shown() { return QString::fromUtf8(drain(m_output[0])); }

    int m_input[2] = {-1, -1};
    int m_output[2] = {-1, -1};
};

TEST_F(TerminalWithoutTty, MessagesGoToTheErrorStreamWithTheirHeading)
{
    TerminalUserInteraction ui(m_input[0], m_output[1]);
    ui.showMessage(QString::fromUtf8("Arquivo de Configuração config.ini não encontrado"));
    ui.showMessage(QString::fromUtf8("Usuário não Encontrado!"), UserInteraction::MessageKind::Error);
    ui.showMessage(QString::fromUtf8("Deseja Realmente Excluir a Página?\rClientes"),
                   UserInteraction::MessageKind::Information, QString::fromUtf8("Confirmação"));
    ui.reportProgress(3, 10, QStringLiteral("clientes.php"));
    // A message of the default kind has no heading, and an Error message gets "Erro: ". An
    // explicit title replaces the heading, a \r inside a message becomes a newline, and progress
    // prints as [current/total] text.
    EXPECT_EQ(shown(), QString::fromUtf8("Arquivo de Configuração config.ini não encontrado\n"
                                         "Erro: Usuário não Encontrado!\n"
                                         "Confirmação: Deseja Realmente Excluir a Página?\nClientes\n"
                                         "[3/10] clientes.php\n"));
}

TEST_F(TerminalWithoutTty, QuestionsAreRefusedAndPromptsCancelledEvenWithInputWaiting)
{
    // Answers typed ahead must still be ignored because the input is not a terminal. The prompt
    // texts are printed all the same.
    type("s\nsegredo\n");
    TerminalUserInteraction ui(m_input[0], m_output[1]);
    EXPECT_FALSE(ui.askYesNo(QStringLiteral("Deseja deletar o Campo"), Answer::Yes));
    EXPECT_EQ(ui.askText(QStringLiteral("Senha"), QString(), Echo::Hidden), std::nullopt);
    const QString output = shown();
    EXPECT_TRUE(output.contains(QStringLiteral("Deseja deletar o Campo"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Senha"))) << output.toStdString();
}

// A pseudo-terminal stands in for the user's terminal.
class TerminalWithTty : public ::testing::Test
{
  protected:
    // The slave end acts as the program's terminal, and the master end is where the test types and
    // reads the screen.
    void SetUp() override { ASSERT_EQ(openpty(&m_master, &m_slave, nullptr, nullptr, nullptr), 0); }
    void TearDown() override
    {
        close(m_master);
        close(m_slave);
    }
    void type(const char *text) { ASSERT_GT(write(m_master, text, strlen(text)), 0); }
    // Reads the ECHO flag of the slave's current settings; the password test polls it.
    bool echoIsOn() const
    {
        termios settings{};
        tcgetattr(m_slave, &settings);
        return settings.c_lflag & ECHO;
    }

    int m_master = -1;
    int m_slave = -1;
};

TEST_F(TerminalWithTty, YesNoAnswersInPortugueseOrEnglishAndEnterTakesTheDefault)
{
    struct Case
    {
        const char *typed;
        Answer defaultAnswer;
        bool expected;
    };
    // Answers match without regard to case or surrounding spaces. An empty line takes the default,
    // and an answer it does not recognise, such as "talvez", makes it ask again until a valid one
    // arrives.
    const Case cases[] = {
        {"s\n", Answer::No, true},   {"SIM\n", Answer::No, true},       {"y\n", Answer::No, true},
        {"n\n", Answer::Yes, false}, {"não\n", Answer::Yes, false},     {"\n", Answer::Yes, true},
        {"\n", Answer::No, false},   {"talvez\ns\n", Answer::No, true}, {" s \n", Answer::No, true},
    };
    TerminalUserInteraction ui(m_slave, m_slave);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        type(c.typed);
        EXPECT_EQ(ui.askYesNo(QStringLiteral("Confirma?"), c.defaultAnswer), c.expected);
        // Clears the prompt and the echoed typing so the next case starts from an empty screen.
        drain(m_master);
    }
}

TEST_F(TerminalWithTty, TextPromptOffersTheInitialTextAndEndOfInputCancels)
{
    TerminalUserInteraction ui(m_slave, m_slave);
    type("\n");
    // An empty line accepts the offered initial text, which the prompt shows in brackets.
    EXPECT_EQ(ui.askText(QString::fromUtf8("nº de Origem"), QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_TRUE(drain(m_master).contains("[12]"));
    type("Jo\xC3\xA3o\n");
    EXPECT_EQ(ui.askText(QStringLiteral("Nome"), QStringLiteral("12")), QString::fromUtf8("João"));

    // In the terminal's line mode, Ctrl-D on an empty line makes read return zero, which askText
    // treats as cancel.
    type("\x04"); // Ctrl-D on an empty line: end of input
    EXPECT_EQ(ui.askText(QStringLiteral("Nome")), std::nullopt);
}

TEST_F(TerminalWithTty, PasswordIsReadWithoutEchoAndEchoComesBack)
{
    ASSERT_TRUE(echoIsOn());
    TerminalUserInteraction ui(m_slave, m_slave);
    std::optional<QString> answer;
    // askText blocks on the read, so it runs on a second thread. The main thread waits up to 10 s
    // for echo to go off before typing, so the password is never echoed. Afterwards echo must be
    // on again, and the screen shows the prompt but not the password.
    std::thread asker([&] { answer = ui.askText(QStringLiteral("Senha"), QString(), Echo::Hidden); });
    // Type only once the echo is off, as a person would after the prompt.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (echoIsOn() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(echoIsOn());
    type("Segredo 1\n");
    asker.join();

    EXPECT_EQ(answer, QStringLiteral("Segredo 1"));
    EXPECT_TRUE(echoIsOn());
    const QByteArray screen = drain(m_master);
    EXPECT_TRUE(screen.contains("Senha")) << screen.constData();
    EXPECT_FALSE(screen.contains("Segredo")) << screen.constData();
}

} // namespace
