#pragma once

#include "convert/delivered/delivered_workbook.hpp"
#include "support/test_paths.hpp"
#include "tables/workbook/workbook_document.hpp"
#include "tables/workbook_store.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace lum::test {

// Characters whose every byte tells the character and the column it comes from.
inline constexpr CharacterCode kA{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8};
inline constexpr CharacterCode kB{0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8};
inline constexpr CharacterCode kAUmlaut{0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8};
inline constexpr CharacterCode kEuro{0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8};
// "A" of table L.
inline constexpr CharacterCode kOtherA{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};

// A workbook in a scratch directory whose table K holds "A", "B", "Ä" and "€" as above
// and whose table L holds another "A"; every other character is dark.
class TextWorkbook {
public:
    TextWorkbook()
    {
        GlyphTables tables;
        tables['K'] = {{'A', kA}, {'B', kB}, {0xC4, kAUmlaut}, {0x80, kEuro}};
        tables['L'] = {{'A', kOtherA}};
        const auto bytes = WorkbookDocument::createBiff5(DeliveredSheets(tables)).toBytes();
        std::ofstream(path(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path path() const { return dir_ / "LUM-COD"; }
    WorkbookStore& store()
    {
        if (!store_)
            store_ = WorkbookStore::open(path().string());
        return *store_;
    }

private:
    ScratchDir dir_;
    std::shared_ptr<WorkbookStore> store_;
};

// Columns put together: Columns(kA, {0}, kB).
template <typename... Parts>
std::vector<std::uint8_t> Columns(const Parts&... parts)
{
    std::vector<std::uint8_t> columns;
    (columns.insert(columns.end(), std::begin(parts), std::end(parts)), ...);
    return columns;
}

inline std::vector<std::uint8_t> Blank(std::size_t count) { return std::vector<std::uint8_t>(count, 0); }

} // namespace lum::test
