#pragma once

#include <QWidget>

class TableListWidget;
struct WorkspaceContext;

// The destination tab ("Destino"): the tables of the destination database
// and the commands on them.
class DestinationTab : public QWidget
{
    Q_OBJECT

  public:
    DestinationTab(WorkspaceContext &context, QWidget *parent = nullptr);

    TableListWidget *tables() const { return m_tables; }

  private:
    TableListWidget *m_tables;
};
