/*
 * Checks the text shown for a character number: a visible character stands for itself in UTF-8, an
 * invisible one gets a short name.
 */
#include "convert/character_name.hpp"

#include <gtest/gtest.h>

#include <set>

namespace lum::test {
namespace {

// From 0x80 to 0x9F the Windows-1252 character counts, and its five unassigned numbers, 0x81,
// 0x8D, 0x8F, 0x90 and 0x9D, take the name of their control code.
TEST(CharacterName, IsTheCharacterOrTheNameOfAnInvisibleOne)
{
    // clang-format off
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0x00, "NUL"}, {0x0A, "LF"},   {0x1F, "US"},  {0x20, "SP"},  {0x21, "!"},
        {0x41, "A"},   {0x7E, "~"},    {0x7F, "DEL"}, {0x80, "€"},   {0x81, "HOP"},
        {0x8D, "RI"},  {0x8F, "SS3"},  {0x90, "DCS"}, {0x97, "—"},   {0x9D, "OSC"},
        {0x9F, "Ÿ"},
        {0xA0, "NBSP"}, {0xAD, "SHY"}, {0xC4, "Ä"},   {0xDF, "ß"},   {0xFF, "ÿ"},
    };
    // clang-format on
    for (const auto& [number, name] : cases)
        EXPECT_EQ(CharacterName(number), name) << int(number);
}

TEST(CharacterName, TellsEveryNumberApart)
{
    std::set<std::string> names;
    for (int number = 0; number < 256; ++number) {
        const std::string name = CharacterName(static_cast<std::uint8_t>(number));
        EXPECT_TRUE(names.insert(name).second) << number << " " << name;
    }
}

} // namespace
} // namespace lum::test
