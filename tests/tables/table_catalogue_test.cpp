/*
 * Pins down what a table number and a caption stand for: the description, and whether direct entry
 * is possible. One loop ties the caption functions to the number functions for the tables that
 * exist. Beyond those, the numbers tried here throw, while captions still give an answer.
 */
#include "tables/table_catalogue.hpp"

#include "common/table_letter.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lum {
namespace {

TEST(TableCatalogue, DescriptionsAndDirectEntry)
{
    // clang-format off
    const struct { int table; const char* description; bool directEntry; } cases[] = {
        {1, "ASCII", false},       {2, "DEZ 0-F", false},     {3, "HEX 00-FF", false},
        {4, "Würfel", false},      {5, "leer", false},        {10, "leer", false},
        {11, "Bereich- 1", true},  {12, "Bereich- 2", true},  {19, "Bereich- 9", true},
        {20, "Bereich- 10", true}, {26, "Bereich- 16", true},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(TableDescription(c.table), c.description) << c.table;
        EXPECT_EQ(IsDirectEntryPossible(c.table), c.directEntry) << c.table;
    }
    EXPECT_THROW(TableDescription(0), std::out_of_range);
    EXPECT_THROW(TableDescription(27), std::out_of_range);
}

TEST(TableCatalogue, CaptionOfEveryTableAgreesWithItsNumber)
{
    for (int table = 1; table <= kTableCount; ++table) {
        const std::string caption(1, TableLetter(table));
        EXPECT_EQ(CaptionTableDescription(caption), TableDescription(table)) << caption;
        EXPECT_EQ(IsUserTableCaption(caption), IsDirectEntryPossible(table)) << caption;
    }
}

TEST(TableCatalogue, CaptionsThatNameNoTable)
{
    // The first byte decides, as its code less 64: "a" is 97, which gives 33, and 33 - 10 makes
    // Bereich- 23. The byte has to count as unsigned: C3 is 195, hence 131 and Bereich- 121, but
    // would be negative where char is signed. "0" (48) and "@" (64) lie before the first letter
    // and get an empty description.
    const struct {
        const char* caption;
        bool user;
        const char* description;
    } cases[] = {
        {"Inhalt", false, "leer"}, // the start-up caption: code 73, "I"
        {"", false, ""},
        {"0", false, ""},
        {"@", false, ""},
        {"Kx", true, "Bereich- 1"},
        {"a", true, "Bereich- 23"},
        {"\xC3\x84", true, "Bereich- 121"}, // first byte of "Ä"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUserTableCaption(c.caption), c.user) << '"' << c.caption << '"';
        EXPECT_EQ(CaptionTableDescription(c.caption), c.description) << '"' << c.caption << '"';
    }
}

} // namespace
} // namespace lum
