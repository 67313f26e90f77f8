#pragma once

#include "design/transfer/TableTransfer.h"
#include "design/transfer/TransferMapping.h"

#include <QObject>

class DestinationTableController;
class ExportTab;
class QTabWidget;
struct WorkspaceContext;

// The commands of the tab "Exportar Dados". Showing the tab fills the two
// column grids from the open source table (the design dataset) and the
// destination table (`TabelaF`); the buttons shift and organise the Ordem
// numbers, save and load the grids (".CXL"), copy the rows ("Inserir dados
// para o Destino", "Inserir ou Atualizar o Destino"), update the rows that
// share the key ("Atualizar o Destino") and bring the generators over
// ("Exportar Generator"). A transfer shows its progress with "Cancelar",
// writes its log into "Log" and ends with a message that tells the truth
// about refused rows.
class ExportDataController : public QObject
{
    Q_OBJECT

  public:
    ExportDataController(WorkspaceContext &context, ExportTab *tab, QTabWidget *mainTabs,
                         DestinationTableController &destination, QObject *parent = nullptr);

    // The tab is shown: the grids are filled again.
    void fillGrids();
    TransferMapping mapping() const;
    void setMapping(const TransferMapping &mapping);

    // Runs a transfer; false when it did not start or had errors.
    bool transfer(TableTransfer::Mode mode);
    void exportarGenerator();
    void saveSchema(int grid);
    void loadSchema(int grid, const QString &path = QString());

  private:
    WorkspaceContext &m_context;
    ExportTab *m_tab;
    DestinationTableController &m_destination;
};
