/*
 * Creates the demo's Firebird database file and prepares its rows. create() resolves both SQL
 * scripts, makes the file, and runs the site-table script and then the demo script. It then writes
 * the site users' password hashes and the system number, and finally shifts every stored date so
 * the data looks current. Each step uses its own transaction on the one connection. Any exception
 * closes the connection, removes the file and is rethrown.
 */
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

// Resolves the path through ProgramData::find and throws CliError naming the relative path when
// nothing is found.
QString script(const QString &relative)
{
    const QString path = ProgramData::find(relative);
    if (path.isEmpty())
        throw CliError(
            QStringLiteral("O script %1 não foi encontrado junto do programa nem na árvore de fontes.")
                .arg(relative));
    return path;
}

// Users 1 to userCount take the hashes round-robin: with two hashes, users 1, 3 and 5 get the
// first and users 2 and 4 the second. An empty list updates no user, yet MENU still gets the
// system. Both updates commit together in one transaction.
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

// The day the demo script's rows are written as of: its last attendances
// come just before it, its appointments run on after it.
const char *const scriptDay = "2025-12-31";

// Wraps the identifier in double quotes and doubles any quote inside, so A"B becomes "A""B". Names
// then keep their exact case and characters in the ALTER and UPDATE texts.
QString quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Reads the first column of every row, trimmed because catalogue name columns come padded to a
// fixed width.
QStringList names(FirebirdTransaction &transaction, const QString &sql)
{
    FirebirdStatement query(transaction, sql);
    query.execute();
    QStringList result;
    while (query.next())
        result << query.value(0).toString().trimmed();
    return result;
}

// All triggers change state in one transaction, committed together.
void switchTriggers(FirebirdConnection &connection, const QStringList &triggers, const QString &state)
{
    FirebirdTransaction transaction(connection);
    for (const QString &trigger : triggers)
        FirebirdStatement(transaction, QStringLiteral("ALTER TRIGGER %1 %2").arg(quoted(trigger), state)).execute();
    transaction.commit();
}

// Every date of every table moves by the days between the script's day and
// today, so the demo looks alive whenever it is made: date filters that open
// on the last 30 days find records, appointments lie ahead. The triggers rest
// meanwhile (moving all rows together would trip their checks halfway).
void moveDatesToToday(FirebirdConnection &connection)
{
    FirebirdTransaction reading(connection);
    FirebirdStatement difference(
        reading, QStringLiteral("SELECT DATEDIFF(DAY FROM CAST('%1' AS DATE) TO CURRENT_DATE) FROM RDB$DATABASE")
                     .arg(QLatin1String(scriptDay)));
    difference.execute();
    // When the query returns no row, days stays 0, which skips the move.
    const int days = difference.next() ? difference.value(0).toInt() : 0;
    difference.close();
    // Only user triggers on tables that are active now. Triggers already inactive are left out, so
    // the reactivation below does not switch them on.
    const QStringList triggers = names(
        reading, QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                "AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 AND RDB$RELATION_NAME IS NOT NULL"));
    // Each stored column of a user table whose field type is one of the listed codes, as
    // TABLE.FIELD. Views and computed fields are left out.
    const QStringList columns = names(
        reading, QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) "
                                "FROM RDB$RELATION_FIELDS RF "
                                "JOIN RDB$RELATIONS R ON (R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME) "
                                "JOIN RDB$FIELDS F ON (F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE) "
                                "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                                "AND F.RDB$COMPUTED_BLR IS NULL AND F.RDB$FIELD_TYPE IN (12, 35)"));
    // The reading transaction ends before any trigger is altered.
    reading.commit();
    if (days == 0)
        return;
    // For example, if today is ten days after the script's day, days is 10 and every non-null
    // value in those columns moves ten days later.
    switchTriggers(connection, triggers, QStringLiteral("INACTIVE"));
    FirebirdTransaction moving(connection);
    for (const QString &column : columns) {
        // The text is split at its first dot: the table comes before it and the field after.
        const QString table = quoted(column.section(u'.', 0, 0));
        const QString name = quoted(column.section(u'.', 1));
        FirebirdStatement(moving, QStringLiteral("UPDATE %1 SET %2 = DATEADD(%3 DAY TO %2) WHERE %2 IS NOT NULL")
                                      .arg(table, name, QString::number(days)))
            .execute();
    }
    moving.commit();
    switchTriggers(connection, triggers, QStringLiteral("ACTIVE"));
}

} // namespace

ConnectionParameters parameters(const QString &path)
{
    return ConnectionParameters(path, 3, QStringLiteral("SYSDBA"), QString());
}

void create(const QString &path, const QStringList &sitePasswordHashes, int system)
{
    // Both scripts are found before the file is made, so a missing script throws without creating
    // anything.
    const QString siteTables = script(QStringLiteral("kit/sql/site_tables.sql"));
    const QString demo = script(QStringLiteral("share/demo/demo.sql"));

    FirebirdConnection connection(parameters(path));
    try {
        connection.create();
        // The site's users and their password hashes live here.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        SqlScript runner(connection);
        runner.executeFile(siteTables);
        // The scripts run in this order, the user and menu updates follow them, and the date move
        // comes last.
        runner.executeFile(demo);
        adjustSiteTables(connection, sitePasswordHashes, system);
        moveDatesToToday(connection);
        connection.close();
    } catch (...) {
        // The connection is closed before the removal, so the file is no longer held open.
        connection.close();
        QFile::remove(path);
        throw;
    }
}

} // namespace DemoDatabase
