#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraFiltroASP`: P/filtro_N.asp, the ASP twin of the filter page: the ASP
// kit's widgets (lib/*.asp, functions of funcoes.asp) in rows by LINHA,
// posted to N.asp.
class FiltroASP
{
  public:
    static QString text(const PageSnapshot &page);
};

void GeraFiltroASP(GenerationContext &context, const PageSnapshot &page);
