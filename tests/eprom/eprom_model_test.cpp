/*
 * Checks the pure arithmetic and text rules under an EPROM image: the chip types with their sizes,
 * the mapping from bank, record and field to an address and back, the address texts, and the point
 * at which a progress cell turns red. Each check compares free functions or small values with
 * tables of expected results, so no window, file or record source takes part.
 */
#include "common/eprom_bank.hpp"
#include "common/eprom_type.hpp"
#include "eprom/address_text.hpp"
#include "eprom/progress_row.hpp"
#include "tables/character_table.hpp"

#include <gtest/gtest.h>

namespace lum {
namespace {

TEST(EpromType, ChipsBanksAndSizes)
{
    struct Case {
        int index;
        std::string_view chip;
        int banks;
        std::size_t size;
    };
    const Case cases[] = {{0, "2764", 4, 8192}, {1, "27128", 8, 16384}, {2, "27256", 16, 32768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chip);
        const EpromType type(c.index);
        EXPECT_EQ(type.chipName(), c.chip);
        EXPECT_EQ(type.bankCount(), c.banks);
        EXPECT_EQ(type.imageSize(), c.size);
        EXPECT_EQ(EpromType::fromChipName(c.chip), type);
        EXPECT_EQ(EpromType::fromImageSize(c.size), type);
    }
    // A lookup by name needs the exact text: a trailing blank or a neighbouring chip size gives no
    // value, not the nearest type.
    for (std::string_view wrong : {"", "2716", "27512", "27256 ", "32k"})
        EXPECT_FALSE(EpromType::fromChipName(wrong).has_value()) << wrong;
    for (std::size_t wrong : {0u, 2048u, 8191u, 8193u, 32767u, 65536u})
        EXPECT_FALSE(EpromType::fromImageSize(wrong).has_value()) << wrong;
    EXPECT_THROW(EpromType(3), std::out_of_range);
    EXPECT_THROW(EpromType(-1), std::out_of_range);
}

TEST(EpromBank, AddressOfFieldOfRecordOfBank)
{
    // A bank holds 256 records of 8 bytes, so the address is bank * 2048 + record * 8 + field.
    // Bank 2, record 10, field 3 gives 4096 + 80 + 3 = 4179.
    EXPECT_EQ(EpromAddress(0, 0, 0), 0);
    EXPECT_EQ(EpromAddress(1, 3, 0), 2072);
    EXPECT_EQ(EpromAddress(2, 10, 3), 4179);
    EXPECT_EQ(EpromAddress(15, 255, 7), 32767);
    // The values sit on both sides of the field, record and bank limits, where a wrong divisor in
    // the way back would show first.
    for (const int address : {0, 7, 8, 2047, 2048, 2571, 4179, 32767}) {
        const EpromPlace place = EpromPlaceOf(address);
        EXPECT_EQ(EpromAddress(place.bank, place.record, place.field), address);
        EXPECT_LT(place.record, 256);
        EXPECT_LT(place.field, 8);
    }
    EXPECT_EQ(CodeFieldName(0), "00");
    EXPECT_EQ(CodeFieldName(7), "07");
}

TEST(EpromAddressTexts, ExamplesWithAllTheirBlanks)
{
    struct Case {
        int bank, record;
        const char* range;
        const char* address;
    };
    const Case cases[] = {
        {0, 0, "  Adreßbereich:  0 -  2047   ( 0 - 7FF HEX )", " 0     ( 0 HEX)"},
        {0, 1, "  Adreßbereich:  0 -  2047   ( 0 - 7FF HEX )", " 8     ( 8 HEX)"},
        {1, 3, "  Adreßbereich:  2048 -  4095   ( 800 - FFF HEX )", " 2072     ( 818 HEX)"},
        {3, 255, "  Adreßbereich:  6144 -  8191   ( 1800 - 1FFF HEX )", " 8184     ( 1FF8 HEX)"},
        {15, 255, "  Adreßbereich:  30720 -  32767   ( 7800 - 7FFF HEX )", " 32760     ( 7FF8 HEX)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bank " << c.bank << ", record " << c.record);
        EXPECT_EQ(EpromRangeText(c.bank), c.range);
        EXPECT_EQ(EpromAddressText(c.bank, c.record), c.address);
    }
}

TEST(ProgressRow, CellsTurnRedAsRecordsGoBy)
{
    struct Case {
        int cell, record;
        bool red;
    };
    // Cell 0 is red from record 0 on; a later cell c turns red at record 10 * c + 1, so cell 2 is
    // still yellow at 20 and red at 21.
    const Case cases[] = {
        {0, 0, true},   {0, 255, true}, {1, 0, false},   {1, 10, false},   {1, 11, true},
        {2, 20, false}, {2, 21, true},  {23, 231, true}, {24, 240, false}, {24, 241, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsProgressCellRed(c.cell, c.record), c.red) << "cell " << c.cell << ", record " << c.record;

    auto redCells = [](int record) {
        int count = 0;
        for (int cell = 0; cell < kProgressCellCount; ++cell)
            count += IsProgressCellRed(cell, record) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(redCells(0), 1);
    EXPECT_EQ(redCells(240), 24); // cell 24 still yellow
    EXPECT_EQ(redCells(241), 25);
    EXPECT_EQ(redCells(255), 25);
}

} // namespace
} // namespace lum
