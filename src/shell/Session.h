#pragma once

#include <QString>

// The run-wide values every audit stamp and the generators read: set once at
// start-up (address, version), after the login (user), or by the workspace
// (the debug switch, the build-all flag).
struct Session
{
    // The workstation's IPv4 address and the version text, taken now.
    static Session begin();

    QString codusuario;         // the logged-in USUARIOS.ID as text; empty before the login
    QString workstationAddress; // IP1, IP2, IP3
    QString versionText;        // VERSAO1, VERSAO2, VERSAO3 and the generated files' signature
    bool xDebug = false;        // "Debug SQL": generated endpoints and reports print their SQL
    bool buildingAll = false;   // set while "Construir Todo Projeto" runs
};
