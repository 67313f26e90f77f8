#pragma once

#include <QProxyStyle>

// Masks a password box with "*", whatever the desktop's style uses.
class PasswordMaskStyle : public QProxyStyle
{
    Q_OBJECT

  public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
