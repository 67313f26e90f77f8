/*
 * Builds the ASP filter page and writes it as filtro_ plus the page's file name plus .asp.
 * FiltroASP::text takes the shown filters once from ReportFilterPage. That one list then decides
 * the library includes, style sheets, scripts and rows, so a filter's widget and the files it
 * needs always come together. The page is a fixed sequence: prologue, head, top menu, the frame
 * with or without the side menu, the form, one row group per filter, the footer include, the page
 * script and the signature. GeraFiltroASP only passes that text to ReportFiles::writePage.
 */
#include "generation/FiltroASP.h"

#include "generation/AspPageText.h"
#include "generation/GenerationContext.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageFrame.h"
#include "generation/ReportFilterPage.h"
#include "generation/ReportFiles.h"
#include "generation/ReportPageText.h"
#include "generation/TextLines.h"

QString FiltroASP::text(const PageSnapshot &page)
{
    // A filter left out of this list loses its row and its library include together, because every
    // later piece reads the same list.
    const QList<ReportFilter> filters = ReportFilterPage::shown(page);
    // Only the exact value "S" in MENULATERAL adds the side menu include; any other value opens
    // the frame with an empty string.
    const bool sideMenu = page.project.is(QStringLiteral("MENULATERAL"), QStringLiteral("S"));
    // The trimmed INDICE is spliced into both menu file names, so INDICE 3 gives /menu3.asp and
    // /menu_lateral3.asp.
    const QString system = page.system.trimmed(QStringLiteral("INDICE"));
    TextLines lines;
    // The prologue's script block is closed with %> before the head. The hidden atitude field
    // further down is emitted only when KitChaveAtitude() is above zero at request time.
    lines << ReportPageText::prologueASP(page, QStringLiteral("/"), ReportFilterPage::libraryFiles(filters, QStringLiteral("asp")))
          << QStringLiteral("%>")
          << ReportPageText::head(page, QStringLiteral("Filtro ") + page.page.trimmed(QStringLiteral("TITULO")),
                                  ReportFilterPage::styleSheets(page, filters), ReportFilterPage::scripts(filters),
                                  page.charset())
          << QStringLiteral("</head>") << QStringLiteral("<body>")
          << AspPageText::include(QStringLiteral("/menu") + system + QStringLiteral(".asp"))
          << PhpPageFrame::openWith(sideMenu ? AspPageText::include(QStringLiteral("/menu_lateral") + system + QStringLiteral(".asp"))
                                             : QString())
          << ReportFilterPage::formOpening(page, QStringLiteral("asp"))
          << QStringLiteral("<% If KitChaveAtitude() > 0 Then %><input type=\"hidden\" name=\"atitude\" "
                            "value=\"<%= KitChaveAtitude() %>\"><% End If %>")
          << ReportFilterPage::rows(filters, [](const ReportFilter &filter) {
                 // Filters of kind D all share the one date-range include instead of a widget
                 // call. Every other kind echoes its ASP widget call inside <%= %>.
                 return filter.kind == u'D' ? AspPageText::include(QStringLiteral("/lib/intervalodata.asp"))
                                            : QStringLiteral("<%= %1 %>").arg(ReportFilterPage::widgetCall(filter, ReportLanguage::Asp));
             })
          << ReportFilterPage::formClosing() << AspPageText::include(QStringLiteral("/rodape.asp"))
          << ReportFilterPage::pageScript() << QStringLiteral("</body>") << QStringLiteral("</html>")
          << AspPageText::signature();
    return lines.text();
}

void GeraFiltroASP(GenerationContext &context, const PageSnapshot &page)
{
    // The name differs from the PHP filter page only by its extension, and the page is marked as
    // ReportLanguage::Asp.
    ReportFiles::writePage(context, page, QStringLiteral("filtro_") + page.fileName() + QStringLiteral(".asp"),
                           FiltroASP::text(page), false, ReportLanguage::Asp);
}
