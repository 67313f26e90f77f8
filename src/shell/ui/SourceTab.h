#pragma once

#include <QWidget>

class QCheckBox;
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

    // Opens a table of the list in the design dataset (double click).
    void openTable(const QString &table);

  private:
    void showRows();

    WorkspaceContext &m_context;
    TableListWidget *m_tables;
    QCheckBox *m_countRecords;
    QPlainTextEdit *m_statement;
    QTableView *m_rows;
    QPushButton *m_newTable;
};
