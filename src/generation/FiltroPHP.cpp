/*
 * Builds the PHP filter page, filtro_ plus the page's file name plus .php, from the same
 * ReportFilterPage pieces, in the same order, as the ASP filter page. Includes are resolved from
 * __DIR__ two folders up. text needs the generator's version text for the HTML signature.
 * GeraFiltroPHP reads that text from the session of context.dados and hands the finished page to
 * ReportFiles::writePage.
 */
#include "generation/FiltroPHP.h"

#include "generation/GenerationContext.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageFrame.h"
#include "generation/PhpPageText.h"
#include "generation/ReportFiles.h"
#include "generation/ReportFilterPage.h"
#include "generation/ReportPageText.h"
#include "generation/TextLines.h"
#include "repository/TDados.h"

QString FiltroPHP::text(const PageSnapshot &page, const QString &versionText)
{
    // Taken once, the shown filters decide the library files, style sheets, scripts and rows all
    // at once.
    const QList<ReportFilter> filters = ReportFilterPage::shown(page);
    const bool sideMenu = page.project.is(QStringLiteral("MENULATERAL"), QStringLiteral("S"));
    TextLines lines;
    // The ../../ prefix points two folders up, the same depth the __DIR__ includes for
    // intervalodata.php and rodape.php use.
    lines << ReportPageText::prologue(page, QStringLiteral("../../"), ReportFilterPage::libraryFiles(filters, QStringLiteral("php")))
          << QStringLiteral("?>")
          << ReportPageText::head(page, QStringLiteral("Filtro ") + page.page.trimmed(QStringLiteral("TITULO")),
                                  ReportFilterPage::styleSheets(page, filters), ReportFilterPage::scripts(filters))
          << QStringLiteral("</head>") << QStringLiteral("<body>")
          << QStringLiteral("<?php ") + PhpPageFrame::topMenuInclude() + QStringLiteral(" ?>") << PhpPageFrame::open(sideMenu)
          << ReportFilterPage::formOpening(page, QStringLiteral("php"))
          << QStringLiteral("<?php if (kit_chave_atitude() > 0) { ?><input type=\"hidden\" name=\"atitude\" "
                            "value=\"<?= kit_chave_atitude() ?>\"><?php } ?>")
          << ReportFilterPage::rows(filters, [](const ReportFilter &filter) {
                 // Date-range filters (kind D) include the shared intervalodata.php. Every other
                 // kind echoes its PHP widget call in place.
                 return filter.kind == u'D' ? QStringLiteral("<?php include __DIR__ . \"/../../lib/intervalodata.php\"; ?>")
                                            : QStringLiteral("<?php echo %1; ?>").arg(ReportFilterPage::widgetCall(filter, ReportLanguage::Php));
             })
          << ReportFilterPage::formClosing() << QStringLiteral("<?php include __DIR__ . \"/../../rodape.php\"; ?>")
          << ReportFilterPage::pageScript() << QStringLiteral("</body>") << QStringLiteral("</html>")
          << PhpPageText::htmlSignature(versionText);
    return lines.text();
}

void GeraFiltroPHP(GenerationContext &context, const PageSnapshot &page)
{
    // The version text comes from the session of context.dados, so it appears in the page's HTML
    // signature.
    ReportFiles::writePage(context, page, QStringLiteral("filtro_") + page.fileName() + QStringLiteral(".php"),
                           FiltroPHP::text(page, context.dados.session().versionText), false);
}
