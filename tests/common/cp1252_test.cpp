/*
 * Checks the conversion between Windows code page 1252 and Unicode, for single codes and for whole
 * UTF-8 strings. Encoding returns the bytes together with a lossless flag, which must turn false
 * as soon as a question mark replaces something.
 */
#include "common/cp1252.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace lum {
namespace {

TEST(Cp1252, KnownCodes)
{
    const struct {
        unsigned char byte;
        char32_t cp;
    } cases[] = {
        {0x41, U'A'}, {0x80, U'€'}, {0x8A, U'Š'}, {0x9F, U'Ÿ'}, {0xA7, U'§'}, {0xB0, U'°'},
        {0xB5, U'µ'}, {0xC4, U'Ä'}, {0xDF, U'ß'}, {0xE4, U'ä'}, {0xFC, U'ü'}, {0xFF, U'ÿ'},
    };
    for (const auto& c : cases) {
        // The byte is widened to int for the message, as an unsigned char would be printed as a
        // character.
        EXPECT_EQ(Cp1252ToCodePoint(c.byte), c.cp) << int{c.byte};
        EXPECT_EQ(CodePointToCp1252(c.cp), std::optional<unsigned char>(c.byte)) << int{c.byte};
    }
}

TEST(Cp1252, UndefinedCodesMapToTheirC1Controls)
{
    // These five bytes have no character in the code page. Each maps to the code point of the same
    // number, 0x81 to U+0081, which is what lets the round trip below cover all 256 values.
    for (int byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(Cp1252ToCodePoint(static_cast<unsigned char>(byte)), static_cast<char32_t>(byte));
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    // The counter is an int because an unsigned char could never reach 256. The string starts with
    // a zero byte, so the conversions must go by length and not stop there.
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const auto back = Utf8ToCp1252(Cp1252ToUtf8(all));
    EXPECT_TRUE(back.lossless);
    EXPECT_EQ(back.bytes, all);
}

TEST(Cp1252, GermanTextBothWays)
{
    const std::string utf8 = "Größe ändern – Fußgänger über die Brücke, 5 €";
    const auto encoded = Utf8ToCp1252(utf8);
    EXPECT_TRUE(encoded.lossless);
    // The literal is split because a hex escape takes as many hex digits as follow: "\xDFe" would
    // be read as one escape. Five bytes cover "Größe", as ö and ß take one byte each here.
    EXPECT_EQ(encoded.bytes.substr(0, 5), "Gr\xF6\xDF"
                                          "e");
    EXPECT_EQ(Cp1252ToUtf8(encoded.bytes), utf8);
}

TEST(Cp1252, UnencodableAndMalformedBecomeQuestionMarks)
{
    // One question mark can stand for several bytes: the overlong pair and the three surrogate
    // bytes give one each, while 0xFF and 0xFE give one apiece.
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"a\u2192b", "a?b"},   // arrow: not in the code page
        {"x\xC3", "x?"},       // truncated sequence
        {"\xFF\xFE", "??"},    // not UTF-8 at all
        {"\xC0\xAF", "?"},     // overlong form
        {"\xED\xA0\x80", "?"}, // surrogate
    };
    for (const auto& c : cases) {
        const auto encoded = Utf8ToCp1252(c.utf8);
        EXPECT_FALSE(encoded.lossless) << c.utf8;
        EXPECT_EQ(encoded.bytes, c.bytes);
    }
}

} // namespace
} // namespace lum
