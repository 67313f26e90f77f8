#pragma once

#include "platform/ColumnInfo.h"

#include <QList>
#include <QString>

#include <memory>

class RowSet;
class TDados;

// The destination dataset `TabelaF`: the rows of the destination table
// chosen in the "Destino" list (`Arquivof`), read through `BancoFirebird`
// in `IBTransaction1`, keyed on the table's first column with refresh and
// delete statements by that key.
class TabelaF
{
  public:
    explicit TabelaF(TDados &dados);
    ~TabelaF();
    TabelaF(const TabelaF &) = delete;
    TabelaF &operator=(const TabelaF &) = delete;

    // "Abrir": (re)opens the dataset on the table; database errors are raised.
    void abrir(const QString &table);
    void close();

    QString table() const { return m_table; }  // Arquivof / w_Destino
    QString key() const { return m_key; }      // w_chaveprimaria / w_Chave
    RowSet *rows() const { return m_rows.get(); }
    QList<ColumnInfo> columns() const;

  private:
    TDados &m_dados;
    QString m_table;
    QString m_key;
    std::unique_ptr<RowSet> m_rows;
};
