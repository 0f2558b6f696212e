#include "shell/splash_picture.hpp"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace lum {
namespace {

// The letter the icon shows, as it looks; '#' is a lit LED.
// clang-format off
constexpr std::array<std::string_view, 8> kIconLetter{
    ".##.....",
    ".##.....",
    ".##.....",
    ".##.....",
    ".##.....",
    ".##.....",
    ".######.",
    ".######.",
};
// clang-format on

TEST(WindowIcon, HasEverySizeOfTheDesktopIcon)
{
    const QList<QSize> sizes = LedMatrixIcon().availableSizes();
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
}

TEST(WindowIcon, ShowsTheLetterOnEightByEightLeds)
{
    const QImage picture = LedMatrixIcon().pixmap(QSize(256, 256), 1.0).toImage();
    ASSERT_EQ(picture.size(), QSize(256, 256));
    // The board is 9 LED pitches wide, the first LED half a pitch in from its edge.
    const double pitch = 256.0 / 9;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const QColor centre =
                picture.pixelColor(static_cast<int>(pitch * (column + 1)), static_cast<int>(pitch * (row + 1)));
            const bool lit = centre.red() > 200 && centre.green() < 120;
            EXPECT_EQ(lit, kIconLetter[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#')
                << "row " << row << ", column " << column << ": " << centre.name().toStdString();
            EXPECT_GT(centre.red(), centre.green() + 20) << "a red LED, lit or dark";
        }
}

} // namespace
} // namespace lum
