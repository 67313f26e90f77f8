#pragma once

#include "shell/PageMapLayout.h"

#include <QWidget>

// The visual map of pages, painted rather than built from buttons so that a
// project of hundreds of pages draws at once: each page a 200 x 32 button in
// its column's colours (see PageMapLayout), its title on one or two lines in
// Arial, the key picture on login pages, the hint as tooltip. A click picks
// the page; the right button asks for the page menu.
class PageMapView : public QWidget
{
    Q_OBJECT

  public:
    explicit PageMapView(QWidget *parent = nullptr);

    void setButtons(const QList<PageMapLayout::Button> &buttons);
    const QList<PageMapLayout::Button> &buttons() const { return m_buttons; }
    void clear() { setButtons({}); }

    // The button at a point of the view; -1 when none.
    int buttonAt(const QPoint &point) const;
    // The button of the current page, drawn raised.
    void setCurrentKey(const QVariant &key);
    QVariant currentKey() const { return m_currentKey; }
    // The index of the button last clicked (kept for the page's deletion).
    int lastClicked() const { return m_lastClicked; }

    QSize sizeHint() const override;

  signals:
    void pageClicked(const QVariant &key);
    void pageMenuRequested(const QVariant &key, const QPoint &globalPosition);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

  private:
    void paintButton(QPainter &painter, const PageMapLayout::Button &button, bool current, bool hovered) const;

    QList<PageMapLayout::Button> m_buttons;
    QVariant m_currentKey;
    int m_hovered = -1;
    int m_lastClicked = -1;
    QSize m_extent;
};
