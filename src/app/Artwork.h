#pragma once
// ZAV's own pictures, drawn in code so that the repository holds no image
// files: the splash picture, the support picture and the toolbar icons. One
// place for all of them. GUI thread only (QPixmap).
#include "MainWindowTexts.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace Artwork {

inline const QSize splashSize{700, 500};
inline const QSize supportSize{420, 320};

QPixmap splashPicture();
QPixmap supportPicture();
// The icon of a command (those of the toolbar have one); a null icon for the
// others.
QIcon commandIcon(MainWindowTexts::Command command);

}  // namespace Artwork
