#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

// Where each page of the visual map ("Tela Visual") goes and how it looks:
// one 200 x 32 button per page, in the column of the menu entry that opens
// the page. The entry's HORIZONTAL picks the column and its colours; the
// buttons of one column stack from the top, 38 pixels apart. Pure layout:
// the window paints what this returns.
class PageMapLayout
{
  public:
    static constexpr int buttonWidth = 200;
    static constexpr int buttonHeight = 32;
    static constexpr int top = 10;
    static constexpr int step = 38;
    // Titles this long or longer are shown on two lines of at most lineLength.
    static constexpr int twoLineTitle = 21;
    static constexpr int lineLength = 27;

    enum class Colour { Blue, Green, Yellow, Red, LightBlue, Purple, White };
    enum class TextColour { Black, Red, Navy };

    struct Page
    {
        QVariant key; // PAGINAS.INDICE
        QString titulo;
        QString tipo;
        QString nomeArquivo;
        QString tabelaPadrao;
    };

    struct MenuEntry
    {
        QString descricao;
        QString http;
        QVariant horizontal;
    };

    struct Button
    {
        QVariant key;
        QRect rect;
        Colour colour = Colour::White;
        TextColour textColour = TextColour::Black;
        QStringList lines; // the caption, one or two lines
        QString hint;
        bool login = false;
    };

    // The pages in the order given (the page list's), the menu entries of
    // the project and system. onlySheets: the "Exibir Somente Fichas" view,
    // which shows the "Ficha (Banco de Dados)" pages instead of the others.
    static QList<Button> layout(const QList<Page> &pages, const QList<MenuEntry> &menu, bool onlySheets);

    // The caption of a button: the title, or two lines of it.
    static QStringList captionLines(const QString &titulo);
    // The hint: TITULO followed by "(" + TABELAPADRAO + ")".
    static QString hint(const Page &page);

    // Left edge of each column: HORIZONTAL "0" to "4", any other value, and
    // the pages no entry of a non-empty menu points to.
    static int columnLeft(int column);
    static constexpr int otherColumn = 5;
    static constexpr int unmatchedColumn = 6;
};
