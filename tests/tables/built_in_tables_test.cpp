// The look of the delivered workbook's built-in tables, read back from the file the
// generator writes, as the program reads it.
#include "common/character_code.hpp"
#include "common/cp1252.hpp"
#include "common/hex_text.hpp"
#include "tables/workbook_store.hpp"

#include "support/run_command.hpp"
#include "support/test_paths.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

namespace lum::test {
namespace {

using Table = std::array<CharacterCode, 256>;

// True for a character with no dot lit, such as the space.
bool IsEmpty(const CharacterCode& code)
{
    for (auto byte : code)
        if (byte != 0)
            return false;
    return true;
}

// Each byte is one column and each bit one row, bit 0 being the bottom: 0x81 in column 0 lights
// the lowest and the highest dot at the left edge.
bool IsLit(const CharacterCode& code, int column, int row)
{
    return ((code[static_cast<std::size_t>(column)] >> row) & 1) != 0;
}

// Draws a character for failure messages. Rows run from 7 down to 0 so that it appears upright,
// and the leading line break keeps the first row aligned with the others.
std::string Picture(const CharacterCode& code)
{
    std::string text = "\n";
    for (int row = 7; row >= 0; --row) {
        for (int column = 0; column < 8; ++column)
            text += IsLit(code, column, row) ? '#' : '.';
        text += '\n';
    }
    return text;
}

// Runs the generator and reads its workbook once for the whole suite. The tests only read the
// shared tables, so their order does not matter.
class BuiltInTables : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scratch_ = new ScratchDir;
        const auto workbook = *scratch_ / "LUM-COD";
        const auto glyphs = SourceDir() / "src" / "convert" / "delivered" / "glyphs";
        // Nothing is read unless the generator exits with 0: the assertion leaves this function,
        // and tables_ stays empty.
        ASSERT_EQ(RunCommand({LUM_MAKE_WORKBOOK, glyphs.string(), workbook.string()}).exitCode, 0);
        const auto store = WorkbookStore::open(workbook.string());
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const std::string sheet(1, letter);
            // Indexing the map creates the table, which the loops below fill in place.
            Table& table = tables_[letter];
            // The record number is the character code and the fields "00" to "07" are its columns,
            // so record 65 of sheet "A" holds the picture of the letter A. A field text "3E"
            // becomes the byte 0x3E.
            for (std::size_t k = 0; k < 256; ++k)
                for (std::size_t f = 0; f < 8; ++f)
                    table[k][f] =
                        static_cast<std::uint8_t>(HexTextValue(store->fieldText(sheet, k, "0" + std::to_string(f))));
        }
    }
    static void TearDownTestSuite()
    {
        // Deletes the directory with the workbook in it. The tests work on the copies in tables_,
        // not on the file.
        delete scratch_;
        tables_.clear();
    }
    // at() throws for a letter that was not loaded, where operator[] would add a blank table and
    // let the tests for emptiness pass.
    static const Table& table(char letter) { return tables_.at(letter); }

private:
    static inline ScratchDir* scratch_ = nullptr;
    static inline std::map<char, Table> tables_;
};

