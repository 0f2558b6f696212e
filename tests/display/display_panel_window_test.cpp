#include "platform/scroll_bar.hpp"
#include "support/main_window_fixture.hpp"

namespace lum::test {
namespace {

using DisplayPanel = MainWindowTest;

// Column texts stored in a user table and read back: the 64 LEDs follow them as the
// display grid reads them, "1" lit, column 0 first, bottom dot first.
TEST_F(DisplayPanel, TheLedsFollowTheStoredColumnTextsOfEachRecord)
{
    start();
    find<ScrollBar>("hscBereich").setValue(11);
    const struct {
        std::array<const char*, 8> texts;
        std::array<const char*, 8> columns;
    } cases[] = {
        {{"FF", "81", "81", "81", "81", "81", "81", "FF"},
         {"11111111", "10000001", "10000001", "10000001", "10000001", "10000001", "10000001", "11111111"}},
        {{"ff", "1FF", "FFFF", "", "G1", "1G", "100", "8000"},
         {"11111111", "11111111", "00000000", "00000000", "00000000", "10000000", "11111111", "00000000"}},
    };
    int record = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts[1]);
        for (int column = 0; column < 8; ++column)
            typeInto(column, c.texts[static_cast<std::size_t>(column)]);
        click(DataArrow::Next);
        click(DataArrow::Previous); // back on the record: lblZC changes, the panel follows

        std::string expected;
        for (const char* column : c.columns)
            expected += column;
        EXPECT_EQ(litLeds(), expected);
        EXPECT_EQ(find<Label>("lblZCHEX").caption(), QStringLiteral("0%1").arg(record));
        click(DataArrow::Next);
        ++record;
    }
    click(DataArrow::Last);
    EXPECT_EQ(find<Label>("lblZCHEX").caption(), "FF");
    EXPECT_EQ(litLeds(), LedsOf(FixtureCodes(11, 255)));
}

} // namespace
} // namespace lum::test
