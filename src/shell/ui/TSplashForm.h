#pragma once

#include <QWidget>

class QLabel;

// The splash shown while the designer opens its files: a borderless panel
// with the product picture, the version label and one status line.
class TSplashForm : public QWidget
{
    Q_OBJECT

  public:
    explicit TSplashForm(QWidget *parent = nullptr);

    // Puts the text into the status line, shows the splash and paints it at
    // once (the event loop may not be running yet).
    void showMessage(const QString &text);

    QString message() const;

  private:
    QLabel *m_status;
};
