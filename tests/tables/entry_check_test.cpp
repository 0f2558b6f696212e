#include "tables/entry_check.hpp"

#include <gtest/gtest.h>

namespace lum {
namespace {

TEST(CheckEntryText, OutcomesInTheOrderOfTheTests)
{
    constexpr auto ok = EntryCheck::Accepted;
    constexpr auto length = EntryCheck::WrongLength;
    constexpr auto text = EntryCheck::WrongText;
    // clang-format off
    const struct { const char* entry; EntryCheck outcome; } cases[] = {
        {"00", ok},      {"FF", ok},      {"7F", ok},       {"1G", ok},      {"01", ok},
        {"0G", text},    {"G0", text},    {"G1", text},     {"ff", text},    {"0f", text},
        {"  ", text},    {"--", text},    {"F", length},    {"0FF", length}, {"", length},
        {"000", length}, {" 00", length}, {"FF\n", length},
        {"abc", text},   // lower case is tested before the length
        {"xyz1", text},
        // Judged as the stored Windows-1252 text: one character each, upper-case forms.
        {"Ä1", text},    {"1Ä", ok},      {"ä1", text},     {"1ä", text},    {"é", text},
        {"š0", text},    {"œ0", text},    {"ž0", text},     {"ÿ0", text},    {"þ0", text},
        {"1ß", ok},      {"1÷", ok},      {"1µ", ok},       {"ÄÄ", text},    {"Ä", length},
        {"1\xE2\x82\xAC", ok},           // the euro sign is one character
        {"1\xF0\x9F\x98\x80", ok},       // no Windows-1252 code: one "?"
        {"1\xFF", ok},                   // malformed UTF-8 byte: one "?"
        {"\xC3", length},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(CheckEntryText(c.entry), c.outcome) << '"' << c.entry << '"';
}

} // namespace
} // namespace lum
