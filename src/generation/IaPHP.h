#pragma once

#include <QString>

class PageSnapshot;

// The AI answer endpoint <file>_ia.php of a record form with question
// fields: it takes the posted questions of a signed-in user, asks the
// project's model (Ollama's /api/generate, by default on port 11434 of the
// local machine) and answers {success, texto} or {success: false, error}.
class IaPHP
{
  public:
    static const QString defaultEndpoint;

    static QString text(const PageSnapshot &page);
    // The model address written into the endpoint: PROJETO.ENDPOINTIA when
    // it is an http(s) address, else the local default.
    static QString endpoint(const QString &endpointIa);
};
