#include "common/number_text.hpp"

#include <cfenv>
#include <charconv>
#include <cmath>

namespace lum {
namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The text without the characters the reader skips, so the scan below stays simple.
std::string WithoutSkipped(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (!IsSkipped(c))
            kept.push_back(c);
    return kept;
}

} // namespace

double DecimalTextValue(std::string_view text)
{
    const std::string s = WithoutSkipped(text);
    std::size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number.push_back(s[i++]);
    bool anyDigit = false;
    while (i < s.size() && IsDecimalDigit(s[i])) {
        number.push_back(s[i++]);
        anyDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        number.push_back(s[i++]);
        while (i < s.size() && IsDecimalDigit(s[i])) {
            number.push_back(s[i++]);
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0.0;
    bool tinyOnOverflow = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent.push_back(s[j++]);
        bool exponentDigit = false;
        while (j < s.size() && IsDecimalDigit(s[j])) {
            exponent.push_back(s[j++]);
            exponentDigit = true;
        }
        if (exponentDigit) {
            number += exponent;
            tinyOnOverflow = exponent.size() > 1 && exponent[1] == '-';
        }
    }
    // from_chars ignores the locale, which a German desktop would otherwise impose.
    if (number.front() == '+')
        number.erase(0, 1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        if (tinyOnOverflow)
            return 0.0;
        return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

std::optional<std::int16_t> RoundToInt16(double value)
{
    // NaN would slip through the range test below, as both comparisons are false for it.
    if (!std::isfinite(value))
        return std::nullopt;
    const int previousMode = std::fegetround();
    // nearbyint follows the thread's current rounding mode, which is set for this one call and
    // then restored.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previousMode);
    // Tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and is
    // refused.
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::string DecimalTextWithSignBlank(std::int64_t value)
{
    const std::string digits = std::to_string(value);
    return value < 0 ? digits : " " + digits;
}

std::string FileSizeText(std::uint64_t bytes)
{
    if (bytes < 1000)
        return std::to_string(bytes) + (bytes == 1 ? " Byte" : " Bytes");
    const bool megabytes = bytes >= 100000;
    // Tenths of the unit, rounded half up, in whole numbers so no float formatting is
    // involved.
    const std::uint64_t unit = megabytes ? 1000000 : 1000;
    const std::uint64_t tenths = (bytes * 10 + unit / 2) / unit;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + (megabytes ? " MB" : " kB");
}

} // namespace lum
