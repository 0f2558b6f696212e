#include "shell/main_window.hpp"

#include <gtest/gtest.h>

namespace lum {
namespace {

TEST(MainWindow, TitleAndClientSize)
{
    LUM window;
    window.show();
    EXPECT_EQ(window.windowTitle().toStdString(), "Punktmatrixanzeige LUM");
    EXPECT_EQ(window.width(), 403);  // 6045 twips
    EXPECT_EQ(window.height(), 441); // 6615 twips
}

} // namespace
} // namespace lum
