/*
 * Builds arrays of labels on a bare window and checks how they are addressed. The array calls the
 * given function with a name such as "Text1(4)" and the index, and later hands out those same
 * objects by index or in a loop.
 */
#include "platform/control_array.hpp"
#include "platform/label.hpp"

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace lum {
namespace {

TEST(ControlArray, IsIndexedFromItsFirstIndex)
{
    QWidget window;
    const ControlArray<Label> text1("Text1", 4, 8, [&](const QString& name, int) { return new Label(&window, name); });

    EXPECT_EQ(text1.firstIndex(), 4);
    EXPECT_EQ(text1.lastIndex(), 11);
    EXPECT_EQ(text1(4).objectName(), QString("Text1(4)"));
    EXPECT_EQ(text1(11).objectName(), QString("Text1(11)"));
    EXPECT_EQ(window.findChild<Label*>("Text1(7)"), &text1(7));
    // Eight elements starting at 4 end at 4 + 8 - 1 = 11, so 3 and 12 are the nearest indices
    // outside.
    EXPECT_THROW(text1(3), std::out_of_range);
    EXPECT_THROW(text1(12), std::out_of_range);

    std::vector<QString> inOrder;
    for (Label& label : text1)
        inOrder.push_back(label.objectName());
    ASSERT_EQ(inOrder.size(), 8U);
    EXPECT_EQ(inOrder.front(), QString("Text1(4)"));
    EXPECT_EQ(inOrder.back(), QString("Text1(11)"));
}

TEST(ControlArray, HandsEachElementItsIndex)
{
    QWidget window;
    const ControlArray<Label> lblSP("lblSP", 0, 8, [&](const QString& name, int index) {
        return new Label(&window, name, "S" + QString::number(index));
    });
    EXPECT_EQ(lblSP(0).caption(), QString("S0"));
    EXPECT_EQ(lblSP(7).caption(), QString("S7"));
}

} // namespace
} // namespace lum
