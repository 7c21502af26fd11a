#pragma once
// ZAV's own pictures, drawn in code so that the repository holds no image
// files: the splash picture, the support picture and the toolbar icons. One
// place for all of them. GUI thread only (QPixmap).
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace Artwork {

inline const QSize splashSize{700, 500};
inline const QSize supportSize{420, 320};

QPixmap splashPicture();
QPixmap supportPicture();
// The icon of toolbar button `index` (zero-based, as in the toolbar table);
// a null icon for separators.
QIcon toolbarIcon(int index);

}  // namespace Artwork
