#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TableListWidget;
struct WorkspaceContext;

// The source tab ("Origem"): the tables of the source database, the rows
// and statement (`MemoConsultaOrigem`) of the table opened by a double
// click, and the table commands.
class SourceTab : public QWidget
{
    Q_OBJECT

  public:
    SourceTab(WorkspaceContext &context, QWidget *parent = nullptr);

    TableListWidget *tables() const { return m_tables; }
    QCheckBox *countRecords() const { return m_countRecords; }
    QPlainTextEdit *statement() const { return m_statement; }
    QPushButton *newTableButton() const { return m_newTable; }
    QTableView *rows() const { return m_rows; }
    QPushButton *atualizar() const { return m_atualizar; }           // BitBtn7
    QPushButton *limpar() const { return m_limpar; }                 // BotaoApagar
    QCheckBox *lerImagens() const { return m_lerImagens; }           // w_Imagem
    QLineEdit *imageColumn() const { return m_imageColumn; }         // w_Campoimagem
    QPushButton *lerImagem() const { return m_lerImagem; }           // BtLerImagem
    QPushButton *apagarImagem() const { return m_apagarImagem; }     // BtApagarImagem
    QPushButton *ajustarImagem() const { return m_ajustarImagem; }
    QLabel *foto() const { return m_foto; }                          // Foto

    // Opens a table of the list in the design dataset (double click).
    void openTable(const QString &table);
    // Shows the design dataset's rows (after it was reopened).
    void showRows();

  private:

    WorkspaceContext &m_context;
    TableListWidget *m_tables;
    QCheckBox *m_countRecords;
    QPlainTextEdit *m_statement;
    QTableView *m_rows;
    QPushButton *m_newTable;
    QPushButton *m_atualizar;
    QPushButton *m_limpar;
    QCheckBox *m_lerImagens;
    QLineEdit *m_imageColumn;
    QPushButton *m_lerImagem;
    QPushButton *m_apagarImagem;
    QPushButton *m_ajustarImagem;
    QLabel *m_foto;
};
