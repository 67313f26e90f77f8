#pragma once

#include "platform/ColumnInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class FirebirdTransaction;
class RowSet;
class TDados;

// The design dataset: the one open view of the application table (or table
// block query) being designed, whose result columns the field builder turns
// into field rows. The workspace shows its statement in MemoConsultaOrigem
// (selectLines()) and its rows in the source grid (rows()).
//
// It reads through BancoOrigem, in external mode too: the source connection
// then reaches the application database at the project's external address
// (PROJETO.BANCOEXT). The repository's connection never stands in for it,
// which would design the repository's own tables.
class TabelaFireBird
{
  public:
    // Matches no statement: what a closed dataset counts as.
    static constexpr const char *closedStatement = "Kriptonita";

    explicit TabelaFireBird(TDados &dados);
    ~TabelaFireBird();
    TabelaFireBird(const TabelaFireBird &) = delete;
    TabelaFireBird &operator=(const TabelaFireBird &) = delete;

    // (Re)opens the dataset on the query, or with an empty query on
    // "SELECT" / "*" / "FROM <tabela> <tabela in lower case>". The open
    // dataset is kept, rows and cursor, when it already runs that statement,
    // unless NaoTemNovoCampo is 1 (a tool changed a table's structure); the
    // flag is cleared by the reopen. A statement the database rejects is not
    // reported: the dataset stays closed and has no columns.
    //
    // In external mode, on pages of kind "Relatório" and "Ficha (Banco de
    // Dados)", the dataset is also given a refresh statement by its first
    // column, "SELECT * FROM <table> WHERE <key> = :<key>", and reopened.
    void AbrirArquivoFirebird(const QString &tabela, const QString &consulta);

    bool isOpen() const;
    void close();
    // Why the last (re)open left the dataset closed: the database's message,
    // or the refusal of a name that cannot go into a statement. Empty when
    // it opened (or was kept open).
    QString openError() const { return m_openError; }
    // The dataset's rows; null until it was first opened. Each reopen makes
    // a new row set (a statement prepared before a table changed would keep
    // the table's old columns), so callers ask again after
    // AbrirArquivoFirebird.
    RowSet *rows() const { return m_rows.get(); }
    // Result columns in select order; empty when closed.
    QList<ColumnInfo> columns() const;

    // The statement, one line per entry (MemoConsultaOrigem).
    QStringList selectLines() const { return m_lines; }
    // The statement as one text, each line ended by CR LF: what STRINGSQL
    // of a table block stores.
    QString selectText() const;

    // 1: the next AbrirArquivoFirebird reopens whatever it is asked. Set by
    // the tools that change a table's structure, and at start.
    int NaoTemNovoCampo = 1;
    // The table last chosen in a table list.
    QString Arquivo;

    // Filled by the external-mode step: the key column (w_chaveprimaria) and
    // the table the page reads (w_Origem, w_NovaTabela).
    QString chavePrimaria() const { return m_chavePrimaria; }
    QString origem() const { return m_origem; }
    // The refresh statement that step gave the dataset; empty otherwise.
    QString refreshStatement() const { return m_refreshStatement; }

  private:
    void reopen();
    void setRefreshByFirstColumn(const QString &tabela);
    QString pageKind() const;

    TDados &m_dados;
    std::unique_ptr<RowSet> m_rows;
    QStringList m_lines;
    QString m_chavePrimaria;
    QString m_origem;
    QString m_refreshStatement;
    QString m_openError;
};
