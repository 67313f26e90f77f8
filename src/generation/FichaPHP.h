#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraFichaPHP`: P/N.php of a "Ficha (Banco de Dados)" page: the record
// given by "atitude" as a printable sheet with its detail list; without a
// record, the blank sheet.
class FichaPHP
{
  public:
    static QString text(const PageSnapshot &page, const QString &versionText, QString *refusal);
};

void GeraFichaPHP(GenerationContext &context);
