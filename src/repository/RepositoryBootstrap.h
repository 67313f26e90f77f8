#pragma once

#include "repository/RepositorySchema.h"

#include "platform/ConnectionParameters.h"

#include <QString>

class FirebirdConnection;

// Makes the configured repository usable before the first statement runs on
// it: on the first start it creates the repository file, and on every start
// it brings an existing repository's schema up to date.
//
// First start (the connection text names a local file that is not there):
// the folder and the file are made (owner-only permissions, since the
// repository keeps database and FTP passwords), the schema is applied and
// user 1, the administrator, is added, active and with all six permissions
// (CRIARPAGINA, LINGUAGENS, MENUJAVASCRIPT, CONFIGURACAO, DOMINIO, USUARIOS).
// Its password is the one the person starting the program chose; when none
// was given, one is generated and handed back exactly once so that the
// caller shows it. SENHA keeps only its one-way form. When any of this fails
// the half-made file is removed, so the next start tries again.
//
// A repository on a server (host:path) is never created here; it is only
// upgraded.
class RepositoryBootstrap
{
  public:
    struct Outcome
    {
        bool created = false;
        // The administrator's password when it was generated; empty otherwise.
        QString generatedPassword;
        // Schema steps applied to an existing repository.
        int stepsApplied = 0;
    };

    // Values of the administrator row's insertion stamp.
    struct Stamp
    {
        QString workstationAddress; // IP1
        QString versionText;        // VERSAO1
    };

    explicit RepositoryBootstrap(const ConnectionParameters &repository,
                                 RepositorySchema schema = RepositorySchema());

    // True when the connection text is a local file that does not exist yet.
    bool repositoryMissing() const;

    // Creates the repository when it is missing, otherwise upgrades it.
    // administratorPassword empty: generate one. Throws FirebirdError (the
    // database's or the schema's message) and std::runtime_error (a folder
    // that cannot be made).
    Outcome prepare(const QString &administratorPassword, const Stamp &stamp);

  private:
    Outcome create(const QString &administratorPassword, const Stamp &stamp);
    void addAdministrator(FirebirdConnection &connection, const QString &password, bool generated,
                          const Stamp &stamp);
    QString localPath() const;

    ConnectionParameters m_parameters;
    RepositorySchema m_schema;
};
