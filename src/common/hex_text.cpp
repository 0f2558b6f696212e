#include "common/hex_text.hpp"

#include <limits>

namespace lum {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

} // namespace

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string HexByteText(std::uint8_t byte) { return {kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]}; }

std::string HexText(std::uint32_t value)
{
    std::string digits;
    // Runs at least once, so 0 gives "0". Digits come out lowest first and go to the front: 0x1A
    // gives "A", then "1A".
    do {
        digits.insert(digits.begin(), kHexDigits[value & 0x0F]);
        value >>= 4;
    } while (value != 0);
    return digits;
}

std::int32_t HexTextValue(std::string_view text)
{
    std::uint64_t value = 0;
    int digitCount = 0;
    bool saturated = false;
    for (char c : text) {
        if (IsSkipped(c))
            continue;
        const int digit = HexDigitValue(c);
        if (digit < 0)
            break;
        ++digitCount;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > std::numeric_limits<std::uint32_t>::max())
            saturated = true;
        if (saturated)
            value = std::numeric_limits<std::uint32_t>::max() + std::uint64_t{1};
    }
    if (saturated)
        return std::numeric_limits<std::int32_t>::max();
    if (digitCount <= 4)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace lum
