#pragma once

#include <QWidget>

#include <functional>

class QToolButton;
class RowSet;

// The row of buttons that walks a row set and drives its editing: first,
// prior, next, last, insert, delete (after asking), edit, post, cancel and
// refresh. Buttons are enabled by the row set's state. A form that keeps
// typed values in its own editors hands over a flush, run before the row
// set moves, posts or refreshes, and a revert, run when the edit is
// cancelled. Database errors are shown with the database's own text.
class RecordNavigator : public QWidget
{
    Q_OBJECT

  public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

    static const QString deleteQuestion;

    explicit RecordNavigator(RowSet &rowSet, QWidget *parent = nullptr);

    // Puts what the editors hold into the row set; false stops the action.
    void setFlush(std::function<bool()> flush) { m_flush = std::move(flush); }
    void setRevert(std::function<void()> revert) { m_revert = std::move(revert); }
    // Asked before a new row is added; false stops it.
    void setBeforeInsert(std::function<bool()> check) { m_beforeInsert = std::move(check); }

    QToolButton *button(Button which) const;
    // What a click on the button does; false when it did not complete.
    bool trigger(Button which);

  signals:
    // A new row was added and waits to be typed into.
    void inserted();

  public slots:
    void updateButtons();

  private:
    bool run(Button which);

    RowSet &m_rowSet;
    std::function<bool()> m_flush;
    std::function<void()> m_revert;
    std::function<bool()> m_beforeInsert;
    QList<QToolButton *> m_buttons; // in Button order
};
