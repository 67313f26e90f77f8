#pragma once

#include "platform/ConnectionParameters.h"
#include "platform/FirebirdConnection.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A fresh, empty embedded Firebird database in a temporary folder, removed
// with the object. For tests that need a real database file:
//
//     TemporaryDatabase db;                        // dialect 3, SYSDBA
//     FirebirdConnection &c = db.connection();     // already open
//     c.executeImmediate("CREATE TABLE T (ID INTEGER)");
//
//     TemporaryDatabase old(1);                    // a dialect-1 database
//     QString file = db.path();                    // for a second connection,
//     ConnectionParameters p = db.parameters();    // PHP, isql-fb, ...
//
// The embedded engine ignores the password, but the user name is recorded
// as the owner. Throws FirebirdError when the database cannot be created.
class TemporaryDatabase
{
  public:
    explicit TemporaryDatabase(int dialect = 3, const QString &fileName = QStringLiteral("test.fdb"));
    ~TemporaryDatabase();

    // The database file's absolute path.
    QString path() const;
    // The folder the file lives in (scratch space for the test as well).
    QString folder() const;
    // Parameters that open this database (dialect given, SYSDBA/masterkey).
    ConnectionParameters parameters() const;
    // The connection the database was created with, open.
    FirebirdConnection &connection() { return *m_connection; }

  private:
    QTemporaryDir m_dir;
    int m_dialect;
    QString m_path;
    std::unique_ptr<FirebirdConnection> m_connection;
};
