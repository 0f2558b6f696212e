/*
 * Keeps one constant table of character file formats and answers lookups, lists and file detection
 * from it. An import picks an entry, whose reader turns the shared settings into its decoder's
 * options, clips the characters to the wanted range and names their target tables; the result must
 * then hold at least one lit dot. An export hands all tables to the entry's writer, and formats
 * with room for a single table refuse more. User mistakes end in a ConvertError with German text,
 * mistakes of the calling code in a logic_error. The format pointers handed out point into the
 * constant table, so callers do not own them.
 */
#include "convert/character_format.hpp"

#include "common/quoted.hpp"
#include "convert/bdf_font.hpp"
#include "convert/c_header.hpp"
#include "convert/convert_error.hpp"
#include "convert/eprom_dump.hpp"
#include "convert/freetype_font.hpp"
#include "convert/gzip_data.hpp"
#include "convert/png_sheet.hpp"
#include "convert/psf_font.hpp"
#include "convert/text_art.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace lum {

namespace {

using Bytes = std::span<const std::uint8_t>;

bool StartsWith(Bytes bytes, std::string_view magic)
{
    // The size test comes first, since std::equal would otherwise read past the end of a short
    // file. The cast matters where char is signed: '\x89' would be -119 there and never equal the
    // byte 137.
    return bytes.size() >= magic.size()
           && std::equal(magic.begin(), magic.end(), bytes.begin(),
                         [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The text in format is the subject of the German message ("Ein PNG-Bogen"). An empty list is
// refused just like one of several tables. The reference returned points into the caller's vector
// and lives no longer than that.
const TableExport& TheOneTable(const std::vector<TableExport>& tables, const char* format)
{
    if (tables.size() != 1)
        throw ConvertError(std::string(format)
                           + " nimmt genau eine Tabelle auf; für mehrere Tabellen "
                             "gibt es je einen Aufruf.");
    return tables.front();
}

// Characters outside the range are missing from the copy rather than present as dark ones, so a
// later step can tell "not read" from "read as blank".
GlyphTable WithinRange(const GlyphTable& characters, CharacterRange range)
{
    GlyphTable kept;
    for (const auto& [number, code] : characters)
        if (range.contains(number))
            kept.emplace(number, code);
    return kept;
}

// "Für 3 Zeichen hat die Schrift keine Glyphe: 128, 129 und 141; sie bleiben, wie sie sind."
void AddMissingGlyphsNote(const std::vector<std::uint8_t>& codes, CharacterRange range, std::vector<std::string>& notes)
{
    std::vector<int> missing;
    for (std::uint8_t code : codes)
        if (range.contains(code))
            missing.push_back(code);
    if (missing.empty())
        return;
    // The note names at most twelve codes, while its count covers them all: with 14 missing it
    // says 14, lists the first twelve and ends in " …".
    constexpr std::size_t kNamed = 12;
    std::string list;
    for (std::size_t i = 0; i < missing.size() && i < kNamed; ++i) {
        // " und " stands only before the last of all missing codes. With three, i = 2 gives 3 ==
        // 3, so "128, 129 und 141"; with 14, i stops at 11 and 12 != 14 keeps the comma, as the
        // list goes on.
        if (i > 0)
            list += i + 1 == missing.size() ? " und " : ", ";
        list += std::to_string(missing[i]);
    }
    if (missing.size() > kNamed)
        list += " …";
    notes.push_back("Für " + std::to_string(missing.size()) + " Zeichen hat die Schrift keine Glyphe: " + list
                    + "; sie bleiben, wie sie sind.");
}

// The characters of a single-table format, for the one target table.
CharacterFileContent IntoTargetTable(const CharacterFileSettings& settings, const GlyphTable& characters,
                                     std::vector<std::string> notes = {})
{
    // front() on an empty string is undefined, so a caller that named no table is stopped here.
    // Further letters in settings.tables are not looked at.
    if (settings.tables.empty())
        throw std::logic_error("a character import without a target table");
    return {{{settings.tables.front(), WithinRange(characters, settings.range)}}, std::move(notes)};
}

GlyphPlacement PlacementOf(const CharacterFileSettings& settings)
{
    // Starts from the placement's own defaults and replaces only what the user set; value_or reads
    // the default before it is overwritten. Cutting is a plain flag without an unset state, so it
    // is taken over in either case.
    GlyphPlacement placement;
    placement.baselineRow = settings.baselineRow.value_or(placement.baselineRow);
    placement.columnOffset = settings.columnOffset.value_or(placement.columnOffset);
    placement.cutOversized = settings.cut;
    return placement;
}

// The tables' texts go straight into the bytes written: the whole text is not held twice.
std::vector<std::uint8_t> WriteCHeaders(const CharacterFileSettings& settings, const std::vector<TableExport>& tables)
{
    std::vector<std::uint8_t> bytes;
    for (const TableExport& table : tables) {
        CHeaderOptions options;
        const std::string name = settings.arrayName.value_or("lum_table");
        // A single table keeps the plain name. Several get their letter added, as "lum_table_K"
        // and "lum_table_M", so that arrays of different tables do not clash in one header.
        options.arrayName = tables.size() == 1 ? name : name + "_" + table.letter;
        options.layout = settings.rowBytes ? CHeaderLayout::Rows : CHeaderLayout::Columns;
        options.reversedBits = settings.bit7AtBottom;
        options.progmem = settings.progmem;
        // The line break goes between two headers only: at the first table nothing has been
        // written yet.
        if (!bytes.empty())
            bytes.push_back('\n');
        const std::string header = WriteCHeader(table.characters, options);
        bytes.insert(bytes.end(), header.begin(), header.end());
    }
    return bytes;
}

// Each table's text is made in one buffer used again for the next.
std::vector<std::uint8_t> WriteTextArts(const CharacterFileSettings&, const std::vector<TableExport>& tables)
{
    std::vector<std::uint8_t> bytes;
    std::size_t characters = 0;
    for (const TableExport& table : tables)
        characters += table.characters.size();
    // A guess at the final size that saves repeated regrowth: one table of 256 characters reserves
    // 256 * 96 + 16 = 24592 bytes. A longer text still fits, as the insert below lets the vector
    // grow.
    bytes.reserve(characters * 96 + tables.size() * 16);
    std::string text;
    for (const TableExport& table : tables) {
        text.clear();
        // Asks bytes, not text, whether a table came before, because text has just been cleared.
        if (!bytes.empty())
            text += '\n';
        AppendTextArt(text, table.characters, {std::string("Tabelle ") + table.letter});
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return bytes;
}

CharacterFileContent ReadPsf(const CharacterFileSettings& settings, Bytes bytes, const std::string& fileName)
{
    PsfReadOptions options;
    options.mapping = settings.psfMapping;
    options.placement = PlacementOf(settings);
    PsfFontResult font = ReadPsfFont(bytes, options, fileName);
    std::vector<std::string> notes;
    // Only a fallback is worth a note: the user left the mapping open and the reader ended up with
    // glyph numbers. Whoever chose glyph numbers gets no message.
    if (settings.psfMapping == PsfMapping::Automatic && font.mapping == PsfMapping::GlyphNumber)
        notes.emplace_back("Die Schrift hat keine Unicode-Tabelle; ihre Glyphen stehen unter ihrer Nummer.");
    // The reader reports gaps for all codes it looked for; the note is limited to the range, so it
    // does not complain about characters the user did not ask for.
    AddMissingGlyphsNote(font.codesWithoutGlyph, settings.range, notes);
    return IntoTargetTable(settings, font.glyphs, std::move(notes));
}

CharacterFileContent ReadAnyFont(const CharacterFileSettings& settings, Bytes bytes, const std::string& fileName)
{
    FontReadOptions options;
    options.pixelSize = settings.pixelSize.value_or(options.pixelSize);
    // Tells the reader whether the size is the user's wish or merely the default taken in the line
    // above. Both have to come from the same setting.
    options.exactPixelSize = settings.pixelSize.has_value();
    options.placement = PlacementOf(settings);
    FreeTypeFontResult font = ReadFreeTypeFont(bytes, options, fileName);
    std::vector<std::string> notes;
    if (font.byFontCodes)
        notes.emplace_back("Die Schrift ordnet ihre Zeichen nicht nach Unicode; sie stehen "
                           "unter ihren eigenen Nummern.");
    AddMissingGlyphsNote(font.codesWithoutGlyph, settings.range, notes);
    return IntoTargetTable(settings, font.glyphs, std::move(notes));
}

// Bank b of the dump goes to the b-th table of the bank list; "-" and banks beyond the
// list are left out.
CharacterFileContent ReadBanksOfDump(const CharacterFileSettings& settings, Bytes bytes, const std::string& fileName)
{
    const EpromDump dump = ReadEpromDump(bytes, DumpFormat::Auto, fileName, {settings.dumpOffset, std::nullopt});
    const std::vector<GlyphTable> banks = DumpBanks(dump);
    // A list longer than the dump has banks is refused, which also keeps banks[bank] below within
    // bounds. A shorter one is fine: for four banks, "K-M" fills K from bank 0 and M from bank 2,
    // and banks 1 and 3 are dropped.
    if (settings.bankTables.size() > banks.size())
        throw ConvertError("Das EPROM-Abbild " + Quoted(fileName) + " eines " + std::string(dump.type.chipName())
                           + " hat nur " + std::to_string(banks.size()) + " Bänke; genannt sind "
                           + std::to_string(settings.bankTables.size()) + ".");
    CharacterFileContent content;
    content.notes = dump.notes;
    for (std::size_t bank = 0; bank < settings.bankTables.size(); ++bank)
        if (settings.bankTables[bank] != '-')
            content.imports.push_back({settings.bankTables[bank], WithinRange(banks[bank], settings.range)});
    // Reached with an empty bank list or one of dashes only, such as "--".
    if (content.imports.empty())
        throw ConvertError("Keine Bank ist einer Tabelle zugeordnet; es gibt nichts einzulesen.");
    return content;
}

// These literals hold no zero byte, so they turn into string views of full length without the sv
// suffix that the font signatures need.
bool IsPsf(Bytes content) { return StartsWith(content, "\x36\x04") || StartsWith(content, "\x72\xb5\x4a\x86"); }

bool IsFreeTypeFont(Bytes content)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of "\0\1\0\0" at four; as a plain C string it would end at
    // its first zero and, being empty, match every file. "\x01" stands apart from "fcp" because a
    // hex escape would swallow the f and c as further digits.
    for (std::string_view magic : {"\x01"
                                   "fcp"sv,
                                   "STARTFONT"sv, "\0\1\0\0"sv, "true"sv, "OTTO"sv, "ttcf"sv})
        if (StartsWith(content, magic))
            return true;
    return false;
}

bool IsPng(Bytes content) { return StartsWith(content, "\x89PNG\r\n\x1a\n"); }

// Text art begins, after a byte order mark and blank lines, with a comment or a header.
bool IsTextArt(Bytes content)
{
    // Only line ends are skipped, not spaces: a file whose first filled line is indented is not
    // known by its content and is left to its name. The bounds test before each access covers a
    // file that is empty or all line ends.
    std::size_t at = StartsWith(content, "\xEF\xBB\xBF") ? 3 : 0;
    while (at < content.size() && (content[at] == '\n' || content[at] == '\r'))
        ++at;
    return at < content.size() && (content[at] == '#' || content[at] == '=');
}

// A binary dump has no mark of its own; it is known by its name.
bool IsTextDump(Bytes content) { return DetectDumpFormat(content) != DumpFormat::Binary; }

// The options field is a plain number and a scoped enum does not convert to one by itself. Two or
// more options get there through operator|, a single one needs this.
constexpr std::uint16_t Only(FormatOption option) { return static_cast<std::uint16_t>(option); }

constexpr std::uint16_t kFontOptions = FormatOption::PixelSize | FormatOption::Placement;
constexpr std::uint16_t kHeaderOptions =
    FormatOption::ArrayName | FormatOption::Progmem | FormatOption::RowBytes | FormatOption::Bit7AtBottom;

// The export list shows the writers in this order; readOrder gives the import list's.
const std::array kFormats{
    CharacterFormat{.id = "c",
                    .writeName = "C-Header für Firmware",
                    .fileKind = "C-Header",
                    .patterns = "*.h",
                    .options = kHeaderOptions,
                    .write = WriteCHeaders,
                    .runningText = RunningTextFormat::CHeader},
    CharacterFormat{
        .id = "text",
        .readName = "Textbild (.txt)",
        .writeName = "Textbild",
        .fileKind = "Textbild",
        .patterns = "*.txt",
        .hasSignature = IsTextArt,
        .read = [](const CharacterFileSettings& settings, Bytes bytes,
                   const std::string& fileName) { return IntoTargetTable(settings, ReadTextArt(bytes, fileName)); },
        .write = WriteTextArts,
        .readOrder = 3},
    CharacterFormat{.id = "png",
                    .readName = "PNG-Bogen (16 x 16 Zeichen)",
                    .writeName = "PNG-Bogen (16 x 16 Zeichen)",
                    .fileKind = "PNG-Bild",
                    .patterns = "*.png",
                    .hasSignature = IsPng,
                    .options = FormatOption::DotSize | FormatOption::Threshold,
                    .read =
                        [](const CharacterFileSettings& settings, Bytes bytes, const std::string& fileName) {
                            // The reader's own default threshold stays in force unless the user
                            // set one.
                            PngReadOptions options;
                            options.brightnessThreshold = settings.threshold.value_or(options.brightnessThreshold);
                            return IntoTargetTable(settings, ReadPngSheet(bytes, options, fileName));
                        },
                    .write =
                        [](const CharacterFileSettings& settings, const std::vector<TableExport>& tables) {
                            PngSheetOptions options;
                            // As for reading, an unset dot size leaves the default of the sheet
                            // writer.
                            options.dotSize = settings.dotSize.value_or(options.dotSize);
                            return WritePngSheet(TheOneTable(tables, "Ein PNG-Bogen").characters, options);
                        },
                    .runningText = RunningTextFormat::Png,
                    .readOrder = 4},
    CharacterFormat{.id = "psf",
                    .readName = "Konsolenschrift (PSF, auch .gz)",
                    .writeName = "Konsolenschrift (PSF2)",
                    .fileKind = "Konsolenschrift",
                    .patterns = "*.psf *.psf.gz *.psfu *.psfu.gz",
                    .hasSignature = IsPsf,
                    .options = FormatOption::UnicodeTable | FormatOption::Placement,
                    .read = ReadPsf,
                    .write =
                        [](const CharacterFileSettings&, const std::vector<TableExport>& tables) {
                            return WritePsf2(TheOneTable(tables, "Eine Konsolenschrift").characters, {});
                        },
                    .readOrder = 1},
    CharacterFormat{.id = "bdf",
                    .writeName = "BDF-Schrift (X11, u8g2)",
                    .fileKind = "BDF-Schrift",
                    .patterns = "*.bdf",
                    .write =
                        [](const CharacterFileSettings&, const std::vector<TableExport>& tables) {
                            // The table is held by reference because both its characters and its
                            // letter are used; the letter goes into the font's name, as in "LUM
                            // Tabelle K".
                            const TableExport& table = TheOneTable(tables, "Eine BDF-Schrift");
                            return BytesOf(
                                WriteBdfFont(table.characters, {std::string("LUM Tabelle ") + table.letter}));
                        }},
    CharacterFormat{.id = "font",
                    .readName = "Schrift (BDF, PCF, TrueType, OpenType)",
                    .fileKind = "Schrift",
                    .patterns = "*.bdf *.pcf *.pcf.gz *.ttf *.otf",
                    .hasSignature = IsFreeTypeFont,
                    .options = kFontOptions,
                    .read = ReadAnyFont,
                    .readOrder = 2},
    CharacterFormat{.id = "eprom",
                    .readName = "EPROM-Abbild (bin, Intel-HEX, S-Record)",
                    .fileKind = "EPROM-Abbild",
                    .patterns = "*.bin *.hex *.srec *.s19 EPR-COD",
                    .hasSignature = IsTextDump,
                    .options = Only(FormatOption::Banks),
                    .read = ReadBanksOfDump,
                    .readOrder = 5},
    CharacterFormat{
        .id = "bin", .fileKind = "Binärdatei", .patterns = "*.bin", .runningText = RunningTextFormat::Binary},
    CharacterFormat{.id = "gif", .fileKind = "GIF-Bild", .patterns = "*.gif", .runningText = RunningTextFormat::Gif},
};

std::vector<std::string_view> PatternsOf(const CharacterFormat& format)
{
    // The parts are views into the format's own pattern text, not copies. For "*.psf *.psf.gz" the
    // first round takes "*.psf", the second finds no space, takes the rest and ends the loop.
    // Patterns must be parted by exactly one space, since a double one would give an empty
    // pattern.
    std::vector<std::string_view> patterns;
    std::string_view rest = format.patterns;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        patterns.push_back(rest.substr(0, space));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return patterns;
}

std::string Lower(std::string_view text)
{
    // tolower is undefined for negative values, which a char above 127 can have, hence the detour
    // through unsigned char.
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// "*.psf.gz" matches a name that ends so, "EPR-COD" the whole name; letters in any case.
bool NameMatches(std::string_view pattern, std::string_view fileName)
{
    // Only the part after the last '/' is compared, so a directory name cannot match and "EPR-COD"
    // is found in any folder.
    const std::size_t slash = fileName.find_last_of('/');
    const std::string name = Lower(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
    const std::string wanted = Lower(pattern);
    if (!wanted.starts_with('*'))
        return name == wanted;
    const std::string_view suffix = std::string_view(wanted).substr(1);
    // The name has to be longer than the suffix: "LUM.PSF.GZ" matches "*.psf.gz", but a file
    // called just ".psf.gz" does not.
    return name.size() > suffix.size() && name.ends_with(suffix);
}

} // namespace

std::string CharacterFormat::extension() const
{
    // find gives npos for a lone pattern, and substr then takes it whole. "*.psf *.psf.gz" gives
    // ".psf"; a first pattern without a star gives an empty extension.
    const std::string_view first = patterns.substr(0, patterns.find(' '));
    return first.starts_with('*') ? std::string(first.substr(1)) : std::string();
}

std::string CharacterFormat::saveFilter() const
{
    // Shows the first pattern alone, the one extension() works from, so that the dialog and the
    // file written agree even where reading accepts more names.
    return std::string(fileKind) + " (" + std::string(patterns.substr(0, patterns.find(' '))) + ")";
}

std::span<const CharacterFormat> CharacterFormats() { return kFormats; }

std::vector<const CharacterFormat*> ReadingFormats()
{
    std::vector<const CharacterFormat*> formats;
    for (const CharacterFormat& format : kFormats)
        if (format.reads())
            formats.push_back(&format);
    // This order also decides detection, which takes the first match: psf, font, text, png, eprom.
    // A new reading format needs its own readOrder; with the default 0 it would come before all of
    // these.
    std::stable_sort(formats.begin(), formats.end(),
                     [](const CharacterFormat* a, const CharacterFormat* b) { return a->readOrder < b->readOrder; });
    return formats;
}

std::vector<const CharacterFormat*> TableWritingFormats()
{
    std::vector<const CharacterFormat*> formats;
    for (const CharacterFormat& format : kFormats)
        if (format.writes())
            formats.push_back(&format);
    return formats;
}

std::vector<const CharacterFormat*> RunningTextFormats()
{
    std::vector<const CharacterFormat*> formats;
    for (const CharacterFormat& format : kFormats)
        if (format.runningText)
            formats.push_back(&format);
    // Sorted by the values of RunningTextFormat, so reordering that enum reorders this list. The
    // optionals may be dereferenced because only entries that have one were collected.
    std::stable_sort(formats.begin(), formats.end(), [](const CharacterFormat* a, const CharacterFormat* b) {
        return *a->runningText < *b->runningText;
    });
    return formats;
}

const CharacterFormat* FindCharacterFormat(std::string_view id)
{
    // The id must match exactly, including upper and lower case.
    for (const CharacterFormat& format : kFormats)
        if (format.id == id)
            return &format;
    return nullptr;
}

const CharacterFormat& FormatOfRunningText(RunningTextFormat form)
{
    // An entry without a running-text form compares unequal to every form, so it is passed over. A
    // form that no entry carries is a gap in the table, not a user's mistake, hence the
    // logic_error.
    for (const CharacterFormat& format : kFormats)
        if (format.runningText == form)
            return format;
    throw std::logic_error("a running-text form without a format");
}

const CharacterFormat* DetectCharacterFormat(std::span<const std::uint8_t> bytes, std::string_view fileName)
{
    // Declared outside the try block because content may view it until the function returns.
    std::vector<std::uint8_t> unpacked;
    std::span<const std::uint8_t> content = bytes;
    if (IsGzip(bytes)) {
        try {
            // The limit bounds the unpacked size, so a small archive cannot fill the memory. A
            // file beyond it is treated like a damaged one if Gunzip reports that with a
            // ConvertError.
            unpacked = Gunzip(bytes, kCharacterFileSizeLimit, fileName);
            content = unpacked;
        } catch (const ConvertError&) {
            content = {}; // damaged: the name decides, and the reader names the damage
        }
    }
    const std::vector<const CharacterFormat*> formats = ReadingFormats();
    // Content is asked of all formats before any name is: a PNG picture saved as "K.txt" is still
    // taken for a PNG.
    for (const CharacterFormat* format : formats)
        if (format->hasSignature && format->hasSignature(content))
            return format;
    // Names settle what no signature claimed. Only reading formats take part, so "*.bin" leads to
    // the EPROM dump and "*.bdf" to the general font reader, not to the entries that merely write
    // such files.
    for (const CharacterFormat* format : formats)
        for (std::string_view pattern : PatternsOf(*format))
            if (NameMatches(pattern, fileName))
                return format;
    return nullptr;
}

std::string FormatIdList(const std::vector<const CharacterFormat*>& formats, std::string_view lastJoin)
{
    std::string list;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // The last id is joined by the given word, the others by commas: with "oder", three
        // formats give "c, text oder png". A single id stands alone and an empty list gives an
        // empty text.
        if (i > 0)
            list += i + 1 == formats.size() ? " " + std::string(lastJoin) + " " : ", ";
        list += formats[i]->id;
    }
    return list;
}

std::string ReadFilter()
{
    std::string patterns;
    for (const CharacterFormat* format : ReadingFormats()) {
        if (!patterns.empty())
            patterns += ' ';
        patterns += format->patterns;
    }
    // In a Qt file dialog ";;" parts one filter from the next; the second lets the user pick a
    // file with an unusual name, which may still be known by its content.
    return "Zeichendateien (" + patterns + ");;Alle Dateien (*)";
}

namespace {

// Worded to fit into both messages below: "an Platz 65" for a single character, "von 32 bis 126"
// for a span.
std::string RangeText(CharacterRange range)
{
    return range.first == range.last ? "an Platz " + std::to_string(range.first)
                                     : "von " + std::to_string(range.first) + " bis " + std::to_string(range.last);
}

// A file that gives no character, or only dark ones, was not read as meant (a picture
// of another colour scheme, a font whose table names no Windows-1252 character): taking
// it would blank the table while reporting success.
void RequireSomethingRead(const CharacterFileContent& content, CharacterRange range, const std::string& fileName)
{
    // Counted over all imports together: when a dump fills two tables, one wholly dark bank passes
    // as long as the other has a lit dot.
    std::size_t characters = 0;
    bool lit = false;
    for (const TableImport& import : content.imports)
        for (const auto& [number, code] : import.characters) {
            ++characters;
            lit = lit || code != CharacterCode{};
        }
    // Has to come before the test for lit dots, which would also fail here and then speak of none
    // of 0 characters.
    if (characters == 0)
        throw ConvertError(Quoted(fileName) + " gibt kein Zeichen " + RangeText(range)
                           + "; es wurde nichts eingelesen.");
    if (!lit)
        throw ConvertError("In " + Quoted(fileName) + " leuchtet bei keinem der " + std::to_string(characters)
                           + " Zeichen " + RangeText(range)
                           + " ein Punkt; es wurde nichts eingelesen. Passen Format und Einstellungen "
                             "(etwa die Helligkeit eines Punktes) zur Datei?");
}

} // namespace

CharacterFileContent ReadCharacterFile(const CharacterFormat& format, const CharacterFileSettings& settings,
                                       std::span<const std::uint8_t> bytes, const std::string& fileName)
{
    // The reader pointer is null for formats that only write, so this test must come before the
    // call.
    if (!format.reads())
        throw ConvertError("Dieses Format lässt sich nicht einlesen.");
    // The reader gets the bytes as they came from the file, even when gzipped; what detection
    // unpacked was for its own use.
    CharacterFileContent content = format.read(settings, bytes, fileName);
    RequireSomethingRead(content, settings.range, fileName);
    return content;
}

std::vector<std::uint8_t> WriteCharacterFile(const CharacterFormat& format, const CharacterFileSettings& settings,
                                             const std::vector<TableExport>& tables)
{
    if (!format.writes())
        throw ConvertError("Dieses Format lässt sich nicht ausgeben.");
    // Nothing is checked about the number of tables here, that is up to the writer: for an empty
    // list the C header and text art give no bytes, while the single-table formats throw.
    return format.write(settings, tables);
}

} // namespace lum
