/*
 * Lays out one tool button per kButtons entry, and each click goes through trigger(). trigger()
 * does nothing on a closed row set, runs the action through run() and then re-enables the buttons
 * from the row set's state. updateButtons also runs on the row set's stateChanged,
 * currentRowChanged and resetDone signals. Optional callbacks let a form take part: flush runs
 * before moving, inserting, posting or refreshing, beforeInsert can veto a new row, and revert
 * runs after a cancel.
 */
#include "shell/ui/RecordNavigator.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"

const QString RecordNavigator::deleteQuestion = QStringLiteral("Excluir o registro?");

namespace {

// The symbol becomes the button's text, and the hint becomes both its tooltip and its accessible
// name.
struct ButtonText
{
    const char *symbol;
    const char *hint;
};

// In Button order.
const ButtonText kButtons[] = {
    {"|◀", "Primeiro registro"}, {"◀", "Registro anterior"},
    {"▶", "Próximo registro"},   {"▶|", "Último registro"},
    {"+", "Incluir registro"},   {"−", "Excluir registro"},
    {"✎", "Alterar registro"},   {"✔", "Gravar"},
    {"✘", "Cancelar"},           {"⟳", "Atualizar"},
};

} // namespace

RecordNavigator::RecordNavigator(RowSet &rowSet, QWidget *parent) : QWidget(parent), m_rowSet(rowSet)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Index i is cast to Button, so the order of kButtons must match the enum exactly. Otherwise a
    // button shows one caption but runs another action.
    for (int i = 0; i < int(std::size(kButtons)); ++i) {
        auto *button = new QToolButton(this);
        button->setText(QString::fromUtf8(kButtons[i].symbol));
        button->setToolTip(QString::fromUtf8(kButtons[i].hint));
        button->setAccessibleName(QString::fromUtf8(kButtons[i].hint));
        button->setMinimumWidth(30);
        const auto which = Button(i);
        connect(button, &QToolButton::clicked, this, [this, which] { trigger(which); });
        layout->addWidget(button);
        m_buttons.append(button);
    }
    layout->addStretch();
    connect(&rowSet, &RowSet::stateChanged, this, &RecordNavigator::updateButtons);
    connect(&rowSet, &RowSet::currentRowChanged, this, &RecordNavigator::updateButtons);
    connect(&rowSet, &RowSet::resetDone, this, &RecordNavigator::updateButtons);
    updateButtons();
}

QToolButton *RecordNavigator::button(Button which) const
{
    return m_buttons.at(int(which));
}

void RecordNavigator::updateButtons()
{
    const bool open = m_rowSet.isOpen();
    const bool browsing = m_rowSet.state() == RowSet::State::Browse;
    // A row exists only when the set is open and its current row index is 0 or more. At -1,
    // moving, delete and edit are disabled.
    const bool hasRow = open && m_rowSet.currentRow() >= 0;
    for (Button moving : {Button::First, Button::Prior, Button::Next, Button::Last})
        button(moving)->setEnabled(hasRow);
    button(Button::Insert)->setEnabled(open);
    button(Button::Delete)->setEnabled(hasRow);
    // Edit needs browsing, but post and cancel stay enabled whenever the set is open, because
    // run() handles the browse case for both.
    button(Button::Edit)->setEnabled(hasRow && browsing);
    button(Button::Post)->setEnabled(open);
    button(Button::Cancel)->setEnabled(open);
    button(Button::Refresh)->setEnabled(open);
}

bool RecordNavigator::trigger(Button which)
{
    if (!m_rowSet.isOpen())
        return false;
    try {
        const bool done = run(which);
        updateButtons();
        return done;
    } catch (const FirebirdError &error) {
        m_rowSet.interaction().showMessage(error.message(), UserInteraction::MessageKind::Error);
        updateButtons();
        return false;
    }
}

bool RecordNavigator::run(Button which)
{
    // An unset flush counts as success, while a flush that returns false stops the action before
    // the row set is touched.
    const auto flushed = [this] { return !m_flush || m_flush(); };
    using Outcome = RowSet::Outcome;
    switch (which) {
    case Button::First:
        return flushed() && m_rowSet.first();
    case Button::Prior:
        return flushed() && m_rowSet.prior();
    case Button::Next:
        return flushed() && m_rowSet.next();
    case Button::Last:
        return flushed() && m_rowSet.last();
    case Button::Insert:
        // The order is flush, then beforeInsert, then append. inserted() is emitted only when
        // append reports Done.
        if (!flushed() || (m_beforeInsert && !m_beforeInsert()) || m_rowSet.append() != Outcome::Done)
            return false;
        emit inserted();
        return true;
    case Button::Delete:
        // Delete runs no flush and asks first; a "Não" answer or no current row leaves the set as
        // it was.
        if (m_rowSet.currentRow() < 0 || !m_rowSet.interaction().askYesNo(deleteQuestion))
            return false;
        return m_rowSet.deleteRow() == Outcome::Done;
    case Button::Edit:
        return m_rowSet.edit() == Outcome::Done;
    case Button::Post:
        if (!flushed())
            return false;
        // Posting while already browsing succeeds without calling post, once the flush has run.
        return m_rowSet.state() == RowSet::State::Browse || m_rowSet.post() == Outcome::Done;
    case Button::Cancel:
        m_rowSet.cancel();
        // Revert runs after the row set's cancel, even when nothing was being edited, and cancel
        // always reports true.
        if (m_revert)
            m_revert();
        return true;
    case Button::Refresh:
        return flushed() && m_rowSet.refresh();
    }
    return false;
}
