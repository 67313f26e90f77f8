/*
 * Paints the shell's artwork in code with QPainter: two fixed colours, a picture with a vertical
 * navy-to-sky-blue band under centred bold white text, and a 64-pixel eye icon; each call paints a
 * new pixmap.
 */
#include "shell/ui/ShellArtwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ShellArtwork {

QColor skyBlue()
{
    return QColor(0x87, 0xCE, 0xEB);
}

QColor navy()
{
    return QColor(0x00, 0x00, 0x80);
}

QPixmap productPicture(const QSize &size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, navy());
    band.setColorAt(1, skyBlue());
    painter.fillRect(picture.rect(), band);

    QFont name = painter.font();
    name.setBold(true);
    // The text is a quarter of the picture's height but never below 12 pixels: 200 gives 50, 40
    // gives 12.
    name.setPixelSize(std::max(12, size.height() / 4));
    painter.setFont(name);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Palomir"));
    return picture;
}

QIcon eyeIcon()
{
    const int side = 64;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath lids;
    // Two quadratic curves from the left corner to the right and back, bending towards points 6
    // pixels from top and bottom, outline the eye.
    lids.moveTo(4, side / 2);
    lids.quadTo(side / 2, 6, side - 4, side / 2);
    lids.quadTo(side / 2, side - 6, 4, side / 2);
    painter.setPen(QPen(navy(), 5));
    painter.setBrush(Qt::white);
    painter.drawPath(lids);
    painter.setBrush(navy());
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), 11, 11);
    return QIcon(pixmap);
}

} // namespace ShellArtwork
