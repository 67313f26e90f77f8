#pragma once

#include "generation/DashboardBlocks.h"

#include <QString>
#include <QStringList>

#include <functional>

// The parts of a dashboard page that are the same in the PHP and the ASP
// flavour: the head's style sheets and scripts (the site's own copies), the
// page style, the header, the period filter, the footer and the page script
// with its charts. Server values come in as the flavour's output expressions
// (e.g. "<?= ... ?>" or "<%= ... %>"), already escaped for HTML.
namespace DashboardPageText {

// The text of the refusal shown to a user without the view right.
extern const QString refusedText;
// What a block whose query failed shows in its card.
extern const QString blockErrorText;
// What a block without rows in the period shows.
extern const QString emptyText;

// A title inside a one-line comment of server code: no line break and
// nothing that ends the code block ("?>", "%>").
QString commentText(const QString &text);

// From the charset meta to the page style, without "<head>" and "</head>".
QStringList head(const QString &charset, const QString &title);

// "Dashboard " + title, and the overview line.
QStringList header(const QString &title);

// The filter panel: start and end dates (dd/mm/aaaa), the quick period (its value for the
// select and the quick buttons) and the text of the period shown.
QStringList filterPanel(const QString &startExpression, const QString &endExpression,
                        const QString &periodExpression, const QString &periodTextExpression);

// The loading overlay (first thing in the body).
QStringList loadingOverlay();

// The opening of a block's card (with its title) and of its chart area.
QStringList chartCardOpening(const DashboardBlock &block);
QStringList chartCanvas(const DashboardBlock &block);

// The ranked list's table head: "#", the label's title, "Ocorrências", "%", "% Acumulado".
QStringList rankedListHead(const DashboardBlock &block);

// The cards of the blocks: the charts' section, then the lists' section.
QStringList sections(const QList<DashboardBlock> &blocks,
                     const std::function<QStringList(const DashboardBlock &)> &card);

// The script that draws the chart blocks, each through the flavour's lines
// (its guard and the chartCall).
QStringList chartsScript(const QList<DashboardBlock> &blocks,
                         const std::function<QStringList(const DashboardBlock &)> &draw);

QStringList footer(const QString &nowExpression);

// The scripts at the end of the body: the site's copies of jQuery, Bootstrap,
// Chart.js and its data-labels plug-in, the forms' script (date masks); the map loader (public service, the
// page works without it); the filter functions and `criarGrafico`.
QStringList scripts();

// The call that draws one block, from the flavour's JSON expressions of its
// labels and values.
QString chartCall(const DashboardBlock &block, const QString &labelsJson, const QString &valuesJson);

} // namespace DashboardPageText
