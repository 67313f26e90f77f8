#pragma once

#include <QObject>

class ScriptTab;
struct WorkspaceContext;

// The commands of the tab "Script": "Gerar Script da Tabela" writes the
// three pages for a table shaped like the open source table; "Executar
// Script" runs the page on show on the destination, statement by statement
// (DDL committed at once), and at a failing statement shows it with its
// line and lets the user stop or go on; "Executar Todos os Scripts" runs
// the three pages in order.
class ScriptTabController : public QObject
{
    Q_OBJECT

  public:
    ScriptTabController(WorkspaceContext &context, ScriptTab *tab, QObject *parent = nullptr);

    void gerarScript();
    void executarScript();
    void executarTodos();

  signals:
    // The destination's tables may have changed.
    void destinationChanged();

  private:
    // False when the user stopped at a failure.
    bool execute(int page);

    WorkspaceContext &m_context;
    ScriptTab *m_tab;
};
