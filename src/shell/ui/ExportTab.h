#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
struct WorkspaceContext;

// The export tab ("Exportar Dados"): the source and destination column
// grids of a data transfer, its key, generator and trigger, the insert
// statement, the log, and the transfer commands.
class ExportTab : public QWidget
{
    Q_OBJECT

  public:
    ExportTab(WorkspaceContext &context, QWidget *parent = nullptr);

    QLineEdit *generatorBox() const { return m_generator; }        // w_Generator
    QLineEdit *keyBox() const { return m_key; }                    // w_Chave
    QLineEdit *destinationBox() const { return m_destination; }    // w_Destino
    QLineEdit *triggerBox() const { return m_trigger; }            // w_Trigger
    QCheckBox *useGenerator() const { return m_useGenerator; }     // CheckBox1
    QLabel *warning() const { return m_warning; }
    QTableWidget *sourceGrid() const { return m_sourceGrid; }      // Tab1
    QTableWidget *destinationGrid() const { return m_destinationGrid; } // Tab2
    QPlainTextEdit *insertStatement() const { return m_insert; }  // Memo2 ("SQL Inserção")
    QPlainTextEdit *log() const { return m_log; }                 // LogImporta
    QTabWidget *pages() const { return m_pages; }

    QPushButton *inserir() const { return m_inserir; }             // BitBtn2
    QPushButton *inserirOuAtualizar() const { return m_inserirOuAtualizar; } // BitBtn13
    QPushButton *atualizar() const { return m_atualizar; }         // BitBtn4
    QPushButton *mais() const { return m_mais; }
    QPushButton *menos() const { return m_menos; }
    QPushButton *exportarGenerator() const { return m_exportarGenerator; } // SpeedButton29
    // One per grid: 0 the source grid, 1 the destination grid.
    QPushButton *organizar(int grid) const { return m_organizar[grid]; }
    QPushButton *gravarEsquema(int grid) const { return m_gravar[grid]; }
    QPushButton *lerEsquema(int grid) const { return m_ler[grid]; }

  private:
    QWidget *gridPanel(QTableWidget *grid, int index, const QString &saveCaption);

    QLineEdit *m_generator;
    QLineEdit *m_key;
    QLineEdit *m_destination;
    QLineEdit *m_trigger;
    QCheckBox *m_useGenerator;
    QLabel *m_warning;
    QTableWidget *m_sourceGrid;
    QTableWidget *m_destinationGrid;
    QPlainTextEdit *m_insert;
    QPlainTextEdit *m_log;
    QTabWidget *m_pages;
    QPushButton *m_inserir;
    QPushButton *m_inserirOuAtualizar;
    QPushButton *m_atualizar;
    QPushButton *m_mais;
    QPushButton *m_menos;
    QPushButton *m_exportarGenerator;
    QPushButton *m_organizar[2] = {};
    QPushButton *m_gravar[2] = {};
    QPushButton *m_ler[2] = {};
};
