/*
 * Turns what the workspace bar or a project row holds into connection parameters for the source
 * and destination databases. ProjectDatabase::of reads the project row's columns once, and
 * destinationForProject and sourceBarForProject then pick the normal or external database from
 * that copy. fromBar builds parameters from scratch, while forScript and destinationForProject
 * start from the current parameters and change only some parts, so whatever they leave alone
 * (dialect, and in external mode the credentials) carries over from the connection already in use.
 */
#include "repository/Connections.h"

#include "repository/RowSet.h"

namespace Connections {

namespace {

// An empty user, such as a project whose USUARIO is blank, becomes the built-in user; any other
// text passes through unchanged.
QString userOrBuiltIn(const QString &user)
{
    return user.isEmpty() ? QString::fromLatin1(builtInUser) : user;
}

// No database name and no password; the source and destination differ only in the dialect passed
// in (2 and 3).
ConnectionParameters builtIn(int dialect)
{
    return ConnectionParameters(QString(), dialect, QString::fromLatin1(builtInUser), QString());
}

} // namespace

ProjectDatabase ProjectDatabase::of(const RowSet &projeto)
{
    ProjectDatabase project;
    // With the row set closed or no row selected, every field stays empty and dialeto stays null,
    // so sourceBarForProject falls back to dialect 3.
    if (!projeto.isOpen() || projeto.currentRow() < 0)
        return project;
    project.banco = projeto.value(QStringLiteral("BANCO")).toString();
    project.bancoExt = projeto.value(QStringLiteral("BANCOEXT")).toString();
    project.usuario = projeto.value(QStringLiteral("USUARIO")).toString();
    project.senha = projeto.value(QStringLiteral("SENHA")).toString();
    project.dialeto = projeto.value(QStringLiteral("DIALETO"));
    return project;
}

ConnectionParameters builtInSource()
{
    return builtIn(2);
}

ConnectionParameters builtInDestination()
{
    return builtIn(3);
}

ConnectionParameters fromBar(const DatabaseBar &bar, bool external, const QString &bancoExt)
{
    ConnectionParameters parameters;
    parameters.setDialectText(bar.dialect);
    parameters.setDatabaseName(external ? bancoExt : bar.database);
    parameters.setCredentials(bar.user, bar.password);
    return parameters;
}

ConnectionParameters forScript(ConnectionParameters current, const QString &destinationBox, bool external,
                               const QString &bancoExt)
{
    current.setDatabaseName(external ? bancoExt : destinationBox);
    return current;
}

ConnectionParameters destinationForProject(ConnectionParameters current, const ProjectDatabase &project,
                                           bool external)
{
    // Only the database name changes in external mode; the project's user and password apply only
    // to its normal database.
    if (external) {
        current.setDatabaseName(project.bancoExt);
        return current;
    }
    current.setDatabaseName(project.banco);
    current.setCredentials(userOrBuiltIn(project.usuario), project.senha);
    return current;
}

DatabaseBar sourceBarForProject(const ProjectDatabase &project, bool external)
{
    DatabaseBar bar;
    bar.database = external ? project.bancoExt : project.banco;
    // A DIALETO of 1 yields "1"; only a null value gets the default.
    bar.dialect = project.dialeto.isNull() ? QStringLiteral("3") : project.dialeto.toString();
    bar.user = userOrBuiltIn(project.usuario);
    bar.password = project.senha;
    return bar;
}

} // namespace Connections
