#pragma once

#include <QPixmap>

namespace lum {

// The picture under "In Zusammenarbeit mit": an EPROM of the display module, its window
// showing an 8 x 8 character. 147 x 76 pixels.
QPixmap AboutPicture();

inline constexpr int kAboutPictureWidth = 147;
inline constexpr int kAboutPictureHeight = 76;

} // namespace lum
