/*
 * Writes the side bar file for the current system. write takes the system index from the current
 * Sistema row and reloads the MenuLateral rows for the project and that system. It builds one Item
 * per row and hands the list to text, which emits the nav markup. Flavour chooses between .php
 * without a byte order mark and .asp with one.
 */
#include "generation/SideMenuWriter.h"

#include "generation/GenerationContext.h"
#include "generation/TextLines.h"
#include "repository/RowSetDefinitions.h"
#include "repository/TDados.h"

SideMenuWriter::SideMenuWriter(GenerationContext &context, Flavour flavour)
    : m_context(context), m_flavour(flavour)
{
}

// Emits the fixed header, one list entry per active item and the closing tags; item values are
// placed into the markup as they stand.
QString SideMenuWriter::text(const QList<Item> &items)
{
    TextLines lines;
    lines << QStringLiteral("<nav id=\"sidebarLat\" class=\"text-white pt-1\">")
          << QStringLiteral("<div class=\"sidebar-header\">")
          << QStringLiteral("<button type=\"button\" id=\"sidebarCollapseLat\" class=\"toggle-btn\" "
                            "title=\"Colapsar Menu\"><i class=\"bi bi-grid\"></i></button>")
          << QStringLiteral("</div>") << QStringLiteral("<ul class=\"nav flex-column hidden-sm-down\">");
    for (const Item &item : items) {
        if (!item.ativo)
            continue;
        lines << QStringLiteral("<li class=\"nav-item\">")
              << QStringLiteral("<a href=\"") + item.link +
                     QStringLiteral("\" class=\"nav-link text-white\" title=\"") + item.textoAjuda +
                     QStringLiteral("\">")
              << QStringLiteral("<i class=\"bi ") + item.icone + QStringLiteral("\"></i>")
              << QStringLiteral("<span class=\"menu-text\">") + item.descricao + QStringLiteral("</span>")
              << QStringLiteral("</a>") << QStringLiteral("</li>");
    }
    lines << QStringLiteral("</ul>") << QStringLiteral("</nav>");
    return lines.text();
}

void SideMenuWriter::write()
{
    TDados &dados = m_context.dados;
    RowSet &sistemas = dados.Sistema();
    // Opened only when closed, so an already positioned row set keeps its current system row.
    if (!sistemas.isOpen())
        sistemas.open();
    const int sistema = sistemas.value(QStringLiteral("INDICE")).toInt();

    // The side bar's rows are those of the system the file is named after.
    RowSet &rows = dados.MenuLateral();
    // The system index is formatted into the filter as an integer, while PROJETO stays a named
    // parameter.
    rows.setSelectLine(RowSetDefinitions::byName(QStringLiteral("MenuLateral")).filterLine,
                       QStringLiteral("WHERE PROJETO = :PROJETO AND SISTEMA = %1").arg(sistema));
    // The row set is closed first so that reopening runs the new select line rather than keeping
    // the old rows.
    if (rows.isOpen())
        rows.close();
    rows.open();
    // All rows are fetched so that rowCount covers the whole menu before the loop.
    rows.fetchAll();
    QList<Item> items;
    for (int r = 0; r < rows.rowCount(); ++r) {
        auto value = [&rows, r](const char *column) {
            return rows.valueAt(r, QString::fromLatin1(column)).toString();
        };
        // An item is active only when ATIVO trims to exactly "S"; other values, including blank,
        // hide it.
        items << Item{value("ATIVO").trimmed() == QLatin1String("S"), value("LINK"), value("TEXTOAJUDA"),
                      value("ICONE"), value("DESCRICAO")};
    }

    const bool php = m_flavour == Flavour::Php;
    OutputTree tree = m_context.tree();
    // For example, system 3 gives menu_lateral3.php without a byte order mark, or
    // menu_lateral3.asp with one.
    tree.writeOrThrow(tree.bootstrapFile(
        QStringLiteral("menu_lateral%1").arg(sistema) +
            (php ? QStringLiteral(".php") : QStringLiteral(".asp")),
        text(items), php ? OutputTree::ByteOrderMark::Without : OutputTree::ByteOrderMark::With));
}
