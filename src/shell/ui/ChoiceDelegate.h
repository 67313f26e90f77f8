#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// A grid cell typed through a list of descriptive texts ("Master",
// "Detalhe"; "T-Pesquisa Campo Texto", ...) whose stored value is the
// first character of the text chosen: the row set's rule keeps that
// character, so the cell is given the whole text.
class ChoiceDelegate : public QStyledItemDelegate
{
    Q_OBJECT

  public:
    ChoiceDelegate(const QStringList &choices, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

  private:
    QStringList m_choices;
};
