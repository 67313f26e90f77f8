#pragma once

#include "platform/ConnectionParameters.h"

#include <QString>
#include <QStringList>

// The demo's application database, the clinic of share/demo: a new file for
// the embedded engine, made from the site library's tables
// (kit/sql/site_tables.sql) and the demo script (share/demo/demo.sql).
namespace DemoDatabase {

inline constexpr const char *fileName = "clinica.fdb";

// How the project and the generated site reach the file: the embedded engine
// (no server), user SYSDBA, no password, dialect 3.
ConnectionParameters parameters(const QString &path);

// The site's users of the demo (IDs 1 to userCount).
constexpr int userCount = 5;

// Creates the database at path, which must not exist yet. The site's users
// (IDs 1 to 5) get the hashes of sitePasswordHashes in turn (the first for
// user 1, ...; reused from the start when there are fewer), and the system whose
// menu they see (IDSISTEMA, and the access menu's SISTEMA) becomes system.
// The script's rows are dated as of 31/12/2025; every date moves by the days
// from then to today, so the demo always looks current.
// On any failure the half-made file is removed and the error thrown
// (FirebirdError with the database's text; CliError when a script is missing).
void create(const QString &path, const QStringList &sitePasswordHashes, int system);

} // namespace DemoDatabase
