#pragma once

#include <QString>

class PageSnapshot;

// The AI answer endpoint <file>_ia.asp of the ASP record form: for a
// signed-in user, asks the project's model with a fixed instruction and the
// posted questions through a server-side XML HTTP object and answers
// {success, texto} or {success: false, error}.
class IaASP
{
  public:
    static QString text(const PageSnapshot &page);
};
