#pragma once

#include "generation/ReportFilters.h"

#include <QString>

struct GenerationContext;
class PageSnapshot;

// Writes the printable pages without a byte-order mark (bytes before "<?php"
// would be sent ahead of the session and security headers), into the page
// folder or the site's "etiqueta" folder, creating the folder when missing.
// PHP pages are UTF-8 whatever the project's character set; the ASP twins
// are in the project's character set (UTF-8, else the ANSI code page), the
// one the IIS application reads its pages in.
class ReportFiles
{
  public:
    static const QString failureMessage;

    // P/fileName; the main page's text also goes to the "Saida" view.
    static bool writePage(GenerationContext &context, const PageSnapshot &page, const QString &fileName,
                          const QString &text, bool main, ReportLanguage language = ReportLanguage::Php);
    // R/etiqueta/fileName.
    static bool writeLabel(GenerationContext &context, const QString &fileName, const QString &text,
                           ReportLanguage language = ReportLanguage::Php);
    // Shows a refusal instead of writing.
    static void refuse(GenerationContext &context, const QString &message);
};
