#include "shell/PageMapLayout.h"

#include <QHash>

#include <array>

namespace {

const QString kSheetKind = QStringLiteral("Ficha (Banco de Dados)");
const QString kLoginKind = QStringLiteral("Login");

struct ColumnLook
{
    PageMapLayout::Colour colour;
    PageMapLayout::TextColour text;
};

constexpr std::array<int, 7> kColumnLefts{10, 220, 430, 640, 850, 1070, 1290};

ColumnLook lookOf(int column)
{
    using C = PageMapLayout::Colour;
    using T = PageMapLayout::TextColour;
    switch (column) {
    case 0:
        return {C::Blue, T::Black};
    case 1:
        return {C::Green, T::Red};
    case 2:
        return {C::Yellow, T::Navy};
    case 3:
        return {C::Red, T::Black};
    case 4:
        return {C::LightBlue, T::Black};
    case PageMapLayout::otherColumn:
        return {C::Purple, T::Black};
    default:
        return {C::White, T::Black};
    }
}

// HORIZONTAL "0" to "4" name their column; anything else goes to the last one.
int columnOf(const QVariant &horizontal)
{
    bool ok = false;
    const int value = horizontal.toString().trimmed().toInt(&ok);
    return ok && value >= 0 && value <= 4 ? value : PageMapLayout::otherColumn;
}

// Breaks text after its last blank at or before `at`; without one, at `at`
// itself. Returns the first part; text keeps the rest.
QString breakAt(QString &text, int at)
{
    int cut = text.lastIndexOf(u' ', at);
    if (cut <= 0)
        cut = qMin(at, int(text.size()));
    const QString first = text.left(cut).trimmed();
    text = text.mid(cut).trimmed();
    return first;
}

} // namespace

int PageMapLayout::columnLeft(int column)
{
    return kColumnLefts.at(std::size_t(qBound(0, column, int(kColumnLefts.size()) - 1)));
}

QStringList PageMapLayout::captionLines(const QString &titulo)
{
    QString rest = titulo.trimmed();
    if (rest.size() < twoLineTitle)
        return {rest};
    // The first line leaves at least one character for the second.
    const QString first = breakAt(rest, qMin(lineLength, int(rest.size()) - 1));
    const QString second = rest.size() > lineLength ? breakAt(rest, lineLength) : rest;
    return second.isEmpty() ? QStringList{first} : QStringList{first, second};
}

QString PageMapLayout::hint(const Page &page)
{
    return page.titulo + u'(' + page.tabelaPadrao + u')';
}

QList<PageMapLayout::Button> PageMapLayout::layout(const QList<Page> &pages, const QList<MenuEntry> &menu,
                                                   bool onlySheets)
{
    // The first entry of each description and of each link wins, as a
    // search from the top of the menu would find it.
    QHash<QString, int> byDescription;
    QHash<QString, int> byLink;
    for (int i = menu.size() - 1; i >= 0; --i) {
        byDescription[menu.at(i).descricao.trimmed()] = i;
        byLink[menu.at(i).http.trimmed().toUpper()] = i;
    }

    std::array<int, kColumnLefts.size()> filled{};
    QList<Button> buttons;
    for (const Page &page : pages) {
        if ((page.tipo == kSheetKind) != onlySheets)
            continue;
        const bool login = page.tipo == kLoginKind;
        int column = 0;
        if (!menu.isEmpty()) {
            const int entry = login ? byLink.value((page.nomeArquivo.trimmed() + QStringLiteral(".php")).toUpper(), -1)
                                    : byDescription.value(page.titulo.trimmed(), -1);
            column = entry < 0 ? unmatchedColumn : columnOf(menu.at(entry).horizontal);
        }
        // An empty menu puts every page in the first column, white.
        const ColumnLook look = menu.isEmpty() ? ColumnLook{Colour::White, TextColour::Black} : lookOf(column);
        Button button;
        button.key = page.key;
        button.rect = QRect(columnLeft(column), top + step * filled.at(std::size_t(column)), buttonWidth,
                            buttonHeight);
        button.colour = look.colour;
        button.textColour = look.text;
        button.lines = captionLines(page.titulo);
        button.hint = hint(page);
        button.login = login;
        ++filled[std::size_t(column)];
        buttons.append(button);
    }
    return buttons;
}
