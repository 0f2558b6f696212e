/*
 * Compares a dump with the expected image byte by byte and words each listed difference by bank,
 * table, character and column. Counting goes on past the listing limit, so the total stays exact.
 */
#include "eprom/cli/dump_comparison.hpp"

#include "common/eprom_bank.hpp"
#include "common/hex_text.hpp"

#include <stdexcept>

namespace lum {

DumpDifferences CompareWithImage(std::span<const std::uint8_t> image, std::span<const std::uint8_t> dump,
                                 const std::string& bankLetters)
{
    // The loop indexes both spans with the image's offsets, so unequal sizes are refused before
    // any byte is read.
    if (image.size() != dump.size())
        throw std::invalid_argument("CompareWithImage needs a dump of the image's size");
    DumpDifferences differences;
    for (std::size_t offset = 0; offset < image.size(); ++offset) {
        if (image[offset] == dump[offset])
            continue;
        // The count rises before the test, so the 100th difference is still listed and the 101st
        // is only counted.
        if (++differences.count > kListedDifferences)
            continue;
        const EpromPlace place = EpromPlaceOf(static_cast<int>(offset));
        differences.lines.push_back(
            "Bank " + std::to_string(place.bank) + " (Tabelle „" + bankLetters.at(static_cast<std::size_t>(place.bank))
            + "“), Zeichen " + std::to_string(place.record) + ", Spalte " + std::to_string(place.field) + ": erwartet "
            + HexByteText(image[offset]) + ", gelesen " + HexByteText(dump[offset]));
    }
    // With 2048 differences the list ends in a line for the other 1948; with exactly 100 there is
    // no such line.
    if (differences.count > kListedDifferences)
        differences.lines.push_back("… und " + std::to_string(differences.count - kListedDifferences)
                                    + " weitere Unterschiede");
    return differences;
}

} // namespace lum
