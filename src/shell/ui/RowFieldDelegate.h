#pragma once

#include <QHash>
#include <QStyledItemDelegate>

#include <optional>

// Moves values between the editors of a record form (a QDataWidgetMapper's
// widgets) and a row-set model, translating what each kind of editor holds:
//
//   Text      a line edit or memo as typed (empty text is NULL)
//   Digits    a line edit of which only the digits are kept (C.P.F.)
//   Date      a dd/MM/yyyy line edit; blank is NULL
//   Flag      a check box: "S" ticked, "N" not
//   Code      a combo box whose items carry the stored codes as item data
//   Password  a masked line edit that never shows what is stored (the
//             one-way form) and writes only a newly typed password
//
// A value the editor holds unchanged is not written, so looking at a record
// never puts it into editing. A value the row set refused is remembered
// until takeRefusal(), so the form can stop instead of posting.
class RowFieldDelegate : public QStyledItemDelegate
{
    Q_OBJECT

  public:
    enum class Kind { Text, Digits, Date, Flag, Code, Password };

    using QStyledItemDelegate::QStyledItemDelegate;

    void setKind(QWidget *editor, Kind kind) { m_kinds.insert(editor, kind); }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The value to write for the editor, when it holds one that differs from
    // the stored value at index. A form collects these from all its editors
    // before writing any: writing one makes the mapper show the row again,
    // which would overwrite what the other editors still hold.
    std::optional<QVariant> changedValue(QWidget *editor, const QModelIndex &index) const;
    // Writes a value through the model, remembering a refusal.
    void write(QAbstractItemModel *model, const QModelIndex &index, const QVariant &value) const;

    // Whether a value was refused since the last call.
    bool takeRefusal();

  private:
    Kind kindOf(QWidget *editor) const { return m_kinds.value(editor, Kind::Text); }
    // What the editor holds, as the row set stores it; nothing when it
    // holds nothing to write.
    std::optional<QVariant> editorValue(QWidget *editor, Kind kind) const;
    static bool sameValue(const QVariant &stored, const QVariant &typed, Kind kind);

    QHash<QWidget *, Kind> m_kinds;
    mutable bool m_refused = false;
};
