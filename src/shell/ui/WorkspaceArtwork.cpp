/*
 * Maps the page map's colour enums to QColors and paints the workspace's small pictures in code.
 * keyPicture, kindIcon and microphoneIcon keep their results in function-local statics, so each
 * picture is built on first use and the same one is returned afterwards; kindIcon caches one icon
 * per normalized kind. keyPicture uses a picture file beside the program when one loads and draws
 * a key otherwise.
 */
#include "shell/ui/WorkspaceArtwork.h"

#include "shell/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace WorkspaceArtwork {

QColor background(PageMapLayout::Colour colour)
{
    using C = PageMapLayout::Colour;
    // Values outside the listed colours fall through to white after the switch.
    switch (colour) {
    case C::Blue:
        return QColor(0x64, 0x95, 0xED);
    case C::Green:
        return QColor(0x7C, 0xCD, 0x7C);
    case C::Yellow:
        return QColor(0xFF, 0xEB, 0x5A);
    case C::Red:
        return QColor(0xE8, 0x5C, 0x5C);
    case C::LightBlue:
        return QColor(0xAD, 0xD8, 0xE6);
    case C::Purple:
        return QColor(0xB0, 0x8C, 0xD8);
    case C::White:
        return QColor(Qt::white);
    }
    return QColor(Qt::white);
}

QColor text(PageMapLayout::TextColour colour)
{
    // Values outside the listed text colours fall through to black.
    switch (colour) {
    case PageMapLayout::TextColour::Red:
        return QColor(Qt::red);
    case PageMapLayout::TextColour::Navy:
        return QColor(0x00, 0x00, 0x80);
    case PageMapLayout::TextColour::Black:
        return QColor(Qt::black);
    }
    return QColor(Qt::black);
}

QPixmap keyPicture()
{
    // Built once; the file is checked only on the first call, so a key.bmp added later is not
    // picked up.
    static const QPixmap picture = [] {
        const QString file = QDir(AppPaths::programFolder()).filePath(QStringLiteral("figuras/key.bmp"));
        QPixmap loaded;
        if (QFileInfo::exists(file) && loaded.load(file))
            return loaded.scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Drawn key: a gold ring at the top left, a shaft running down-right, and two short teeth
        // on the shaft.
        QPixmap drawn(20, 20);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x8B, 0x69, 0x14), 2));
        painter.setBrush(QColor(0xFF, 0xD7, 0x00));
        painter.drawEllipse(QRectF(2, 2, 9, 9));
        painter.drawLine(QPointF(9.5, 9.5), QPointF(18, 18));
        painter.drawLine(QPointF(15, 15), QPointF(17, 13));
        painter.drawLine(QPointF(13, 13), QPointF(15, 11));
        return drawn;
    }();
    return picture;
}

namespace {

QIcon letterIcon(const QString &letters, const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    // The half-pixel offsets put the one-pixel pen on pixel centres, keeping the border sharp on
    // the 16x16 tile.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = painter.font();
    // Two letters get a 7-pixel font so they fit the tile; a single letter gets 10.
    font.setPixelSize(letters.size() > 1 ? 7 : 10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letters);
    return QIcon(pixmap);
}

} // namespace

QIcon kindIcon(const QString &tipo)
{
    // Keyed by the trimmed upper-case kind, so " data" and "DATA" share one icon.
    static QHash<QString, QIcon> cache;
    const QString kind = tipo.trimmed().toUpper();
    // An empty kind gives a null icon, which is not cached.
    if (kind.isEmpty())
        return QIcon();
    auto found = cache.constFind(kind);
    if (found != cache.constEnd())
        return *found;
    // Unknown kinds show their first two letters on grey, so "SENHA" shows "SE".
    QString letters = kind.left(2);
    QColor colour(0x70, 0x70, 0x70);
    // TEXTO, MEMO and LISTA are matched as prefixes, so "TEXTOAREA" gets "T"; the other kinds must
    // match exactly.
    if (kind.startsWith(QLatin1String("TEXTO")) || kind.startsWith(QLatin1String("MEMO")))
        letters = QStringLiteral("T"), colour = QColor(0x36, 0x6A, 0xC0);
    else if (kind == QLatin1String("NUMERO") || kind == QLatin1String("INTEIRO") || kind == QLatin1String("RANGE"))
        letters = QStringLiteral("9"), colour = QColor(0x2E, 0x8B, 0x57);
    else if (kind == QLatin1String("DINHEIRO"))
        letters = QStringLiteral("$"), colour = QColor(0x2E, 0x8B, 0x57);
    else if (kind == QLatin1String("DATA") || kind == QLatin1String("HORA") || kind == QLatin1String("TIMESTAMP") ||
             kind == QLatin1String("CALENDARIO"))
        letters = QStringLiteral("D"), colour = QColor(0xC0, 0x6A, 0x36);
    else if (kind.startsWith(QLatin1String("LISTA")) || kind == QLatin1String("SELECTPICKER") ||
             kind == QLatin1String("COMBO"))
        letters = QStringLiteral("L"), colour = QColor(0x8A, 0x2B, 0xE2);
    else if (kind == QLatin1String("FOTO") || kind == QLatin1String("IMAGE") || kind == QLatin1String("DICOM"))
        letters = QStringLiteral("F"), colour = QColor(0xB2, 0x22, 0x22);
    else if (kind == QLatin1String("OCULTO"))
        letters = QStringLiteral("-"), colour = QColor(0xA0, 0xA0, 0xA0);
    // Drawn and cached once per kind, including the grey default.
    const QIcon icon = letterIcon(letters, colour);
    cache.insert(kind, icon);
    return icon;
}

QIcon microphoneIcon()
{
    // Drawn microphone: a rounded body, an open cup curving under it and a short stand line.
    static const QIcon icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
        painter.setBrush(QColor(0x50, 0x50, 0x50));
        painter.drawRoundedRect(QRectF(5.5, 1.5, 5, 8), 2.5, 2.5);
        painter.setBrush(Qt::NoBrush);
        QPainterPath cup;
        cup.moveTo(3.5, 7);
        cup.cubicTo(3.5, 13, 12.5, 13, 12.5, 7);
        painter.drawPath(cup);
        painter.drawLine(QPointF(8, 12), QPointF(8, 15));
        return QIcon(pixmap);
    }();
    return icon;
}

} // namespace WorkspaceArtwork
