/*
 * Grid cell delegate whose editor is an editable combo box listing the names it was given, so a
 * listed name can be picked or any text typed. With an empty list it falls back to the default
 * editor.
 */
#include "shell/ui/NameListDelegate.h"

#include <QComboBox>

QWidget *NameListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (m_names.isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->addItems(m_names);
    return combo;
}

void NameListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setCurrentText(index.data(Qt::EditRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void NameListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // The text is written only when it differs, so an unchanged cell sends no setData to the
        // model.
        if (combo->currentText() != index.data(Qt::EditRole).toString())
            model->setData(index, combo->currentText());
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}
