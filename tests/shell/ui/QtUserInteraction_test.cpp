/*
 * Exercises QtUserInteraction against real Qt dialogs. Before each blocking call, a test arms
 * whenDialogOpens with a zero-delay timer. The timer fires inside the dialog's own event loop,
 * inspects the active modal widget and closes it. Arming after the call would be too late, since
 * the call does not return until the dialog closes. reportProgress returns at once, so its dialog
 * is looked up among the top-level widgets after the call.
 */
#include "WidgetTestApplication.h"

#include "shell/ui/QtUserInteraction.h"
#include "support/QtPrinting.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class QtUserInteractionTest : public ::testing::Test
{
  protected:
    void SetUp() override { widgetTestApplication(); }

    // Acts on the modal dialog that the next call opens, once it is up.
    static void whenDialogOpens(std::function<void(QWidget *)> act)
    {
        // A zero timeout runs on the next event-loop pass, which is the modal dialog's loop once
        // the call has shown it; an ASSERT inside the lambda only returns from the lambda, not
        // from the test.
        QTimer::singleShot(0, [act = std::move(act)] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
    }

    QtUserInteraction ui;
};

TEST_F(QtUserInteractionTest, MessagesCarryTheirKindAndTheProgramsTitle)
{
    const struct
    {
        UserInteraction::MessageKind kind;
        const char *title;
        QMessageBox::Icon icon;
        const char *shownTitle;
    } cases[] = {
        {UserInteraction::MessageKind::Information, "", QMessageBox::Information, "Tremalin"},
        {UserInteraction::MessageKind::Warning, "", QMessageBox::Warning, "Tremalin"},
        {UserInteraction::MessageKind::Error, "Erro", QMessageBox::Critical, "Erro"},
    };
    for (const auto &c : cases) {
        // Labels any failure with the title the case expects.
        SCOPED_TRACE(c.shownTitle);
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenDialogOpens([&](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // Accepting ends the dialog so showMessage returns and the checks below can run.
            box->accept();
        });
        ui.showMessage(QString::fromUtf8("Usuário não Encontrado!"), c.kind, QString::fromUtf8(c.title));
        EXPECT_EQ(title, QString::fromUtf8(c.shownTitle));
        EXPECT_EQ(text, QString::fromUtf8("Usuário não Encontrado!"));
        EXPECT_EQ(icon, c.icon);
    }
}

TEST_F(QtUserInteractionTest, QuestionsOfferSimAndNaoWithTheGivenDefault)
{
    QString defaultText;
    whenDialogOpens([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        ASSERT_NE(box, nullptr);
        // The default button's text shows which answer is preselected; Answer::Yes given as the
        // default appears as Sim.
        defaultText = box->defaultButton()->text();
        // Clicking No makes askYesNo return false even though Yes is the default.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(ui.askYesNo(QStringLiteral("Excluir o registro?"), UserInteraction::Answer::Yes));
    EXPECT_EQ(defaultText, QStringLiteral("Sim"));

    whenDialogOpens(
        [](QWidget *dialog) { qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Yes)->click(); });
    // With no default passed, clicking Yes returns true.
    EXPECT_TRUE(ui.askYesNo(QStringLiteral("Excluir o registro?")));
}

TEST_F(QtUserInteractionTest, TextPromptsHidePasswordsAndCanBeCancelled)
{
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    whenDialogOpens([&](QWidget *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        ASSERT_NE(input, nullptr);
        echo = input->textEchoMode();
        input->setTextValue(QStringLiteral("Segredo 1"));
        input->accept();
    });
    // Echo::Hidden makes the dialog use password echo, and accepting returns the typed text inside
    // the optional.
    EXPECT_EQ(ui.askText(QStringLiteral("Senha:"), QString(), UserInteraction::Echo::Hidden),
              std::optional<QString>(QStringLiteral("Segredo 1")));
    EXPECT_EQ(echo, QLineEdit::Password);

    whenDialogOpens([](QWidget *dialog) { qobject_cast<QInputDialog *>(dialog)->reject(); });
    // Rejecting yields nullopt rather than the initial text x.
    EXPECT_EQ(ui.askText(QStringLiteral("Nome:"), QStringLiteral("x")), std::nullopt);
}

TEST_F(QtUserInteractionTest, ProgressShowsUntilTheLastStep)
{
    const auto progressDialog = []() -> QProgressDialog * {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *progress = qobject_cast<QProgressDialog *>(widget))
                return progress;
        }
        return nullptr;
    };
    // Step 1 of 3 shows the dialog with that label, value and maximum; after step 3 of 3, no
    // top-level progress dialog remains.
    ui.reportProgress(1, 3, QStringLiteral("Gerando página 1 de 3"));
    QProgressDialog *progress = progressDialog();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->labelText(), QStringLiteral("Gerando página 1 de 3"));
    EXPECT_EQ(progress->value(), 1);
    EXPECT_EQ(progress->maximum(), 3);
    ui.reportProgress(3, 3, QStringLiteral("Pronto"));
    EXPECT_EQ(progressDialog(), nullptr);
}

} // namespace
