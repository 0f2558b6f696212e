/*
 * Checks small conversion helpers against fixed values: dot positions, table letters, colours,
 * screen units, directory paths and error texts. The tests share no state and can run in any
 * order. Most expected values are written out as literals, so a change in a helper's numbering,
 * rounding or wording shows up here.
 */
#include "common/colors.hpp"
#include "common/dot_index.hpp"
#include "common/program_directory.hpp"
#include "common/system_error_text.hpp"
#include "common/table_letter.hpp"
#include "common/twips.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace lum {
namespace {

TEST(DotIndex, ColumnAndRow)
{
    // Dots are counted down each column in turn, index = column * 8 + row: column 2, row 3 gives 2
    // * 8 + 3 = 19. Each case is also turned back into column and row.
    const struct {
        int column, row, index;
    } cases[] = {
        {0, 0, 0}, {0, 7, 7}, {1, 0, 8}, {2, 3, 19}, {7, 0, 56}, {7, 7, 63},
    };
    for (const auto& c : cases) {
        const DotIndex dot = DotIndex::at(c.column, c.row);
        EXPECT_EQ(dot.value, c.index);
        EXPECT_EQ(dot.column(), c.column);
        EXPECT_EQ(dot.row(), c.row);
    }
}

TEST(TableLetter, LettersAndSheetNames)
{
    EXPECT_EQ(TableLetter(1), 'A');
    EXPECT_EQ(TableLetter(10), 'J');
    EXPECT_EQ(TableLetter(11), 'K');
    EXPECT_EQ(TableLetter(26), 'Z');
    EXPECT_EQ(TableSheetName(1), "A$");
    EXPECT_EQ(TableSheetName(11), "K$");
    // Numbers run from 1 to 26; the first value on either side throws and yields no letter.
    EXPECT_THROW(TableLetter(0), std::out_of_range);
    EXPECT_THROW(TableLetter(27), std::out_of_range);
    // The user's tables begin at number 11, the letter K.
    EXPECT_FALSE(IsUserTable(10));
    EXPECT_TRUE(IsUserTable(11));
}

TEST(QBColor, PaletteEntriesUsed)
{
    EXPECT_EQ(ToRgb(QBColor::Black), (Rgb{0, 0, 0}));
    EXPECT_EQ(ToRgb(QBColor::LightBlue), (Rgb{0, 0, 255}));
    EXPECT_EQ(ToRgb(QBColor::LightGreen), (Rgb{0, 255, 0}));
    EXPECT_EQ(ToRgb(QBColor::LightRed), (Rgb{255, 0, 0}));
    EXPECT_EQ(ToRgb(QBColor::Yellow), (Rgb{255, 255, 0}));
}

TEST(Twips, FifteenPerPixel)
{
    // Fifteen twips make a pixel, so 5860 / 15 = 390.67 gives 391, while 7 / 15 = 0.47 gives 0 and
    // 8 / 15 = 0.53 gives 1.
    EXPECT_EQ(TwipsToPixels(6045), 403);
    EXPECT_EQ(TwipsToPixels(6615), 441);
    EXPECT_EQ(TwipsToPixels(5860), 391); // rounded to the nearest pixel
    EXPECT_EQ(TwipsToPixels(7), 0);
    EXPECT_EQ(TwipsToPixels(8), 1);
    EXPECT_EQ(PixelsToTwips(217), 3255);
}

TEST(ProgramDirectory, EndsInOneSeparator)
{
    EXPECT_EQ(WithTrailingSeparator("/opt/lum"), "/opt/lum/");
    EXPECT_EQ(WithTrailingSeparator("/opt/lum/"), "/opt/lum/");
    // The root is its own separator and must not become "//".
    EXPECT_EQ(WithTrailingSeparator("/"), "/");
    const std::string dir = ProgramDirectory();
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(SystemErrorText, GermanForTheCommonCasesSystemTextOtherwise)
{
    EXPECT_EQ(SystemErrorText(EACCES), "keine Berechtigung");
    EXPECT_EQ(SystemErrorText(ENOSPC), "Datenträger voll");
    EXPECT_EQ(SystemErrorText(ENOENT), "Datei oder Verzeichnis nicht gefunden");
    // EXDEV stands for the errors without a German text, which fall back to strerror.
    EXPECT_EQ(SystemErrorText(EXDEV), std::strerror(EXDEV));
}

TEST(WriteErrorText, ReasonsInGerman)
{
    EXPECT_EQ(WriteErrorText(EACCES), "keine Schreibberechtigung");
    EXPECT_EQ(WriteErrorText(EROFS), "keine Schreibberechtigung");
    EXPECT_EQ(WriteErrorText(ENOSPC), "Datenträger voll");
    // When writing, ENOENT is put down to the directory, unlike in SystemErrorText, where it may
    // be the file.
    EXPECT_EQ(WriteErrorText(ENOENT), "Verzeichnis nicht gefunden");
    EXPECT_FALSE(WriteErrorText(EBUSY).empty());
}

} // namespace
} // namespace lum
