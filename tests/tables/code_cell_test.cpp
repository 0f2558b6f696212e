#include "tables/code_cell.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace lum {
namespace {

// The rule both the EPROM image and an export read a code cell by.
TEST(CodeCellByte, IsTheHexValueWhenItIsAByte)
{
    // clang-format off
    const struct { const char* text; std::optional<std::uint8_t> byte; } cases[] = {
        {"", 0},        {"00", 0},      {"7F", 0x7F},    {"ff", 0xFF},   {"G1", 0},
        {"1G", 1},      {" 3 E", 0x3E}, {"100", std::nullopt}, {"1FF", std::nullopt},
        {"FFFF", std::nullopt},         {"8000", std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(CodeCellByte(c.text), c.byte) << '"' << c.text << '"';
}

TEST(CodeCellByte, ARefusalNamesTheCellAndShowsALongCodeShortened)
{
    EXPECT_EQ(CodeCellRefusal('M', 7, 0, "1FF"),
              "Tabelle „M“, Zeichen 7, Spalte „00“: Der Code „1FF“ ist kein Byte (00 bis FF).");
    // Of the 33 characters the message keeps the first 24 and puts "…" for the rest.
    EXPECT_EQ(CodeCellRefusal('K', 255, 7, std::string(30, 'F') + "äöü"),
              "Tabelle „K“, Zeichen 255, Spalte „07“: Der Code „" + std::string(24, 'F')
                  + "…“ ist kein Byte (00 bis FF).");
}

} // namespace
} // namespace lum
