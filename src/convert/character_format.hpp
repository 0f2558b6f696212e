#pragma once

#include "convert/character_file.hpp"
#include "convert/running_text_export.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lum {

// The settings a format looks at; the windows offer only these for it.
enum class FormatOption : std::uint16_t {
    ArrayName = 1 << 0,
    Progmem = 1 << 1,
    RowBytes = 1 << 2,
    Bit7AtBottom = 1 << 3,
    DotSize = 1 << 4,
    Threshold = 1 << 5,
    UnicodeTable = 1 << 6,
    PixelSize = 1 << 7,
    Placement = 1 << 8, // baseline, first column and cutting oversized glyphs
    Banks = 1 << 9,     // an EPROM dump fills one table per bank
};

constexpr std::uint16_t operator|(FormatOption a, FormatOption b)
{
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr std::uint16_t operator|(std::uint16_t a, FormatOption b)
{
    return static_cast<std::uint16_t>(a | static_cast<std::uint16_t>(b));
}

using CharacterFileReader = CharacterFileContent (*)(const CharacterFileSettings& settings,
                                                     std::span<const std::uint8_t> bytes, const std::string& fileName);
using CharacterFileWriter = std::vector<std::uint8_t> (*)(const CharacterFileSettings& settings,
                                                          const std::vector<TableExport>& tables);

// One file format of characters: how the tools and windows name, recognise, read and
// write it. A format that reads has a reader, one that writes tables a writer, one that
// holds a running text its running-text form.
struct CharacterFormat {
    std::string_view id{};        // lum-table --format
    std::string_view readName{};  // the import window's list ("" when it does not read)
    std::string_view writeName{}; // the export window's list ("" when it writes no tables)
    std::string_view fileKind{};  // the save dialog's filter: "C-Header (*.h)"
    // File name patterns, space-separated; the first names the extension of a file
    // written ("*.h": "LUM-K.h").
    std::string_view patterns{};
    // True when the content is of this format (after unpacking gzip); null: known by the
    // name alone.
    bool (*hasSignature)(std::span<const std::uint8_t> content) = nullptr;
    std::uint16_t options = 0;
    CharacterFileReader read = nullptr;
    CharacterFileWriter write = nullptr;
    std::optional<RunningTextFormat> runningText{};
    int readOrder = 0; // place in the lists of formats read, from 1

    bool reads() const { return read != nullptr; }
    bool writes() const { return write != nullptr; }
    bool applies(FormatOption option) const { return (options & static_cast<std::uint16_t>(option)) != 0; }
    // ".h", ".psf"; "" for a format known by a whole name.
    std::string extension() const;
    // "C-Header (*.h)": a file dialog's filter for files written in this format.
    std::string saveFilter() const;
};

// Every format, those that write tables in the order the export list shows them.
std::span<const CharacterFormat> CharacterFormats();

// The formats that read, in the order the import list shows them.
std::vector<const CharacterFormat*> ReadingFormats();
// The formats that write tables, and those that write a running text.
std::vector<const CharacterFormat*> TableWritingFormats();
std::vector<const CharacterFormat*> RunningTextFormats();

// The format of that id, or null.
const CharacterFormat* FindCharacterFormat(std::string_view id);
// The format that writes this running-text form.
const CharacterFormat& FormatOfRunningText(RunningTextFormat form);

// The reading format a file is of: the first whose signature the content has, else the
// first one of whose patterns the file name matches, else null. A gzip file is judged by
// what it unpacks to.
const CharacterFormat* DetectCharacterFormat(std::span<const std::uint8_t> bytes, std::string_view fileName);

// "c, text, png und psf": the ids of the formats, for messages; "oder" instead of "und"
// where asked.
std::string FormatIdList(const std::vector<const CharacterFormat*>& formats, std::string_view lastJoin = "und");

// "Zeichendateien (*.psf ... EPR-COD);;Alle Dateien (*)": the open dialog's filter for
// every format read.
std::string ReadFilter();

// Throws ConvertError when the format does not read or write, and for a file that gives
// no character in the range or not a single lit dot.
CharacterFileContent ReadCharacterFile(const CharacterFormat& format, const CharacterFileSettings& settings,
                                       std::span<const std::uint8_t> bytes, const std::string& fileName);
std::vector<std::uint8_t> WriteCharacterFile(const CharacterFormat& format, const CharacterFileSettings& settings,
                                             const std::vector<TableExport>& tables);

} // namespace lum
