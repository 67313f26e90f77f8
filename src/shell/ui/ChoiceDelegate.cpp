/*
 * Edits a one-character code through a combo box of descriptive texts. The stored code is matched
 * to a choice by its first character, and the whole chosen text is written back.
 */
#include "shell/ui/ChoiceDelegate.h"

#include <QComboBox>

ChoiceDelegate::ChoiceDelegate(const QStringList &choices, QObject *parent)
    : QStyledItemDelegate(parent), m_choices(choices)
{
}

QWidget *ChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    combo->addItems(m_choices);
    return combo;
}

void ChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    const QString stored = index.data(Qt::EditRole).toString().trimmed();
    int found = -1;
    // The first choice whose first character matches wins. For example, stored "D" with Master and
    // Detalhe selects index 1, while an empty or unmatched value leaves nothing selected.
    for (int i = 0; i < m_choices.size() && !stored.isEmpty(); ++i) {
        if (m_choices.at(i).startsWith(stored.left(1)))
            found = i;
        if (found >= 0)
            break;
    }
    combo->setCurrentIndex(found);
}

void ChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (combo->currentIndex() < 0)
        return;
    // Picking the text that maps to the code already stored writes nothing, so opening and closing
    // the editor alone never edits the row.
    if (combo->currentText().left(1) == index.data(Qt::EditRole).toString().trimmed().left(1))
        return;
    model->setData(index, combo->currentText());
}
