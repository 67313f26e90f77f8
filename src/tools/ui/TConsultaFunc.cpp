/*
 * Lists the library functions from StandardFunctions::list in a read-only table with one
 * selectable row, and reports which one the user picked. The constructor fills one row per
 * function and selects the first. Ok or a double click accepts the dialog, and chosen then maps
 * the table's current row back into the same list by index.
 */
#include "tools/ui/TConsultaFunc.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TConsultaFunc::TConsultaFunc(TDados &dados, QWidget *parent)
    : QDialog(parent), m_functions(StandardFunctions::list(dados)), m_list(new QTableWidget)
{
    setObjectName(QStringLiteral("ConsultaFunc"));
    setWindowTitle(QStringLiteral("Lista de Funções"));
    resize(520, 420);
    m_list->setObjectName(QStringLiteral("GridFuncoes"));
    m_list->setColumnCount(2);
    m_list->setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("ARQUIVO")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Rows follow m_functions in order, one to one, so a table row index is also the list index
    // that chosen uses.
    m_list->setRowCount(int(m_functions.size()));
    for (int row = 0; row < m_functions.size(); ++row) {
        m_list->setItem(row, 0, new QTableWidgetItem(m_functions.at(row).nome.toString()));
        m_list->setItem(row, 1, new QTableWidgetItem(m_functions.at(row).arquivo.toString()));
    }
    // Selecting row 0 makes an Ok pressed straight away return the first function. An empty list
    // leaves no current row.
    if (!m_functions.isEmpty())
        m_list->selectRow(0);
    auto *ok = new QPushButton(QStringLiteral("&Ok"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

std::optional<StandardFunctions::LibraryFunction> TConsultaFunc::chosen() const
{
    const int row = m_list->currentRow();
    // currentRow is -1 when no row is current, for example with an empty list. The upper bound
    // keeps the at() lookup inside m_functions.
    if (row < 0 || row >= m_functions.size())
        return std::nullopt;
    return m_functions.at(row);
}
