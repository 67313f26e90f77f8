#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraEtiquetaASP`: R/etiqueta/N.asp, the ASP twin of the wristband label
// of the record given by "atitude".
class EtiquetaASP
{
  public:
    static QString text(const PageSnapshot &page, QString *refusal);
};

void GeraEtiquetaASP(GenerationContext &context);
