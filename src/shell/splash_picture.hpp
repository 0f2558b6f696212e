#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace lum {

// The splash window's background: three 8 x 8 LED modules showing "LUM" on a light
// ground, leaving the lower part plain so the captions over it stay readable.
QPixmap SplashPicture(QSize size);

// The main window's icon: one LED module showing an "L", the program's icon of the
// desktop in every size the build made of it.
QIcon LedMatrixIcon();

} // namespace lum
