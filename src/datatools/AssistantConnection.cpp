/*
 * Builds the assistant's connection parameters by taking BancoFirebird's settings and swapping in
 * the current project's database name.
 */
#include "datatools/AssistantConnection.h"

#include "platform/FirebirdConnection.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"

namespace AssistantConnection {

ConnectionParameters forProject(TDados &dados)
{
    ConnectionParameters parameters = dados.BancoFirebird().parameters();
    RowSet &projeto = dados.Projeto();
    // If the project row set is closed or BANCO is blank, BancoFirebird's own database name is
    // kept.
    const QString banco = projeto.isOpen() ? projeto.value(QStringLiteral("BANCO")).toString().trimmed() : QString();
    if (!banco.isEmpty())
        parameters.setDatabaseName(banco);
    return parameters;
}

} // namespace AssistantConnection
