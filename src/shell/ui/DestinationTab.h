#pragma once

#include <QWidget>

class QPushButton;
class QTableView;
class TableListWidget;
struct WorkspaceContext;

// The destination tab ("Destino"): the tables of the destination database,
// the rows of the one opened (`TabelaF`) and the commands on them.
class DestinationTab : public QWidget
{
    Q_OBJECT

  public:
    DestinationTab(WorkspaceContext &context, QWidget *parent = nullptr);

    TableListWidget *tables() const { return m_tables; }
    QTableView *rows() const { return m_rows; }
    QPushButton *abrir() const { return m_abrir; }
    QPushButton *limpar() const { return m_limpar; }

  private:
    TableListWidget *m_tables;
    QTableView *m_rows;
    QPushButton *m_abrir;
    QPushButton *m_limpar;
};
