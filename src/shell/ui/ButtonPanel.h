#pragma once

#include <QWidget>

// A captioned panel that works as a button and can take the keyboard focus:
// white, and navy with white text while it has the focus, so the person
// sees which action a key would start. A click (press and release inside)
// emits clicked(); keys are left to the window, which decides what they do.
class ButtonPanel : public QWidget
{
    Q_OBJECT

  public:
    explicit ButtonPanel(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    // What the panel is painted with now.
    QColor background() const;

    QSize sizeHint() const override;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

  private:
    QString m_caption;
    bool m_pressed = false;
};
