#pragma once

#include "shell/AppConfig.h"
#include "shell/cli/CliCommandSyntax.h"

#include "platform/ConnectionParameters.h"

class CliArguments;
class UserInteraction;

// The repository a command works on: the connection text of --repo, else the
// one config.ini gives (read as the designer's windows read it), else the
// built-in repository file. User and password of the connection always come
// from config.ini (the built-in "SYSDBA" and no password without one).
//
// Unlike the windows, a missing config.ini is not reported: the command line
// is used from scripts, and `palomir-cli status` says which repository is in
// use. An unreadable one is, as in the windows.
class CliRepository
{
  public:
    static CliOption option();

    static CliRepository resolve(const CliArguments &arguments, UserInteraction &ui);

    const ConnectionParameters &parameters() const { return m_parameters; }
    const AppConfig &config() const { return m_config; }
    QString connectionText() const { return m_parameters.databaseName(); }
    // Where config.ini was read from; empty when none was found.
    QString configPath() const { return m_config.path(); }
    // True when config.ini named the repository (no --repo): the designer's
    // other settings from it (externo) then apply too.
    bool fromConfig() const { return m_fromConfig; }

    // True when the connection text names a local file that does not exist.
    bool missing() const;
    // Refuses, with a hint to `init`, when the repository file is missing;
    // otherwise brings its schema up to date as the designer does at start.
    void requireReady() const;

  private:
    ConnectionParameters m_parameters;
    AppConfig m_config;
    bool m_fromConfig = false;
};
