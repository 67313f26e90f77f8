#pragma once

#include <QString>
#include <QStringList>

// What a Firebird connection is opened with: the database name (connection
// text), the SQL dialect and the parameter lines that carry user and password.
//
// Connection text:
//   /path/to/file.fdb, file.fdb, ../x.fdb   embedded engine; a relative path is
//                                           taken from the current folder
//   host:/path/to/file.fdb                  server on host, default port 3050
//   host/port:/path/to/file.fdb             server on host at port
//   host:alias                              an alias the server knows
// A text that starts with "/" or "." is always a local path, even when it
// holds a colon further on.
//
// Parameter lines: the designer replaces them with exactly two lines,
// "user_name=" + user and "password=" + password (setCredentials); other
// lines of the "name=value" form are kept for the caller but only user_name
// and password are passed on. The character set is always UTF8.
class ConnectionParameters
{
  public:
    ConnectionParameters() = default;
    ConnectionParameters(const QString &databaseName, int dialect, const QString &user,
                         const QString &password);

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name) { m_databaseName = name; }

    int dialect() const { return m_dialect; }
    // Throws FirebirdError unless 1 <= dialect <= 3.
    void setDialect(int dialect);
    // The dialect typed into an edit: a non-numeric text throws FirebirdError
    // ("'x' não é um valor inteiro válido"), an integer outside 1..3 as well.
    void setDialectText(const QString &text);

    // Clears the parameter lines and sets "user_name=" + user and
    // "password=" + password, in that order.
    void setCredentials(const QString &user, const QString &password);
    QStringList parameterLines() const { return m_lines; }
    void setParameterLines(const QStringList &lines) { m_lines = lines; }
    // The value of the first "user_name=" / "password=" line, empty when none.
    QString userName() const;
    QString password() const;

    // Seconds a server connection may take to be established (default 15),
    // so an unreachable host ends in an error instead of a long hang.
    int connectTimeout() const { return m_connectTimeout; }
    void setConnectTimeout(int seconds) { m_connectTimeout = seconds; }

    // True when the connection text names a server (host: or host/port:).
    bool isRemote() const;
    // The text handed to the client library: a local path made absolute,
    // a remote text unchanged.
    QString attachmentName() const;

  private:
    QString lineValue(const QString &key) const;

    QString m_databaseName;
    int m_dialect = 3;
    int m_connectTimeout = 15;
    QStringList m_lines;
};
