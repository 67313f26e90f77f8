#pragma once

#include "tools/StandardFunctions.h"

#include <QWidget>

class QLabel;
class RowSetGrid;
struct WorkspaceContext;

// The functions tab ("Funções"): the JavaScript functions written for the
// current page (FUNCOES), with their code and library, and "Nova Função".
class FunctionsTab : public QWidget
{
    Q_OBJECT

  public:
    FunctionsTab(WorkspaceContext &context, QWidget *parent = nullptr);

    // Entering the tab opens the page's functions.
    void entered();
    RowSetGrid *grid() const { return m_grid; }
    // "Nova Função": a new row, the grid focused.
    bool novaFuncao();
    // F1 in the grid: "Lista de Funções", the chosen library function copied
    // into the current function row (a new one when the page has none).
    void listaDeFuncoes();
    bool copyLibraryFunction(const StandardFunctions::LibraryFunction &chosen);

  private:
    void showPage();

    WorkspaceContext &m_context;
    RowSetGrid *m_grid;
    QLabel *m_page;
};
