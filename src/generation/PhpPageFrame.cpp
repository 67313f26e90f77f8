/*
 * Supplies the fixed PHP, HTML and jQuery lines that frame a menu page: open delegates to
 * openWith, and close's two lines end the last two elements openWith opens, so close follows the
 * content and the outer page container stays open.
 */
#include "generation/PhpPageFrame.h"

namespace PhpPageFrame {

// The system number comes from the session; as a number it can only name a
// menu file of the site.
QString topMenuInclude()
{
    // The (int) cast turns a missing or non-numeric IDSISTEMA into a number, so the path is always
    // "/menu" plus digits plus ".php".
    return QStringLiteral(
        "include $_SERVER['DOCUMENT_ROOT'] . '/menu' . (int) ($_SESSION['IDSISTEMA'] ?? 0) . '.php';");
}

QStringList open(bool sideMenu)
{
    // Without a side menu an empty include is passed, which openWith then skips.
    return openWith(sideMenu
                        ? QStringLiteral("<?php include $_SERVER['DOCUMENT_ROOT'] . '/menu_lateral' . (int) "
                                         "($_SESSION['IDSISTEMA'] ?? 0) . '.php'; ?>")
                        : QString());
}

QStringList openWith(const QString &sideMenuInclude)
{
    QStringList lines{QStringLiteral("<br><br>"),
                      QStringLiteral("<div class=\"d-flex\" id=\"page-container\">")};
    if (!sideMenuInclude.isEmpty())
        lines << sideMenuInclude;
    lines << QStringLiteral("<main id=\"content-wrap\" class=\"w-100 px-0 px-md-4 pt-2 py-4\">")
          << QStringLiteral("<div class=\"container-fluid px-0 pt-1 px-md-3\">");
    return lines;
}

QStringList close()
{
    return {QStringLiteral("</div>"), QStringLiteral("</main> <!-- Fechamento do content-wrap -->")};
}

QStringList sideMenuScript()
{
    // The folded state is kept in localStorage under sidebarState, so it survives reloads; the
    // click handler rewrites it after each toggle.
    return {
        QStringLiteral("if (localStorage.getItem('sidebarState') === 'collapsed') {"),
        QStringLiteral("    $('#sidebarLat').addClass('collapsed');"),
        QStringLiteral("}"),
        QStringLiteral("$('#sidebarCollapseLat').on('click', function () {"),
        QStringLiteral("    $('#sidebarLat').toggleClass('collapsed');"),
        QStringLiteral("    localStorage.setItem('sidebarState', $('#sidebarLat').hasClass('collapsed') ? "
                       "'collapsed' : 'expanded');"),
        QStringLiteral("});")};
}

QStringList nestedDropdownScript()
{
    // The click neither follows the link nor reaches outer handlers, and opening one nested menu
    // closes its open siblings.
    return {QStringLiteral("$('ul.dropdown-menu [data-toggle=dropdown]').on('click', function (event) {"),
            QStringLiteral("    event.preventDefault();"),
            QStringLiteral("    event.stopPropagation();"),
            QStringLiteral("    $(this).parent().siblings().removeClass('open');"),
            QStringLiteral("    $(this).parent().toggleClass('open');"),
            QStringLiteral("});")};
}

} // namespace PhpPageFrame
