#pragma once

#include "generation/ReportFilters.h"

#include <QString>
#include <QStringList>

#include <functional>

// What the filter pages of both languages share: the filters shown (the
// audit columns left out), the library include each kind needs, the widget
// calls and their rows by LINHA.
namespace ReportFilterPage {

QList<ReportFilter> shown(const PageSnapshot &page);

// The include a filter kind needs on the filter page, without extension
// ("lib/tipofiltrotexto"); empty for dates, which include their own file
// where they are drawn.
QString libraryFile(const ReportFilter &filter);

// The includes of the filters with the extension ("php", "asp"), each once,
// in field order.
QStringList libraryFiles(const QList<ReportFilter> &filters, const QString &extension);

// The widget call, e.g. filtrotexto("Nome", "NOME", ""), with the
// language's string literals; empty for dates.
QString widgetCall(const ReportFilter &filter, ReportLanguage language);

// The fields in rows (a new row when LINHA changes), each in a div of
// COMPRIMENTOFILTRO columns holding widget(filter).
QStringList rows(const QList<ReportFilter> &filters, const std::function<QString(const ReportFilter &)> &widget);

// The filter page's style sheets and scripts (site paths).
QStringList styleSheets(const PageSnapshot &page, const QList<ReportFilter> &filters);
QStringList scripts(const QList<ReportFilter> &filters);

// The page from the title box to the opening of the form posted to
// N + extension; then, after the rows, the submit button and the closing
// of the form and its boxes.
QStringList formOpening(const PageSnapshot &page, const QString &extension);
QStringList formClosing();

// The side-menu and drop-down script at the end of the page.
QStringList pageScript();

} // namespace ReportFilterPage
