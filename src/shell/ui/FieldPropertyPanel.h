#pragma once

#include "shell/FieldPanelRules.h"
#include "shell/ui/RowFieldDelegate.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDataWidgetMapper;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct WorkspaceContext;
class RowSet;
class RowSetTableModel;

// The field property panel ("Propriedades"): an editor for each design
// column of the current field row, under the captions the designer knows,
// bound through a QDataWidgetMapper to the `Campos` model. Typing into any
// editor puts the row into editing (a locked page refuses it there, and the
// editors show the stored values again); "Gravar" writes every changed
// editor through the row set's rules and posts, "Cancelar" drops the edit.
// The panel adapts to the row (see FieldPanelRules) as it is being typed.
class FieldPropertyPanel : public QWidget
{
    Q_OBJECT

  public:
    FieldPropertyPanel(WorkspaceContext &context, QWidget *parent = nullptr);
    ~FieldPropertyPanel() override;

    // The editor of a CAMPOS column; nullptr when the panel has none.
    QWidget *editor(const QString &column) const { return m_editors.value(column.toUpper()); }
    QLabel *label(const QString &column) const { return m_labels.value(column.toUpper()); }
    QPushButton *gravarButton() const { return m_gravar; }
    QPushButton *cancelarButton() const { return m_cancelar; }
    QPushButton *listSourceFieldsButton() const { return m_listSourceFields; }
    QLabel *tipoDeCampo() const { return m_tipoDeCampo; }
    QGroupBox *checkboxGroup() const { return m_checkboxGroup; }
    QGroupBox *summaryGroup() const { return m_summaryGroup; }
    QLabel *titlePreview() const { return m_titlePreview; }

    // "PHP" projects call the grid width "Largura na Lista" and the format
    // "Ligação".
    void setPhpLabels(bool php);
    // Shows the current row again and adapts the panel (page or block moved).
    void refresh();
    // While generators walk the field rows the panel does not follow them.
    void setFollowing(bool following);

    // "Gravar": false when a rule refused a value or the post.
    bool gravar();
    void cancelar();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void build();
    QWidget *addEditor(class QGridLayout *grid, int row, int column, const QString &name,
                       const QString &caption, QWidget *editor, RowFieldDelegate::Kind kind,
                       const QString &hint = QString());
    QLineEdit *line(const QString &name, int maxLength = 0);
    QCheckBox *flag(const QString &name, const QString &caption);
    QComboBox *codes(const QList<QPair<QString, QString>> &items);
    void watchTyping(QWidget *editor);
    void beginEdit();
    void adapt();
    void updateButtons();
    void showRow();
    void listSourceFields();
    QString editorText(const QString &column) const;
    FieldPanelRules::Row typedRow() const;
    bool writeChanges();

    WorkspaceContext &m_context;
    RowSet &m_campos;
    RowSetTableModel *m_model;
    RowFieldDelegate *m_delegate;
    QDataWidgetMapper *m_mapper;
    QHash<QString, QWidget *> m_editors;
    QHash<QString, QLabel *> m_labels;
    QPushButton *m_gravar = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_listSourceFields = nullptr;
    QLabel *m_tipoDeCampo = nullptr;
    QLabel *m_titlePreview = nullptr;
    QGroupBox *m_checkboxGroup = nullptr;
    QGroupBox *m_summaryGroup = nullptr;
    bool m_following = true;
    bool m_showing = false;
};
