#pragma once

#include <QString>
#include <QStringList>

// The start of a PHP port of a report layout saved as text: the report's
// title and the names of its bands (objects of class TQRBand) become an
// HTML/PHP page skeleton with one style class and one div per band, to be
// finished by hand.
namespace QrpToPhp {

// From "ReportTitle = " (any letter case) to the end of the first line that
// holds it; empty when no line does.
QString reportTitle(const QStringList &layout);
// The word just before the first ":" of a line holding "object " (any
// letter case); empty otherwise. "object ColumnHeaderBand1: TQRBand" gives
// ColumnHeaderBand1.
QString bandName(const QString &line);
// The names of the lines holding "TQRBand" (any letter case), in file order.
QStringList bands(const QStringList &layout);
// The page skeleton, line by line; charset is PROJETO.TIPOCHARSET. Its PHP
// block is closed before the band markup, so the skeleton already runs.
QStringList page(const QStringList &layout, const QString &charset);

} // namespace QrpToPhp
