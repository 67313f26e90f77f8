#pragma once

#include <QString>
#include <QStringList>

// The JavaScript events a field row carries (one CAMPOS column each), in
// the order of the events tab: the five it shows first, then the others it
// keeps hidden, each with a short explanation shown when its box is clicked.
namespace FieldEvents {

QStringList shownColumns();  // ONFOCUS, ONBLUR, ONCHANGE, ONINPUT, ONCLICK
QStringList hiddenColumns(); // the twelve others
// The event's name as the page's markup writes it ("onfocus").
QString eventName(const QString &column);
QString explanation(const QString &column);

} // namespace FieldEvents
