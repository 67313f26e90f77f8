#include "shell/cli/DemoDatabase.h"

#include "shell/cli/CliError.h"
#include "shell/cli/ProgramData.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/SqlScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DemoDatabase {

namespace {

QString script(const QString &relative)
{
    const QString path = ProgramData::find(relative);
    if (path.isEmpty())
        throw CliError(
            QStringLiteral("O script %1 não foi encontrado junto do programa nem na árvore de fontes.")
                .arg(relative));
    return path;
}

void adjustSiteTables(FirebirdConnection &connection, const QStringList &sitePasswordHashes, int system)
{
    FirebirdTransaction transaction(connection);
    for (int user = 1; user <= userCount && !sitePasswordHashes.isEmpty(); ++user) {
        FirebirdStatement users(transaction, QStringLiteral("UPDATE USUARIOS SET SENHA = :SENHA, IDSISTEMA = "
                                                            ":SISTEMA WHERE ID = :ID"));
        users.setParameter(QStringLiteral("SENHA"), sitePasswordHashes.at((user - 1) % sitePasswordHashes.size()));
        users.setParameter(QStringLiteral("SISTEMA"), system);
        users.setParameter(QStringLiteral("ID"), user);
        users.execute();
    }
    FirebirdStatement menu(transaction, QStringLiteral("UPDATE MENU SET SISTEMA = :SISTEMA"));
    menu.setParameter(QStringLiteral("SISTEMA"), system);
    menu.execute();
    transaction.commit();
}

} // namespace

ConnectionParameters parameters(const QString &path)
{
    return ConnectionParameters(path, 3, QStringLiteral("SYSDBA"), QString());
}

void create(const QString &path, const QStringList &sitePasswordHashes, int system)
{
    const QString siteTables = script(QStringLiteral("kit/sql/site_tables.sql"));
    const QString demo = script(QStringLiteral("share/demo/demo.sql"));

    FirebirdConnection connection(parameters(path));
    try {
        connection.create();
        // The site's users and their password hashes live here.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        SqlScript runner(connection);
        runner.executeFile(siteTables);
        runner.executeFile(demo);
        adjustSiteTables(connection, sitePasswordHashes, system);
        connection.close();
    } catch (...) {
        connection.close();
        QFile::remove(path);
        throw;
    }
}

} // namespace DemoDatabase
