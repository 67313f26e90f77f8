#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraEtiquetaPHP`: R/etiqueta/N.php, the wristband label of the record
// given by "atitude": logo, bar code of the record number and the fields of
// lines 1 to 3, one band per printed page.
class EtiquetaPHP
{
  public:
    static QString text(const PageSnapshot &page, const QString &versionText, QString *refusal);
};

void GeraEtiquetaPHP(GenerationContext &context);
