#pragma once

#include <QProcessEnvironment>
#include <QString>

// The private root folder the embedded Firebird engine runs from.
//
// The client library reads its configuration from the folder named by the
// environment variable FIREBIRD. Ours holds a firebird.conf that says
// `ServerMode = SuperClassic` and `Providers = Remote, Engine12`, so
// - several processes may open the same database file at the same time (the
//   distribution's default mode lets the first process lock the file), and
// - a plain path never ends up at a local server by accident.
// Every other entry (plugins.conf, databases.conf, fbtrace.conf, the message
// file, plugins, UDF, lib) is a link to the system's Firebird 3 files in
// /usr/lib/x86_64-linux-gnu/firebird/3.0 and /etc/firebird/3.0, except the
// character-set module intl/libfbintl.so, which is a copy (the engine accepts
// no character set but the built-in ones when that module is a link).
//
// Processes that share an embedded database file must also share the lock
// tables the engine keeps in FIREBIRD_LOCK; ours live in the folder's "lock"
// subfolder, temporary sort files in "tmp" (FIREBIRD_TMP).
//
// SHARING WITH ANOTHER PROCESS (the PHP built-in server of the site preview,
// isql-fb, a test's child process): start it with the three variables of
// environment(), i.e.
//     FIREBIRD=<folder>  FIREBIRD_LOCK=<folder>/lock  FIREBIRD_TMP=<folder>/tmp
// (processEnvironment() gives the current environment with them set, ready
// for QProcess::setProcessEnvironment). A process started without them uses
// the distribution's configuration and its own lock tables: it then either
// fails to open a file we hold ("lock time-out" / "database is in use"), or,
// worse, if both were SuperClassic with different lock folders, could damage
// the file. Never point two processes at one file with different roots.
//
// Location: $PALOMIR_FIREBIRD_ROOT when set (tests use it), otherwise
// $XDG_CACHE_HOME/palomir/firebird-root, or ~/.cache/palomir/firebird-root.
// The folder is created with owner-only permissions; ensure() is idempotent,
// safe when two processes run it at once, and repairs a folder that is
// incomplete or links to the wrong place.
class FirebirdEmbeddedRoot
{
  public:
    // The folder the process uses, by the rule above.
    static QString defaultLocation();

    explicit FirebirdEmbeddedRoot(const QString &folder = defaultLocation());

    QString folder() const { return m_folder; }
    QString lockFolder() const;
    QString tempFolder() const;

    // Creates or repairs the folder. Throws FirebirdError when it cannot.
    void ensure() const;

    // Links the system's Firebird files (everything but firebird.conf) into
    // folder; for any private Firebird root, e.g. a test server's.
    static void linkSystemFiles(const QString &folder);

    // FIREBIRD, FIREBIRD_LOCK and FIREBIRD_TMP for this folder.
    QProcessEnvironment environment() const;
    // The current process environment with the three variables replaced.
    QProcessEnvironment processEnvironment() const;
    // Sets the three variables in this process (qputenv). Must happen before
    // the client library is first used; FirebirdEngine does it.
    void applyToProcess() const;

  private:
    QString m_folder;
};
