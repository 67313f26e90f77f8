#pragma once

#include "design/TableListRow.h"
#include "repository/Connections.h"

#include <QList>

class TDados;

// The "Abrir" buttons of the source and destination bars and the opening of
// a project: (re)connects BancoOrigem or BancoFirebird through the data
// module (bar settings, or the project's database; BANCOEXT in external
// mode) and lists the database's tables for the grid of the "Origem" or
// "Destino" tab. The source list also fills the page's table drop-down.
//
// Errors (a dialect that is not 1-3, a wrong path, user or password, a
// server out of reach, a failing count) are raised as FirebirdError with the
// client's text.
class SourceSchemaReader
{
  public:
    struct ProjectSource
    {
        Connections::DatabaseBar bar; // the source bar's new boxes
        QList<TableListRow> tables;
    };

    explicit SourceSchemaReader(TDados &dados);

    // AbrirTabelaOrigemClick.
    QList<TableListRow> AbrirTabelaOrigem(const Connections::DatabaseBar &bar, bool contarRegistros);
    // AbrirTabelaDestinoClick.
    QList<TableListRow> AbrirTabelaDestino(const Connections::DatabaseBar &bar, bool contarRegistros);
    // After the current `Projeto` row became the open project: the
    // destination points at the project's database, the source bar is filled
    // from the project and the source opened and listed.
    ProjectSource openProject(bool contarRegistros);

  private:
    TDados &m_dados;
};
