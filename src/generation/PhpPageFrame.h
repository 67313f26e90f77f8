#pragma once

#include <QString>
#include <QStringList>

// The frame of an ordinary page with menus (PAGINAS.SEMMENU not "S"): the
// top menu and side menu includes of the signed-in user's system, the page
// container, and the scripts of the side menu and nested drop-downs. The
// scripts and the container serve the ASP pages as well.
namespace PhpPageFrame {

// The top menu include (PHP mode): "/menu" + the session's system + ".php".
QString topMenuInclude();
// "<br><br>", the page container, the side menu when the project has one,
// the content-wrap (the page's main element) and the container-fluid div
// (HTML mode).
QStringList open(bool sideMenu);
// The same around any side menu include line (none when empty).
QStringList openWith(const QString &sideMenuInclude);
// Closes the container-fluid div and the content-wrap, the page's main
// landmark (the page container stays open).
QStringList close();
// Clicking "#sidebarCollapseLat" folds the side menu and remembers it; a
// folded menu is restored at load (inside $(document).ready).
QStringList sideMenuScript();
// Nested drop-down menus open and close on click (inside $(document).ready).
QStringList nestedDropdownScript();

} // namespace PhpPageFrame
