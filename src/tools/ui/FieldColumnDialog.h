#pragma once

#include <QDialog>

#include <memory>

class QHBoxLayout;
class QPlainTextEdit;
class RowSetTextBinding;
class TDados;
class UserInteraction;

// A modal editor of one column of the current field row (`Campos`): a memo
// bound to the column, "&Ok" storing the row and "&Cancelar" dropping the
// edit the editor began (an edit begun before it opened is left alone).
class FieldColumnDialog : public QDialog
{
    Q_OBJECT

  public:
    FieldColumnDialog(TDados &dados, UserInteraction &interaction, QWidget *parent = nullptr);
    ~FieldColumnDialog() override;

    QPlainTextEdit *memo() const { return m_memo; }
    bool ok();
    void cancelar();

  protected:
    // The memo edits this column from now on.
    void bindColumn(const QString &column);
    RowSetTextBinding *binding() const { return m_binding.get(); }
    // "&Ok" and "&Cancelar", closing the dialog as they end.
    QHBoxLayout *okCancelButtons();

    TDados &m_dados;
    UserInteraction &m_interaction;

  private:
    QPlainTextEdit *m_memo;
    std::unique_ptr<RowSetTextBinding> m_binding;
    bool m_wasBrowsing;
};
