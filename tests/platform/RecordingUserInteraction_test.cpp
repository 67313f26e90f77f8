/*
 * Tests the test double RecordingUserInteraction. Answers are scripted in advance with answerYes,
 * answerText, cancelText and answerNo, and askYesNo and askText use them up in the same order.
 * Every call is logged as an event with its kind, text, title, message kind, default answer, echo
 * mode or progress numbers. gtest-spi supplies EXPECT_NONFATAL_FAILURE, which checks that an
 * unscripted question, or an answer of the wrong kind, reports a test failure.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/QtPrinting.h"
#include "support/RecordingUserInteraction.h"

namespace {

using Kind = RecordingUserInteraction::Kind;

TEST(RecordingUserInteraction, RecordsTextsInOrderAndAnswersFromTheScript)
{
    RecordingUserInteraction ui;
    ui.answerYes();
    ui.answerText(QStringLiteral("12"));
    ui.cancelText();
    ui.answerNo();

    // The events are, in order: 0 this message, 1 a question, 2 a text prompt, 3 a hidden prompt,
    // 4 progress, 5 a question.
    ui.showMessage(QString::fromUtf8("Usuário não Encontrado!"), UserInteraction::MessageKind::Error,
                   QStringLiteral("Erro"));
    EXPECT_TRUE(ui.askYesNo(QStringLiteral("Deseja deletar o Campo")));
    EXPECT_EQ(ui.askText(QString::fromUtf8("nº de Origem")), QStringLiteral("12"));
    EXPECT_EQ(ui.askText(QStringLiteral("Senha"), QString(), UserInteraction::Echo::Hidden), std::nullopt);
    ui.reportProgress(1, 2, QStringLiteral("clientes"));
    EXPECT_FALSE(ui.askYesNo(QStringLiteral("De novo?"), UserInteraction::Answer::Yes));
    // The four scripted answers were used by the four asks.
    EXPECT_TRUE(ui.allAnswersUsed());

    EXPECT_EQ(ui.messages(), QStringList{QString::fromUtf8("Usuário não Encontrado!")});
    EXPECT_EQ(ui.texts(Kind::Question),
              (QStringList{QStringLiteral("Deseja deletar o Campo"), QStringLiteral("De novo?")}));
    ASSERT_EQ(ui.events().size(), 6);
    EXPECT_EQ(ui.events().at(0).title, QStringLiteral("Erro"));
    EXPECT_EQ(ui.events().at(0).messageKind, UserInteraction::MessageKind::Error);
    // A question asked without a default records Answer::No.
    EXPECT_EQ(ui.events().at(1).defaultAnswer, UserInteraction::Answer::No);
    EXPECT_EQ(ui.events().at(3).echo, UserInteraction::Echo::Hidden);
    EXPECT_EQ(ui.events().at(5).defaultAnswer, UserInteraction::Answer::Yes);
    EXPECT_EQ(ui.events().at(4).kind, Kind::Progress);
    EXPECT_EQ(ui.events().at(4).current, 1);
    EXPECT_EQ(ui.events().at(4).total, 2);
}

TEST(RecordingUserInteraction, UnexpectedQuestionsFailTheTestAndAreRefused)
{
    RecordingUserInteraction ui;
    bool answer = true;
    // With no answer scripted, askYesNo fails the test with the question text and returns false.
    EXPECT_NONFATAL_FAILURE(answer = ui.askYesNo(QStringLiteral("Apagar?")), "unexpected question: Apagar?");
    EXPECT_FALSE(answer);

    ui.answerYes();
    std::optional<QString> text = QStringLiteral("x");
    // A scripted yes/no answer given to askText fails with "wrong kind of answer" and returns
    // nullopt.
    EXPECT_NONFATAL_FAILURE(text = ui.askText(QStringLiteral("Nome")), "wrong kind of answer");
    EXPECT_EQ(text, std::nullopt);
}

} // namespace