TEST_F(BuiltInTables, AsciiCoversPrintableAndWesternCharactersAllDifferent)
{
    const Table& ascii = table('A');
    std::set<int> required;
    // Codes 33 to 126 are the printable ASCII characters without the space, which is expected to
    // be blank further down.
    for (int code = 33; code <= 126; ++code)
        required.insert(code);
    // These are UTF-8 texts, but the table is indexed by Windows-1252 code: "€" is three bytes
    // here and the single code 0x80 there. The cast to unsigned char keeps that 128 from turning
    // negative where char is signed.
    for (const char* letter :
         {"Ä", "Ö", "Ü", "ä", "ö", "ü", "ß", "°", "§", "µ", "€", "£", "±", "²", "³", "½", "à", "á", "â", "è", "é",
          "ê", "ë", "ì", "í", "î", "ï", "ò", "ó", "ô", "ù", "ú", "û", "À", "É", "Ê", "È", "Ô", "Ù", "ç", "ñ"})
        required.insert(static_cast<unsigned char>(Utf8ToCp1252(letter).bytes.at(0)));
    for (int code : required)
        EXPECT_FALSE(IsEmpty(ascii[static_cast<std::size_t>(code)]))
            << "code " << HexByteText(static_cast<std::uint8_t>(code));

    EXPECT_TRUE(IsEmpty(ascii[' ']));
    // Control characters, and the five codes from 0x81 to 0x9D that Windows-1252 leaves
    // unassigned.
    for (int code : {0, 1, 9, 10, 13, 27, 31, 127, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_TRUE(IsEmpty(ascii[static_cast<std::size_t>(code)])) << "code " << code;

    // Maps a picture to the first code that has it. A second code with the same picture is not
    // inserted, and where then points to the earlier one for the message.
    std::map<CharacterCode, int> seen;
    for (int code = 0; code < 256; ++code) {
        const auto& glyph = ascii[static_cast<std::size_t>(code)];
        // Blank characters are alike by design and would be reported as duplicates.
        if (IsEmpty(glyph))
            continue;
        const auto [where, inserted] = seen.emplace(glyph, code);
        EXPECT_TRUE(inserted) << "codes " << where->second << " and " << code << " look alike" << Picture(glyph);
    }
}

TEST_F(BuiltInTables, AsciiLettersShareOneBaselineAndOnlyDescendersUseTheBottomRow)
{
    const Table& ascii = table('A');
    const std::string descenders = "gjpqy";
    // Bit 0 of a column byte is the bottom row, so one column with it set is enough.
    auto usesBottomRow = [](const CharacterCode& code) {
        for (auto byte : code)
            if ((byte & 1) != 0)
                return true;
        return false;
    };
    // Bit 1 is the row above the bottom one, on which the letters stand.
    auto usesBaselineRow = [](const CharacterCode& code) {
        for (auto byte : code)
            if ((byte & 2) != 0)
                return true;
        return false;
    };
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const auto& glyph = ascii[static_cast<std::size_t>(letter)];
        EXPECT_FALSE(usesBottomRow(glyph)) << letter << Picture(glyph);
        EXPECT_TRUE(usesBaselineRow(glyph)) << letter << Picture(glyph);
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const auto& glyph = ascii[static_cast<std::size_t>(letter)];
        const bool descends = descenders.find(letter) != std::string::npos;
        // Works both ways: g, j, p, q and y must reach the bottom row, and the other small letters
        // must stay off it.
        EXPECT_EQ(usesBottomRow(glyph), descends) << letter << Picture(glyph);
    }
    for (char digit = '0'; digit <= '9'; ++digit)
        EXPECT_TRUE(usesBaselineRow(ascii[static_cast<std::size_t>(digit)])) << digit;
}

TEST_F(BuiltInTables, DecimalTableRepeatsEverySixteen)
{
    const Table& decimal = table('B');
    std::set<CharacterCode> first16;
    for (std::size_t n = 0; n < 16; ++n) {
        EXPECT_FALSE(IsEmpty(decimal[n])) << n;
        first16.insert(decimal[n]);
    }
    EXPECT_EQ(first16.size(), 16u);
    // Comparing neighbours 16 apart up to 239 and 255 ties the whole table to its first 16
    // entries: 35 equals 19, which equals 3.
    for (std::size_t n = 0; n + 16 < 256; ++n)
        EXPECT_EQ(decimal[n], decimal[n + 16]) << n;
}

TEST_F(BuiltInTables, HexTableHasTwoHundredFiftySixDifferentPictures)
{
    const Table& hex = table('C');
    // A set drops equal pictures, so 256 members mean that no two codes look alike.
    const std::set<CharacterCode> distinct(hex.begin(), hex.end());
    EXPECT_EQ(distinct.size(), 256u);
}

// The pips of a die face: 8-connected groups of lit dots.
std::vector<std::vector<std::pair<int, int>>> PipsOf(const CharacterCode& code)
{
    // Takes the lit dots column by column and grows a group from each one not yet visited. Dots
    // that touch only at a corner join the same group, so two pips must have a dark gap between
    // them to count as two.
    std::vector<std::vector<std::pair<int, int>>> groups;
    bool visited[8][8] = {};
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 8; ++r) {
            if (!IsLit(code, c, r) || visited[c][r])
                continue;
            std::vector<std::pair<int, int>> group, stack{{c, r}};
            // Marked when put on the stack, not when taken off, so that a dot reached from several
            // neighbours enters the group once.
            visited[c][r] = true;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                group.emplace_back(x, y);
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        const int nx = x + dx, ny = y + dy;
                        // The range is tested first, since IsLit and visited must not be indexed
                        // outside 0 to 7. The centre dot itself, dx and dy both 0, is already
                        // visited.
                        if (nx >= 0 && nx < 8 && ny >= 0 && ny < 8 && IsLit(code, nx, ny) && !visited[nx][ny]) {
                            visited[nx][ny] = true;
                            stack.emplace_back(nx, ny);
                        }
                    }
            }
            groups.push_back(group);
        }
    }
    return groups;
}

TEST_F(BuiltInTables, DieFacesHaveSeparatedPipsThatCountTheFace)
{
    const Table& dice = table('D');
    EXPECT_TRUE(IsEmpty(dice[0]));
    for (std::size_t n = 1; n < 256; ++n) {
        // The faces repeat from character 1 on: 1 gives 1, 6 gives 6, 7 gives 1 again and 255
        // gives 3. Character 0 is blank.
        const auto face = (n - 1) % 6 + 1;
        const auto pips = PipsOf(dice[n]);
        EXPECT_EQ(pips.size(), face) << "character " << n << Picture(dice[n]);
        for (const auto& pip : pips) {
            // Four dots that all lie within one step of the lowest column and row can only form a
            // 2 x 2 block; the count alone would also accept a line of four.
            ASSERT_EQ(pip.size(), 4u) << "character " << n << Picture(dice[n]);
            // Starts above the highest index, 7, so the first dot always replaces it.
            int minColumn = 8, minRow = 8;
            for (const auto& [c, r] : pip) {
                minColumn = std::min(minColumn, c);
                minRow = std::min(minRow, r);
            }
            for (const auto& [c, r] : pip)
                EXPECT_TRUE(c - minColumn <= 1 && r - minRow <= 1) << "a pip is not a 2 x 2 block";
        }
    }
}

TEST_F(BuiltInTables, EmptyTablesAndUserTablesStartAllZero)
{
    // Sheets "A" to "D" carry the built-in pictures; the rest must hold zeros throughout.
    for (char letter = 'E'; letter <= 'Z'; ++letter)
        for (const auto& code : table(letter))
            ASSERT_TRUE(IsEmpty(code)) << letter;
}

} // namespace
} // namespace lum::test
