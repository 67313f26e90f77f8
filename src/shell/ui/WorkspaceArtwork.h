#pragma once

#include "shell/PageMapLayout.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The pictures and colours of the workspace, drawn rather than shipped as
// files: the map's column colours, the key of login pages, the kind icons of
// the field grid and its microphone.
namespace WorkspaceArtwork {

QColor background(PageMapLayout::Colour colour);
QColor text(PageMapLayout::TextColour colour);

// The key shown on login pages: "figuras/key.bmp" beside the program when
// it is there, else a drawn key.
QPixmap keyPicture();

// A small picture per input kind (TEXTO, DATA, LISTA, FOTO, ...).
QIcon kindIcon(const QString &tipo);
QIcon microphoneIcon();

} // namespace WorkspaceArtwork
