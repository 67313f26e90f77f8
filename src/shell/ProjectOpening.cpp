/*
 * Opens the project list and a chosen project through TDados. openList reopens Projeto for the
 * signed-in user and moves to the remembered project. open records the current project for the
 * user, makes sure Configuracao is open and hands off to SourceSchemaReader. open uses whatever
 * Projeto row is current.
 */
#include "shell/ProjectOpening.h"

#include "repository/TDados.h"
#include "shell/UserMemory.h"

void ProjectOpening::openList()
{
    RowSet &projeto = m_dados.Projeto();
    const QString user = m_dados.session().codusuario;
    // The list is reopened only when closed or opened for another user's ID, so repeated calls
    // keep the current position.
    if (!projeto.isOpen() || projeto.parameter(QStringLiteral("ID")).toString() != user) {
        projeto.close();
        projeto.setParameter(QStringLiteral("ID"), user.toLongLong());
        projeto.open();
    }
    const QVariant last = UserMemory(m_dados).lastProject();
    // Null or 0 means nothing is remembered, and the list stays on the row that opening left
    // current.
    if (!last.isNull() && last.toLongLong() != 0)
        projeto.locate(QStringLiteral("PROJETO"), last);
}

SourceSchemaReader::ProjectSource ProjectOpening::open(bool contarRegistros)
{
    RowSet &projeto = m_dados.Projeto();
    const QVariant key = projeto.value(QStringLiteral("PROJETO"));
    UserMemory(m_dados).rememberProject(key);
    // If remembering moved Projeto away from the row, the row is found again by key before the
    // project is opened.
    if (projeto.value(QStringLiteral("PROJETO")) != key)
        projeto.locate(QStringLiteral("PROJETO"), key);
    RowSet &configuracao = m_dados.rowSet(QStringLiteral("Configuracao"));
    if (!configuracao.isOpen())
        configuracao.open();
    return SourceSchemaReader(m_dados).openProject(contarRegistros);
}
