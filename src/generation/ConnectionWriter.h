#pragma once

#include <QString>

struct GenerationContext;
struct ProjectSnapshot;

// `GeraConexaoASP` and `GeraConexaoPHP`: the connection include at the site
// root (conexao.asp, conexao.php), the one file that holds the application
// database's password.
class ConnectionWriter
{
  public:
    explicit ConnectionWriter(GenerationContext &context);

    // False when the file could not be written (already reported).
    bool GeraConexaoASP();
    bool GeraConexaoPHP();

    static QString aspText(const ProjectSnapshot &project);
    static QString phpText(const ProjectSnapshot &project, const QString &versionText);

  private:
    GenerationContext &m_context;
};
