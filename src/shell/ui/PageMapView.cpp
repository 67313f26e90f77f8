/*
 * Paints a list of laid-out page buttons inside a single widget and turns mouse input on them into
 * page signals. setButtons stores the buttons and sizes the widget to their bounding box plus a
 * margin. paintEvent then redraws only the buttons whose rectangles meet the exposed area.
 * Painting and the mouse handlers share the hover index, the last-clicked index and the current
 * key, and a hover change repaints only the two rectangles involved. Hit testing walks the list in
 * order, so where rectangles overlap the earliest button wins.
 */
#include "shell/ui/PageMapView.h"

#include "shell/ui/WorkspaceArtwork.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Pixels added past the right and bottom edges of the furthest button, and to the column width in
// sizeHint.
constexpr int kMargin = 10;

} // namespace

PageMapView::PageMapView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TelaVisual"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
}

void PageMapView::setButtons(const QList<PageMapLayout::Button> &buttons)
{
    m_buttons = buttons;
    // Both indices refer to the old list, so they are reset before it can shrink under them.
    m_hovered = -1;
    m_lastClicked = -1;
    // Starting at zero means an empty list gives a 10 x 10 extent. Buttons reaching right() 409
    // and bottom() 231 give 419 x 241, where QRect::right() is left + width - 1.
    int right = 0;
    int bottom = 0;
    for (const PageMapLayout::Button &button : m_buttons) {
        right = qMax(right, button.rect.right());
        bottom = qMax(bottom, button.rect.bottom());
    }
    m_extent = QSize(right + kMargin, bottom + kMargin);
    // The minimum size grows the view to the whole map, so an enclosing scroll area can scroll to
    // every button.
    setMinimumSize(m_extent);
    updateGeometry();
    update();
}

void PageMapView::setCurrentKey(const QVariant &key)
{
    // Setting an equal key costs no repaint.
    if (m_currentKey == key)
        return;
    m_currentKey = key;
    update();
}

QSize PageMapView::sizeHint() const
{
    // The hint is never narrower than the other column's left edge plus one button and the margin,
    // and never shorter than 200 pixels.
    return m_extent.expandedTo(QSize(PageMapLayout::columnLeft(PageMapLayout::otherColumn) +
                                         PageMapLayout::buttonWidth + kMargin,
                                     200));
}

int PageMapView::buttonAt(const QPoint &point) const
{
    // Linear search in list order; the first containing rectangle wins.
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons.at(i).rect.contains(point))
            return i;
    }
    return -1;
}

void PageMapView::paintButton(QPainter &painter, const PageMapLayout::Button &button, bool current,
                              bool hovered) const
{
    QColor fill = WorkspaceArtwork::background(button.colour);
    // A factor of 112 gives the hovered button a fill 12% lighter.
    if (hovered)
        fill = fill.lighter(112);
    // The current page gets a 2-pixel black outline; every other button gets a 1-pixel border in
    // its own fill darkened by factor 150.
    painter.setPen(current ? QPen(Qt::black, 2) : QPen(fill.darker(150), 1));
    painter.setBrush(fill);
    // The half-pixel inset keeps the antialiased stroke inside the button's rectangle.
    painter.drawRoundedRect(QRectF(button.rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    // Text keeps 4 pixels clear on the sides and 1 pixel at top and bottom.
    QRect textRect = button.rect.adjusted(4, 1, -4, -1);
    if (button.login) {
        const QPixmap key = WorkspaceArtwork::keyPicture();
        painter.drawPixmap(textRect.left(), textRect.center().y() - key.height() / 2, key);
        // Moving the left edge past the key picture plus 3 pixels centres the title in the space
        // that remains.
        textRect.setLeft(textRect.left() + key.width() + 3);
    }
    painter.setPen(WorkspaceArtwork::text(button.textColour));
    painter.drawText(textRect, Qt::AlignCenter, button.lines.join(u'\n'));
}

void PageMapView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    painter.setFont(font);
    const QRect exposed = event->rect();
    for (int i = 0; i < m_buttons.size(); ++i) {
        const PageMapLayout::Button &button = m_buttons.at(i);
        // A null current key marks no button as current, even a button whose own key is null.
        if (button.rect.intersects(exposed))
            paintButton(painter, button, !m_currentKey.isNull() && button.key == m_currentKey, i == m_hovered);
    }
}

void PageMapView::mousePressEvent(QMouseEvent *event)
{
    const int index = buttonAt(event->position().toPoint());
    // A press outside every button goes to the base class untouched.
    if (index < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_lastClicked = index;
    const QVariant key = m_buttons.at(index).key;
    // Any other button on a page still records m_lastClicked but emits nothing.
    if (event->button() == Qt::LeftButton)
        emit pageClicked(key);
    else if (event->button() == Qt::RightButton) {
        // A right press first emits pageClicked, so receivers see the page picked before the menu
        // request arrives.
        emit pageClicked(key);
        emit pageMenuRequested(key, event->globalPosition().toPoint());
    }
}

void PageMapView::mouseMoveEvent(QMouseEvent *event)
{
    const int index = buttonAt(event->position().toPoint());
    // Only a real change of hovered button repaints, and then only the old and new rectangles,
    // before the cursor is switched.
    if (index != m_hovered) {
        const int previous = m_hovered;
        m_hovered = index;
        if (previous >= 0)
            update(m_buttons.at(previous).rect);
        if (index >= 0)
            update(m_buttons.at(index).rect);
        setCursor(index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    QWidget::mouseMoveEvent(event);
}

void PageMapView::leaveEvent(QEvent *event)
{
    // The range check keeps at() inside the list.
    if (m_hovered >= 0 && m_hovered < m_buttons.size())
        update(m_buttons.at(m_hovered).rect);
    // Resetting the index means no button stays lit after the pointer leaves the view.
    m_hovered = -1;
    QWidget::leaveEvent(event);
}

bool PageMapView::event(QEvent *event)
{
    // Each button's hint is its tooltip. Passing its rectangle lets Qt drop the tip once the
    // pointer leaves that button. Returning true consumes the event even when the tip is hidden.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = buttonAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(), m_buttons.at(index).hint, this, m_buttons.at(index).rect);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
