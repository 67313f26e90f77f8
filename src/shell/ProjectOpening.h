#pragma once

#include "design/SourceSchemaReader.h"

class TDados;

// What the project list does when a project is opened ("&Abrir Projeto"):
// the list offers the signed-in user's projects, newest first, on the one
// last opened; opening one remembers it for the user, points the
// application-database connections at the project's database and opens the
// source side, whose tables it returns.
class ProjectOpening
{
  public:
    explicit ProjectOpening(TDados &dados) : m_dados(dados) {}

    // `Projeto` with the user's projects, on ULTIMOPROJETO when there.
    void openList();
    // The current `Projeto` row becomes the open project. The project's
    // database not being reachable is thrown (FirebirdError) after the
    // project has been remembered and the connections set up.
    SourceSchemaReader::ProjectSource open(bool contarRegistros);

  private:
    TDados &m_dados;
};
