/*
 * Answers the user-interaction hooks with modal Qt dialogs whose buttons carry Portuguese
 * captions. Every dialog takes its parent from parentWidget() and its title from titleOr(), which
 * falls back to the application name for an empty title. Progress reports share one
 * QProgressDialog: the first report creates it, later reports update it, and the report that
 * reaches a positive total deletes it.
 */
#include "shell/ui/QtUserInteraction.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>

QtUserInteraction::QtUserInteraction() = default;
QtUserInteraction::~QtUserInteraction()
{
    // m_progress is a QPointer, so if the parent window already deleted the dialog this deletes a
    // null pointer and does nothing.
    delete m_progress;
}

QWidget *QtUserInteraction::parentWidget() const
{
    // The order is the set parent, then the active modal widget, then the active window, so a new
    // box stacks over a dialog that is already open.
    if (m_parent)
        return m_parent;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QString QtUserInteraction::titleOr(const QString &title)
{
    return title.isEmpty() ? QApplication::applicationName() : title;
}

void QtUserInteraction::doShowMessage(const QString &text, MessageKind kind, const QString &title)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == MessageKind::Warning)
        icon = QMessageBox::Warning;
    else if (kind == MessageKind::Error)
        icon = QMessageBox::Critical;
    QMessageBox box(icon, titleOr(title), text, QMessageBox::Ok, parentWidget());
    box.exec();
}

bool QtUserInteraction::doAskYesNo(const QString &question, Answer defaultAnswer, const QString &title)
{
    QMessageBox box(QMessageBox::Question, titleOr(title), question, QMessageBox::Yes | QMessageBox::No,
                    parentWidget());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    box.setDefaultButton(defaultAnswer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    // Escape or closing the box counts as No, so only an explicit Yes returns true.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

UserInteraction::SaveChoice QtUserInteraction::doAskSaveChanges(const QString &question, const QString &title)
{
    QMessageBox box(QMessageBox::Question, titleOr(title), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parentWidget());
    box.button(QMessageBox::Save)->setText(QStringLiteral("Gravar"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Descartar"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    // Cancel, Escape and closing the box all end here and give Cancel.
    default:
        return SaveChoice::Cancel;
    }
}

std::optional<QString> QtUserInteraction::doAskText(const QString &prompt, const QString &initialText,
                                                    Echo echo, const QString &title)
{
    QInputDialog dialog(parentWidget());
    dialog.setWindowTitle(titleOr(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(initialText);
    dialog.setTextEchoMode(echo == Echo::Hidden ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    // Cancelling gives no value at all, which callers can tell apart from an accepted empty text.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void QtUserInteraction::doReportProgress(int current, int total, const QString &text)
{
    if (!m_progress) {
        m_progress = new QProgressDialog(parentWidget());
        m_progress->setWindowTitle(QApplication::applicationName());
        m_progress->setWindowModality(Qt::ApplicationModal);
        // The commands run to their end: there is nothing to cancel.
        m_progress->setCancelButton(nullptr);
        // The dialog appears only once a command has lasted 300 ms. Auto close and auto reset are
        // off because reaching the maximum must not hide or reset it; this method deletes it
        // instead.
        m_progress->setMinimumDuration(300);
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
    }
    // A negative total is treated as 0, and current is clamped into the range: for a total of 10,
    // a current of 12 shows as 10 and -3 shows as 0.
    m_progress->setRange(0, std::max(total, 0));
    m_progress->setLabelText(text);
    m_progress->setValue(std::clamp(current, 0, std::max(total, 0)));
    // Paint what changed, and let the other windows repaint, without taking
    // the keyboard or the mouse while the command runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Only a positive total closes the dialog: reporting 10 of 10 deletes it, and the next report
    // builds a new one. A total of 0 never closes it here.
    if (total > 0 && current >= total)
        delete m_progress;
}
