/*
 * Checks writing numbers as upper-case hex text and reading such text back as a signed 32-bit
 * number. Reading does not throw on odd input: it takes the leading digits, and what follows the
 * first foreign character is ignored.
 */
#include "common/hex_text.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace lum {
namespace {

TEST(HexByteText, TwoUpperCaseDigits)
{
    const struct {
        std::uint8_t byte;
        const char* text;
    } cases[] = {
        {0x00, "00"}, {0x05, "05"}, {0x0A, "0A"}, {0x3E, "3E"}, {0x80, "80"}, {0xFF, "FF"},
    };
    // Widened to int so that a failure shows the number and not a character.
    for (const auto& c : cases)
        EXPECT_EQ(HexByteText(c.byte), c.text) << int{c.byte};
}

TEST(HexText, NoLeadingZeros)
{
    const struct {
        std::uint32_t value;
        const char* text;
    } cases[] = {
        {0, "0"}, {8, "8"}, {2047, "7FF"}, {2072, "818"}, {30720, "7800"}, {32767, "7FFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexText(c.value), c.text) << c.value;
}

// Up to four digits are read as a signed 16-bit number, so "FFFF" is -1 and "8000" is -32768,
// while "10000" has five and gives 65536. Blanks, tabs and line feeds between digits are skipped,
// so " 1 F" is 0x1F or 31, but a carriage return ends the number: "1\r0" is 1. Text that starts
// with another character gives 0.
TEST(HexTextValue, ReadsTheLeadingHexDigitsAsA16Or32BitNumber)
{
    // clang-format off
    const struct { const char* text; std::int32_t value; } cases[] = {
        {"", 0},            {"00", 0},          {"7F", 127},        {"ff", 255},
        {"FF", 255},        {"F", 15},          {"1FF", 511},       {"100", 256},
        {"7FFF", 32767},    {"FFFF", -1},       {"8000", -32768},   {"1G", 1},
        {"G1", 0},          {"0G", 0},          {" 1 F", 31},       {"\t1\nF", 31},
        {"10000", 65536},   {"FFFFFFFF", -1},   {"80000000", std::numeric_limits<std::int32_t>::min()},
        {"7FFFFFFF", 2147483647}, {"aBc", 0xABC}, {"-1", 0}, {"&H10", 0}, {"1\r0", 1},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(HexTextValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(HexTextValue, MoreThanEightDigitsIsSoundNotACrash)
{
    // A number that needs more than eight digits gives the largest value and does not wrap.
    // Leading zeros do not count towards the eight, so "00000000FFFFFFFF" is still -1.
    const auto saturated = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"100000000", saturated}, {"FFFFFFFFF", saturated}, {"0123456789ABCDEF0123456789ABCDEF01234567", saturated},
        {"000000001", 1}, // leading zeros only: still the value of eight digits
        {"00000000FFFFFFFF", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexTextValue(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace lum
