#pragma once

#include "generation/RepositoryRow.h"

#include <QList>
#include <QString>

struct GenerationContext;

// `GeraPaginaAspx`: the self-contained ASP.NET page (Visual Basic, ODBC) of
// a page of an "ASP .NET" project, R/N.aspx (classic family: path as stored,
// ANSI code page). It lists the page's main table with a filter, column
// sorting and paging (20 rows, page links in ranges of 10), and shows one
// record as a card to view, add, edit and delete.
//
// Every value that comes from the request reaches SQL as an ODBC parameter;
// the sort and filter columns are taken only from the page's own column list
// and the direction only as asc/desc; a change is accepted only by POST with
// the session's token. Table and column names must be plain identifiers
// (they also become names of the page's Visual Basic code), otherwise the
// page is refused and nothing is written.
class PaginaAspx
{
  public:
    explicit PaginaAspx(GenerationContext &context);

    void GeraPaginaAspx();

    struct Page
    {
        QString nomeArquivo; // N
        QString titulo;
        QString tabela;
        QString chave;   // key column K
        QString fundo;   // background figure, may be empty
        QString conexao; // ODBC connection string
        QList<RepositoryRow> fields; // MARCADO1 "S", in field order
    };
    static QString pageText(const Page &page);

  private:
    GenerationContext &m_context;
};
