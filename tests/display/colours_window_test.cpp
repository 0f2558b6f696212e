/*
 * Clicks the colour options of the main window one after another and compares both dot panels, the
 * options and the lit dots after each click. The fixture's helpers read a whole panel or both
 * option rows into one value, so a single comparison covers them. The steps share one window, so
 * each starts from the selection the step before it left.
 */
#include "common/colors.hpp"
#include "platform/option_button.hpp"
#include "platform/qt_adapters.hpp"
#include "support/main_window_fixture.hpp"

#include <string>
#include <vector>

namespace lum::test {
namespace {

const QColor kRed = ToQColor(QBColor::LightRed);
const QColor kGreen = ToQColor(QBColor::LightGreen);
const QColor kYellow = ToQColor(QBColor::Yellow);
const QColor kBlue = ToQColor(QBColor::LightBlue);

class ColourChoice : public MainWindowTest {
protected:
    std::vector<QColor> colours(const QString& dots) const
    {
        std::vector<QColor> found;
        for (int dot = 0; dot < 64; ++dot)
            found.push_back(find<Shape>(IndexedName(dots, dot)).fillColor());
        return found;
    }
    // One character per option, Option1 at the left: "1000001" means that Option1 and Option7 are
    // on. The expected strings hold one '1' among the first three characters and one among the
    // last four, which is how the two rows show as separate groups.
    std::string selected() const
    {
        std::string options;
        for (int option = 1; option <= 7; ++option)
            options += find<OptionButton>(QStringLiteral("Option%1").arg(option)).value() ? '1' : '0';
        return options;
    }
    void choose(int option) const
    {
        QTest::mouseClick(&find<OptionButton>(QStringLiteral("Option%1").arg(option)), Qt::LeftButton);
    }
};

// The two rows are independent groups, and a choice recolours all 64 dots of its panel
// without lighting or darkening any of them.
TEST_F(ColourChoice, EachRowRecoloursItsOwnPanelOnly)
{
    start();
    // Fills dot 0 of shaANW, so the checks on its fill style and caption have a filled dot to
    // watch while the colours change.
    QTest::mouseClick(&find<Label>("lbl00"), Qt::LeftButton);
    const std::string leds = litLeds();
    const QString dot0 = find<Label>(IndexedName("lblANW", 0)).caption();
    EXPECT_EQ(colours("Shape1"), std::vector<QColor>(64, kRed));
    EXPECT_EQ(colours("shaANW"), std::vector<QColor>(64, kBlue));
    EXPECT_EQ(selected(), "1000001");

    // Option 2 is chosen twice running: a click on the option that is already on must leave it on.
    const struct {
        int option;
        QColor leds;
        QColor mask;
        const char* selected;
        // clang-format off
    } steps[] = {
        {3, kYellow, kBlue, "0010001"},  {6, kYellow, kYellow, "0010010"},
        {7, kYellow, kBlue, "0010001"},  {2, kGreen, kBlue, "0100001"},
        {2, kGreen, kBlue, "0100001"},   {4, kGreen, kRed, "0101000"},
        {5, kGreen, kGreen, "0100100"},  {1, kRed, kGreen, "1000100"},
    };
    // clang-format on
    for (const auto& step : steps) {
        SCOPED_TRACE(step.option);
        choose(step.option);
        EXPECT_EQ(colours("Shape1"), std::vector<QColor>(64, step.leds));
        EXPECT_EQ(colours("shaANW"), std::vector<QColor>(64, step.mask));
        EXPECT_EQ(selected(), step.selected);
        EXPECT_EQ(litLeds(), leds);
        EXPECT_EQ(find<Shape>(IndexedName("shaANW", 0)).fillStyle(), FillStyle::Solid);
        EXPECT_EQ(find<Label>(IndexedName("lblANW", 0)).caption(), dot0);
    }
}

} // namespace
} // namespace lum::test
