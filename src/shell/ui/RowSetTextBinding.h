#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;
class RowSet;
class UserInteraction;

// Binds a text box (a line edit or a memo) to one column of a row set's
// current row, as a data-aware edit does: it shows the column's value
// whenever the row set moves or its row changes, and when the person leaves
// the box with a changed text it writes the text through the row set. A row
// in browse state is edited and posted at once; a row someone is already
// editing only gets the value (whoever began the edit posts it). A refusal
// (already shown) or a database error (shown here) puts the stored value
// back in the box.
class RowSetTextBinding : public QObject
{
    Q_OBJECT

  public:
    RowSetTextBinding(RowSet &rowSet, const QString &column, QLineEdit *edit, UserInteraction &interaction);
    RowSetTextBinding(RowSet &rowSet, const QString &column, QPlainTextEdit *memo, UserInteraction &interaction);

    QString column() const { return m_column; }
    QWidget *editor() const;
    // The stored value of the current row, as text.
    QString storedText() const;
    // Shows the stored value again (also after the row set was reopened).
    void refresh();
    // Writes what the box holds when it differs; false when it was refused.
    bool commit();

  signals:
    // The box was entered (the events tab explains the event then).
    void entered();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void follow();
    QString boxText() const;
    void setBoxText(const QString &text);

    RowSet &m_rowSet;
    QString m_column;
    QPointer<QLineEdit> m_edit;
    QPointer<QPlainTextEdit> m_memo;
    UserInteraction &m_interaction;
    bool m_showing = false;
};
