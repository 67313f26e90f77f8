#pragma once

#include "platform/ConnectionParameters.h"

#include <QString>
#include <QVariant>

class RowSet;

// How the data module sets up its connections to the application database:
// `BancoOrigem` (the source, read by the schema reader) and `BancoFirebird`
// (the destination of scripts and data transfers, and the home of the
// application's access menu). Plain functions from what the user typed or
// the project says to connection parameters; TDados applies them.
//
// In external mode (config.ini externo=SIM) the designer works outside the
// client's network and reaches the application database through the
// project's external connection text PROJETO.BANCOEXT instead.
namespace Connections {

// The boxes of the source or destination bar of the workspace.
struct DatabaseBar
{
    QString database;
    QString dialect;
    QString user;
    QString password;
};

// What a project row says about its application database.
struct ProjectDatabase
{
    QString banco;    // BANCO
    QString bancoExt; // BANCOEXT
    QString usuario;  // USUARIO
    QString senha;    // SENHA
    QVariant dialeto; // DIALETO

    // From the current row of `Projeto`; empty when it has none.
    static ProjectDatabase of(const RowSet &projeto);
};

constexpr const char *builtInUser = "SYSDBA";

// Before anything is opened: user SYSDBA, no password and no database, the
// source in SQL dialect 2, the destination in dialect 3.
ConnectionParameters builtInSource();
ConnectionParameters builtInDestination();

// "Open the source/destination database": the bar's dialect (FirebirdError
// for a text that is not 1, 2 or 3), database and credentials; in external
// mode the project's external database instead of the bar's.
ConnectionParameters fromBar(const DatabaseBar &bar, bool external, const QString &bancoExt);

// "Run a script on the destination": only the database name changes.
ConnectionParameters forScript(ConnectionParameters current, const QString &destinationBox, bool external,
                               const QString &bancoExt);

// The destination when a project is opened: its database with its user
// (SYSDBA when none) and password; in external mode its external database
// with the credentials the connection already had.
ConnectionParameters destinationForProject(ConnectionParameters current, const ProjectDatabase &project,
                                           bool external);

// The source bar filled from a project; a project without a dialect gets the
// bar's usual 3.
DatabaseBar sourceBarForProject(const ProjectDatabase &project, bool external);

} // namespace Connections
