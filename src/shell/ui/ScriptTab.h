#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
struct WorkspaceContext;

// The script tab ("Script"): the creation script of a table shaped like the
// source one, on the pages "Tabela", "Generator" and "Trigger", and the
// commands that write and run it.
class ScriptTab : public QWidget
{
    Q_OBJECT

  public:
    ScriptTab(WorkspaceContext &context, QWidget *parent = nullptr);

    QLineEdit *novaTabela() const { return m_novaTabela; } // w_NovaTabela
    QPushButton *gerarScript() const { return m_gerar; }
    QPushButton *executarScript() const { return m_executar; }
    QPushButton *executarTodos() const { return m_executarTodos; }
    QTabWidget *pages() const { return m_pages; }
    // 0 "Tabela", 1 "Generator", 2 "Trigger".
    QPlainTextEdit *page(int index) const;

  private:
    QLineEdit *m_novaTabela;
    QPushButton *m_gerar;
    QPushButton *m_executar;
    QPushButton *m_executarTodos;
    QTabWidget *m_pages;
};
