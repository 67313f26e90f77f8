/*
 * Paints a rounded, button-like panel whose colours follow the keyboard focus, and turns a left
 * press and release inside it into clicked(). Focus changes only trigger a repaint, so the colours
 * come from background() at paint time.
 */
#include "shell/ui/ButtonPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "shell/ui/ShellArtwork.h"

ButtonPanel::ButtonPanel(const QString &caption, QWidget *parent) : QWidget(parent), m_caption(caption)
{
    // StrongFocus lets both Tab and a click give the panel focus.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(caption);
}

QColor ButtonPanel::background() const
{
    return hasFocus() ? ShellArtwork::navy() : QColor(Qt::white);
}

QSize ButtonPanel::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, m_caption);
    // For example, a caption 60 wide and 16 high gives 110 × 34; a caption 120 wide gives 144.
    return QSize(std::max(110, text.width() + 24), text.height() + 18);
}

void ButtonPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ShellArtwork::navy(), 1));
    painter.setBrush(background());
    // The rectangle is inset by half a pixel so the 1-pixel border lands on whole pixels instead
    // of spreading across two.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(hasFocus() ? Qt::white : Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, m_caption);
}

void ButtonPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void ButtonPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // A drag that leaves the panel before release, or a press that began elsewhere, emits nothing.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void ButtonPanel::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void ButtonPanel::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}
