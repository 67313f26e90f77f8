/*
 * Ties one QLineEdit or one QPlainTextEdit to a column of a RowSet's current row. Row set signals
 * reach refresh, which copies the stored value into the box unless it has focus; commit reads the
 * box back and writes it through edit, setValue and post. A line edit commits on editingFinished,
 * a memo on focus out through the event filter. The binding is a child of its widget, and the
 * QPointer members turn null if the widget is destroyed first.
 */
#include "shell/ui/RowSetTextBinding.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

RowSetTextBinding::RowSetTextBinding(RowSet &rowSet, const QString &column, QLineEdit *edit,
                                     UserInteraction &interaction)
    : QObject(edit), m_rowSet(rowSet), m_column(column), m_edit(edit), m_interaction(interaction)
{
    // editingFinished fires on Return or focus loss, so the line edit needs no focus-out handling
    // in eventFilter.
    connect(edit, &QLineEdit::editingFinished, this, [this] { commit(); });
    edit->installEventFilter(this);
    follow();
}

RowSetTextBinding::RowSetTextBinding(RowSet &rowSet, const QString &column, QPlainTextEdit *memo,
                                     UserInteraction &interaction)
    : QObject(memo), m_rowSet(rowSet), m_column(column), m_memo(memo), m_interaction(interaction)
{
    memo->installEventFilter(this);
    follow();
}

void RowSetTextBinding::follow()
{
    connect(&m_rowSet, &RowSet::currentRowChanged, this, &RowSetTextBinding::refresh);
    connect(&m_rowSet, &RowSet::resetDone, this, &RowSetTextBinding::refresh);
    // A change to any other row leaves the box alone.
    connect(&m_rowSet, &RowSet::rowChanged, this, [this](int row) {
        if (row == m_rowSet.currentRow())
            refresh();
    });
    refresh();
}

QWidget *RowSetTextBinding::editor() const
{
    if (m_edit)
        return m_edit;
    return m_memo;
}

QString RowSetTextBinding::boxText() const
{
    if (m_edit)
        return m_edit->text();
    return m_memo ? m_memo->toPlainText() : QString();
}

void RowSetTextBinding::setBoxText(const QString &text)
{
    // While m_showing is set commit returns at once, so text the binding itself puts in the box is
    // never taken for typing; comparing first leaves an unchanged box untouched.
    QScopedValueRollback<bool> guard(m_showing, true);
    if (m_edit && m_edit->text() != text)
        m_edit->setText(text);
    else if (m_memo && m_memo->toPlainText() != text)
        m_memo->setPlainText(text);
}

QString RowSetTextBinding::storedText() const
{
    if (!m_rowSet.isOpen() || m_rowSet.currentRow() < 0 || m_rowSet.columnIndex(m_column) < 0)
        return QString();
    return m_rowSet.value(m_column).toString();
}

void RowSetTextBinding::refresh()
{
    if (QWidget *box = editor()) {
        const bool hasRow = m_rowSet.isOpen() && m_rowSet.currentRow() >= 0;
        box->setEnabled(hasRow);
        // What the person is typing stays until the box is left.
        if (!box->hasFocus())
            setBoxText(storedText());
    }
}

bool RowSetTextBinding::commit()
{
    if (m_showing || !m_rowSet.isOpen() || m_rowSet.currentRow() < 0)
        return true;
    const QString typed = boxText();
    // Unchanged text starts no edit, so merely passing through the box never puts the row into
    // edit state.
    if (typed == storedText())
        return true;
    bool done = false;
    // began records whether this commit opened the edit; only then does it post or cancel.
    // Example: a row already in edit state gives began false, and done is true as soon as setValue
    // succeeds.
    const bool began = m_rowSet.state() == RowSet::State::Browse;
    try {
        if (began && m_rowSet.edit() != RowSet::Outcome::Done) {
            setBoxText(storedText());
            return false;
        }
        if (m_rowSet.setValue(m_column, typed) != RowSet::Outcome::Done) {
            if (began)
                m_rowSet.cancel();
        } else {
            done = !began || m_rowSet.post() == RowSet::Outcome::Done;
            // A refused post leaves the row in edit state; cancel returns it to browse before the
            // stored value is shown.
            if (!done && began && m_rowSet.state() != RowSet::State::Browse)
                m_rowSet.cancel();
        }
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
        if (began && m_rowSet.state() != RowSet::State::Browse)
            m_rowSet.cancel();
    }
    // Every outcome ends with the box showing what the row now holds.
    setBoxText(storedText());
    return done;
}

bool RowSetTextBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor()) {
        if (event->type() == QEvent::FocusIn)
            emit entered();
        else if (event->type() == QEvent::FocusOut && m_memo)
            commit();
    }
    // The filter never consumes an event, so the editor still gets its focus events.
    return QObject::eventFilter(watched, event);
}
