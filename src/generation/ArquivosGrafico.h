#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraArquivosGrafico`: the classic ASP bar-chart page of a "Grafico" page
// outside the PHP and ASP flavours (R/<file>.asp), drawn as an HTML table of
// bar images ("figuras/grafico.jpg") from the first block's query, read
// through the Firebird ODBC driver.
class ArquivosGrafico
{
  public:
    static const QString failureMessage;
    static QString text(const PageSnapshot &page);
};

void GeraArquivosGrafico(GenerationContext &context);
