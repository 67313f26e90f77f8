#pragma once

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

  private:
    void showPage();

    WorkspaceContext &m_context;
    RowSetGrid *m_grid;
    QLabel *m_page;
};
