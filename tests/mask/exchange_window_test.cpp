#include "mask_window_support.hpp"

#include "common/colors.hpp"
#include "platform/command_button.hpp"
#include "platform/option_button.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"

#include <QApplication>
#include <QLineEdit>

namespace lum::test {
namespace {

using Codes = std::array<std::string, 8>;

class Exchange : public MaskWindowTest {
protected:
    static Codes storedColumns(const QJsonArray& sheets, const std::string& sheet, int record)
    {
        Codes codes;
        for (int column = 0; column < 8; ++column)
            codes[static_cast<std::size_t>(column)] = CodeIn(sheets, sheet, record, column);
        return codes;
    }
};

const DotPicture kDiagonal = {
    ".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#.......",
};
const Codes kDiagonalCodes = {"01", "02", "04", "08", "10", "20", "40", "80"};

// Drawn on the mask, handed to a user table, stored when the record is left.
TEST_F(Exchange, AHandedOverCharacterReachesTheWorkbookWhenTheRecordIsLeft)
{
    start();
    find<ScrollBar>("hscBereich").setValue(11); // "K"
    draw(kDiagonal);
    find<ScrollBar>("hscBereich").setValue(13); // "M": the codes under the mask read "00"
    ASSERT_EQ(maskCodes()[0], "00");

    QTest::mouseClick(&find<CommandButton>("cmdÜbergeben"), Qt::LeftButton);
    EXPECT_EQ(maskCodes(), kDiagonalCodes);
    EXPECT_EQ(entryTexts(), kDiagonalCodes);
    EXPECT_EQ(litLeds(), LedsOf(kDiagonalCodes));
    EXPECT_EQ(litLeds(), litMask());
    // The labels of the stored fields and the file still hold the old codes.
    EXPECT_EQ(find<Label>(IndexedName("lblSP", 7)).caption().toStdString(), FixtureCode(13, 0, 7));
    EXPECT_EQ(storedColumns(storedSheets(), "M", 0), FixtureCodes(13, 0));

    // Taking the picture back changes nothing.
    QTest::mouseClick(&find<CommandButton>("cmdÜbernehmen"), Qt::LeftButton);
    EXPECT_EQ(maskPicture(), PictureText(kDiagonal));

    click(DataArrow::Next);
    EXPECT_TRUE(boxes_.shown().empty()) << boxes_.shown()[0].text; // the codes pass the check
    const QJsonArray sheets = storedSheets();
    EXPECT_EQ(storedColumns(sheets, "M", 0), kDiagonalCodes);
    EXPECT_EQ(storedColumns(sheets, "M", 1), FixtureCodes(13, 1));
    EXPECT_EQ(storedColumns(sheets, "K", 0), FixtureCodes(11, 0));
}

// The mask takes the picture the LEDs show, not what has been typed since, and keeps
// its own colour.
TEST_F(Exchange, TakingOverCopiesTheLedsStatesOnly)
{
    start();
    QTest::mouseClick(&find<OptionButton>("Option2"), Qt::LeftButton); // green LEDs
    QTest::mouseClick(&find<CommandButton>("cmdÜbernehmen"), Qt::LeftButton);
    EXPECT_EQ(litMask(), LedsOf(FixtureCodes(1, 0)));
    EXPECT_EQ(maskCodes(), FixtureCodes(1, 0));
    EXPECT_EQ(circle(0).fillColor(), ToQColor(QBColor::LightBlue));

    find<ScrollBar>("hscBereich").setValue(11);
    for (int column = 0; column < 8; ++column)
        typeInto(column, "00");
    QTest::mouseClick(&find<CommandButton>("cmdÜbernehmen"), Qt::LeftButton);
    EXPECT_EQ(maskCodes(), FixtureCodes(11, 0));

    // Once the typed codes are stored and shown, the mask goes dark with them.
    click(DataArrow::Next);
    click(DataArrow::Previous);
    QTest::mouseClick(&find<CommandButton>("cmdÜbernehmen"), Qt::LeftButton);
    EXPECT_EQ(litMask(), std::string(64, '0'));
    EXPECT_EQ(maskCodes(), (Codes{"00", "00", "00", "00", "00", "00", "00", "00"}));
}

// "Übergeben" keeps the focus after a click; a built-in table chosen next disables it.
// The focus goes on to the next control that can take it, and what stands there is
// not selected: the next key adds to it instead of replacing it.
TEST_F(Exchange, DisablingUebergebenWithTheFocusKeepsTheTextWhereTheFocusGoes)
{
    LUM& window = start();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto& bar = find<ScrollBar>("hscBereich");
    bar.setValue(11);
    auto& handOver = find<CommandButton>("cmdÜbergeben");
    handOver.setFocus();
    ASSERT_TRUE(handOver.hasFocus());

    bar.setValue(1);
    ASSERT_FALSE(handOver.isEnabled());
    auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr) << "the focus went to no text box";
    EXPECT_EQ(focused->objectName(), QString("Text2(0)"));
    EXPECT_FALSE(focused->hasSelectedText());
    const QString before = focused->text();
    QTest::keyClick(focused, Qt::Key_5);
    EXPECT_EQ(focused->text(), before + "5");
}

} // namespace
} // namespace lum::test
