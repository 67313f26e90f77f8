#pragma once

#include "platform/ConnectionParameters.h"

class TDados;

// The assistant's own connection `FDConnection` to the open project's
// application database: the database PROJETO.BANCO of the current project
// with the credentials BancoFirebird has for it. Its own attachment lets a
// question run on a worker thread while the console's connection serves the
// window.
namespace AssistantConnection {

// Call after the project was opened (TDados::projectOpened).
ConnectionParameters forProject(TDados &dados);

} // namespace AssistantConnection
