#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// A grid cell that offers a list of names (the source database's tables)
// while still taking any text typed.
class NameListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setNames(const QStringList &names) { m_names = names; }
    bool hasNames() const { return !m_names.isEmpty(); }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

  private:
    QStringList m_names;
};
