#pragma once

#include "design/transfer/TabelaF.h"

#include <QObject>

class DestinationTab;
struct WorkspaceContext;

// The commands of the tab "Destino": "Abrir" (also a double click on the
// list) opens the chosen table as `TabelaF` and shows its rows; "Limpar a
// Tabela" empties it after asking.
class DestinationTableController : public QObject
{
    Q_OBJECT

  public:
    DestinationTableController(WorkspaceContext &context, DestinationTab *tab, QObject *parent = nullptr);

    TabelaF &tabelaF() { return m_tabelaF; }

    void abrir();
    void limpar();
    // Lets go of the table's rows (before a transfer switches its trigger
    // or writes into it) ...
    void release();
    // ... and shows them again afterwards.
    void refresh();

  signals:
    // A table was opened: its name and key.
    void opened(const QString &table, const QString &key);

  private:
    void showRows();

    WorkspaceContext &m_context;
    DestinationTab *m_tab;
    TabelaF m_tabelaF;
};
