#pragma once

#include <QList>
#include <QString>

class FirebirdConnection;

// One numbered change of the repository schema: the script that takes a
// repository from version - 1 to version. The whole step runs in one
// transaction together with the row that records it, so a step is applied
// completely or not at all; its script therefore holds no COMMIT. Firebird
// does not let a statement use a table or column created earlier in the same
// transaction, so a change that adds a column and fills it is two steps.
struct RepositorySchemaStep
{
    int version = 0;
    QString scriptPath; // a Qt resource (":/...") or a file
};

// The schema of the repository database, kept as numbered SQL scripts in
// src/repository/schema/ and compiled into the program.
//
// A repository records the steps it received in PALOMIR_ESQUEMA (one row per
// version). upgrade() brings any repository this program made up to the
// latest version without touching its rows: it applies, in order, every step
// above the recorded version. Version 1 is repository.sql, the full schema;
// a later change is a new script repository_vN.sql added to shippedSteps().
//
// Databases the program must not touch are refused with FirebirdError (texts
// in Portuguese, for the user): one that already holds tables but no
// PALOMIR_ESQUEMA (a repository made elsewhere), and one whose schema is
// newer than this program knows.
class RepositorySchema
{
  public:
    // Page size of a new repository file.
    static constexpr int pageSize = 16384;

    // The steps this program ships, version 1 first.
    static QList<RepositorySchemaStep> shippedSteps();

    // Steps must be numbered 1, 2, 3... in order; throws std::invalid_argument otherwise.
    explicit RepositorySchema(QList<RepositorySchemaStep> steps = shippedSteps());

    int latestVersion() const;

    // The version recorded in the database: 0 for an empty database (no
    // tables at all). Throws FirebirdError for the databases described above.
    int currentVersion(FirebirdConnection &connection) const;

    // Creates the database the connection's parameters name (dialect 3,
    // UTF8, pageSize) and applies every step. The connection is left open.
    void create(FirebirdConnection &connection) const;

    // Applies the steps above the current version to the open connection's
    // database. Returns how many were applied (0 when it was up to date).
    // A failing step raises FirebirdError ("Linha N: " + the server's text,
    // N counted in that step's script) and leaves the database at the
    // version before it.
    int upgrade(FirebirdConnection &connection) const;

  private:
    void applyStep(FirebirdConnection &connection, const RepositorySchemaStep &step) const;

    QList<RepositorySchemaStep> m_steps;
};
