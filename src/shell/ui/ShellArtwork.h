#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>

// The pictures and colours of the start-up and login windows, drawn rather
// than shipped as files so that they scale with the screen.
namespace ShellArtwork {

// The login window's sky blue and the navy of a focused button panel.
QColor skyBlue();
QColor navy();

// The product picture of the splash: the product name over a blue band.
QPixmap productPicture(const QSize &size);

// An open eye, for the button that shows the typed password.
QIcon eyeIcon();

} // namespace ShellArtwork
