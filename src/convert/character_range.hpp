#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lum {

// The character numbers an import or export is limited to: first ... last, both within
// 0 ... 255. The whole table by default.
struct CharacterRange {
    std::uint8_t first = 0;
    std::uint8_t last = 255;

    bool contains(int character) const { return character >= first && character <= last; }
    int count() const { return last - first + 1; }

    // "32-127", "65" (one character) or "all"; decimal numbers. Throws ConvertError with
    // a German message for anything else, a number above 255 or first > last.
    static CharacterRange parse(std::string_view text);

    friend bool operator==(CharacterRange, CharacterRange) = default;
};

} // namespace lum
