#pragma once

#include "tools/ModelTables.h"

#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TDados;
class UserInteraction;

// "Modelos para Downloads" (menu "Baixar Unidade", and a button of the data
// console): the tables of the model database; a double click shows one's
// statement and columns, and "Copia a Estrutura da Tabela Selecionada"
// creates it in the source database with its generator and insert trigger.
class TContainer : public QWidget
{
    Q_OBJECT

  public:
    TContainer(TDados &dados, UserInteraction &interaction, QWidget *parent = nullptr);
    ~TContainer() override;

    // "Conectar ao Banco de Dados"; false when the model database is not
    // configured or cannot be reached (said).
    bool conectar();
    // A double click on a table name.
    bool abrir(const QString &table);
    // "Copia a Estrutura da Tabela Selecionada": the table opened last.
    bool copiar();

    QTableWidget *models() const { return m_models; }
    QTableWidget *columns() const { return m_columns; }
    QPlainTextEdit *statement() const { return m_statement; }

  private:
    TDados &m_dados;
    UserInteraction &m_interaction;
    std::unique_ptr<ModelTables> m_tables;
    QString m_openedTable;
    QList<ColumnInfo> m_openedColumns;
    QTableWidget *m_models;
    QTableWidget *m_columns;
    QPlainTextEdit *m_statement;
    QPushButton *m_copy;
};
