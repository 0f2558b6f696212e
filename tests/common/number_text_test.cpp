/*
 * Checks the conversions between numbers and text: reading a leading decimal number, rounding to
 * 16 bits, and writing file sizes and signed numbers for display. Bad text yields the value read
 * so far or 0, whereas a number outside the 16-bit range yields an empty optional.
 */
#include "common/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace lum {
namespace {

// Blanks are skipped even inside a number, so "1 2" is 12 and "- 5" is -5. The letter d works as
// an exponent sign like e, and an exponent without digits is dropped: "1e+" is 1. A second point
// or a comma ends the number.
TEST(DecimalTextValue, ReadsTheLeadingNumberSkippingBlanks)
{
    // clang-format off
    const struct { const char* text; double value; } cases[] = {
        {"", 0},        {"0", 0},        {"255", 255},     {"12abc", 12},   {"1.5", 1.5},
        {" 5", 5},      {"1e2", 100},    {"1E+2", 100},    {"1d2", 100},    {"25e-1", 2.5},
        {"-5", -5},     {"+7", 7},       {"- 5", -5},      {"1 2", 12},     {"\t9\n", 9},
        {".5", 0.5},    {"1.2.3", 1.2},  {"1e", 1},        {"1e+", 1},      {"abc", 0},
        {"-", 0},       {"--5", 0},      {"ZC", 0},        {"65", 65},      {"1,5", 1},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(DecimalTextValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(DecimalTextValue, ExtremeExponents)
{
    EXPECT_TRUE(std::isinf(DecimalTextValue("1e999")));
    EXPECT_DOUBLE_EQ(DecimalTextValue("1e-999"), 0.0);
}

TEST(RoundToInt16, HalvesGoToTheEvenNeighbour)
{
    // The range is judged after rounding: -32768.5 goes to the even -32768 and fits, while 32767.5
    // in the next test would become 32768 and does not.
    const struct {
        double value;
        int rounded;
    } cases[] = {
        {1.5, 2},     {2.5, 2},         {3.5, 4},           {-0.5, 0},        {-1.5, -2},         {0.4999, 0},
        {254.6, 255}, {32767.0, 32767}, {-32768.0, -32768}, {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const auto& c : cases) {
        const auto rounded = RoundToInt16(c.value);
        // ASSERT leaves the test here, because reading an empty optional on the next line would be
        // undefined.
        ASSERT_TRUE(rounded.has_value()) << c.value;
        EXPECT_EQ(*rounded, c.rounded) << c.value;
    }
}

TEST(RoundToInt16, OutOfRangeIsReportedNotWrapped)
{
    for (double v : {32767.5, 32768.0, -32769.0, 1e9, HUGE_VAL, -HUGE_VAL, std::nan("")})
        EXPECT_FALSE(RoundToInt16(v).has_value()) << v;
}

TEST(FileSizeText, BytesThenKilobytesThenMegabytesWithOneDecimal)
{
    // The unit follows from the byte count before rounding, so 99999 stays in kilobytes and shows
    // as "100,0 kB", while 100000 becomes "0,1 MB". Halves go up: 2150 bytes give "2,2 kB".
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 Bytes"},     {1, "1 Byte"},      {999, "999 Bytes"},    {1000, "1,0 kB"},
        {2149, "2,1 kB"},   {2150, "2,2 kB"},   {99949, "99,9 kB"},    {99999, "100,0 kB"},
        {100000, "0,1 MB"}, {612345, "0,6 MB"}, {12345678, "12,3 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSizeText(c.bytes), c.text) << c.bytes;
}

TEST(DecimalTextWithSignBlank, BlankForNonNegative)
{
    // Zero counts as non-negative and gets the blank, which takes the place of the minus sign.
    EXPECT_EQ(DecimalTextWithSignBlank(0), " 0");
    EXPECT_EQ(DecimalTextWithSignBlank(2047), " 2047");
    EXPECT_EQ(DecimalTextWithSignBlank(32760), " 32760");
    EXPECT_EQ(DecimalTextWithSignBlank(-5), "-5");
}

} // namespace
} // namespace lum
