#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lum {

// A whole bank in the wrong place makes 2048 differences; the first ones tell enough.
inline constexpr std::size_t kListedDifferences = 100;

// How a dump read back from an EPROM differs from the image its tables give.
struct DumpDifferences {
    std::size_t count = 0;
    // One line per differing byte, at most kListedDifferences, then "… und N weitere
    // Unterschiede": "Bank 1 (Tabelle „K“), Zeichen 65, Spalte 3: erwartet 3E, gelesen 00".
    std::vector<std::string> lines;
};

// image and dump have the same size; bankLetters holds the table letter of each bank.
DumpDifferences CompareWithImage(std::span<const std::uint8_t> image, std::span<const std::uint8_t> dump,
                                 const std::string& bankLetters);

} // namespace lum
