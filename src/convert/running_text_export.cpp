/*
 * Writes a running text as a C header, raw bytes, an animated GIF or a PNG. ExportRunningText is
 * the full path: it checks the input, turns the text into codes, fetches their glyphs from the
 * workbook, builds a RunningText and hands it to the writer for the format. The writers can also
 * be called directly and so repeat the checks they depend on, before they build large output. Both
 * image writers share the dot geometry and colours, but the PNG is drawn on one DotCanvas while
 * GIF frames are assembled from ready-made palette stamps.
 */
#include "convert/running_text_export.hpp"

#include "common/cp1252.hpp"
#include "common/playback_speed_bar.hpp"
#include "convert/c_header_parts.hpp"
#include "convert/character_name.hpp"
#include "convert/convert_error.hpp"
#include "convert/dot_canvas.hpp"
#include "convert/gif_animation.hpp"
#include "convert/png_encoding.hpp"
#include "convert/running_text_glyphs.hpp"
#include "convert/sheet_geometry.hpp"

#include <algorithm>
#include <map>
#include <span>
#include <stdexcept>

namespace lum {
namespace {

// Few enough shades of each dot's edge that a frame fits a GIF palette.
constexpr int kGifCoverLevels = 8;

// Asks for the character count, not the stream, because an empty text still has a stream of blank
// columns.
void RequireSomething(const RunningText& text)
{
    if (text.characterCount() == 0)
        throw ConvertError("Der Text ist leer; es gibt nichts auszugeben.");
}

void RequireTextLength(std::size_t characters)
{
    if (characters > kMaxRunningTextCharacters)
        throw ConvertError("Der Text hat " + std::to_string(characters) + " Zeichen; eine Laufschrift hat höchstens "
                           + std::to_string(kMaxRunningTextCharacters) + ".");
}

// Limits the frame count and the total of pixels separately, since a few large frames can cost as
// much as many small ones. The product is formed in 64 bits; 58 frames of 640 x 160 pixels come to
// 5,939,200.
void RequireGifSize(std::size_t frames, int width, int height)
{
    if (frames > kMaxGifFrames)
        throw ConvertError("Die GIF-Animation hätte " + std::to_string(frames) + " Bilder; höchstens "
                           + std::to_string(kMaxGifFrames)
                           + " gehen. Ein kürzerer Text oder zeichenweises "
                             "Laufen braucht weniger.");
    const std::uint64_t pixels =
        std::uint64_t{frames} * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (pixels > kMaxGifPixels)
        throw ConvertError("Die GIF-Animation hätte " + std::to_string(frames) + " Bilder zu " + std::to_string(width)
                           + " × " + std::to_string(height) + " Pixeln, zusammen " + std::to_string(pixels / 1000000)
                           + " Millionen Pixel; höchstens " + std::to_string(kMaxGifPixels / 1000000)
                           + " Millionen gehen. Eine kleinere Punktgröße, weniger Module oder ein kürzerer Text "
                             "brauchen weniger.");
}

// Has to run before DrawModules, which converts the module count to int and allocates the whole
// picture. A PNG of a moving text shows all its characters, so its width grows with the text and
// not with the module setting.
void RequirePngWidth(std::size_t modules, int cellSize)
{
    const std::uint64_t width = std::uint64_t{modules} * static_cast<std::uint64_t>(cellSize);
    if (width > static_cast<std::uint64_t>(kMaxPngWidth))
        throw ConvertError("Das PNG-Bild wäre " + std::to_string(width) + " Pixel breit; höchstens "
                           + std::to_string(kMaxPngWidth)
                           + " gehen. Eine kleinere Punktgröße oder ein kürzerer "
                             "Text passt.");
}

SheetGeometry DotGeometry(int dotSize)
{
    if (dotSize < kMinDotSize || dotSize > kMaxDotSize)
        throw ConvertError("Die Punktgröße " + std::to_string(dotSize) + " liegt nicht zwischen "
                           + std::to_string(kMinDotSize) + " und " + std::to_string(kMaxDotSize) + " Pixeln.");
    return SheetGeometry(dotSize);
}

// The text for a C comment: control characters by name, and nothing that ends the comment.
std::string CommentText(std::string_view utf8)
{
    std::string text;
    for (const char c : Utf8ToCp1252(utf8).bytes) {
        // Goes through an unsigned byte, as char may be signed and codes from 0x80 on would turn
        // negative.
        const auto code = static_cast<std::uint8_t>(c);
        const char32_t codePoint = Cp1252ToCodePoint(code);
        // Covers the control ranges below 0x20 and from 0x7F to 0x9F. A line break in the text
        // thus appears as a name in angle brackets and does not split the comment line.
        const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
        text += control ? "<" + CharacterName(code) + ">" : Cp1252ToUtf8(std::string(1, c));
    }
    // The search goes on from the place just changed, which now reads "* /" and no longer matches,
    // so the loop moves forward and ends.
    for (std::size_t at = text.find("*/"); at != std::string::npos; at = text.find("*/", at))
        text.replace(at, 2, "* /");
    return text;
}

// Columns as modules side by side, each a cell of a PNG sheet; the last module is filled
// up with dark columns.
DotCanvas DrawModules(std::span<const std::uint8_t> columns, const SheetGeometry& geometry, const DotShape& dot,
                      const DotColours& colours)
{
    // Rounds up: 26 columns need (26 + 7) / 8 = 4 modules, and columns 26 to 31 are drawn with
    // byte 0, as unlit dots rather than empty background.
    const std::size_t modules = (columns.size() + 7) / 8;
    DotCanvas canvas(static_cast<int>(modules) * geometry.cellSize(), geometry.cellSize(), colours);
    for (std::size_t column = 0; column < 8 * modules; ++column) {
        const std::uint8_t byte = column < columns.size() ? columns[column] : 0;
        const int module = static_cast<int>(column / 8);
        const int x = geometry.slotStart(module, static_cast<int>(column % 8));
        // Bit 0 is the bottom dot while y grows downwards, so bit 0 goes to slot 7 and bit 7 to
        // slot 0. Module 0 serves for every y because there is a single row of modules.
        for (int row = 0; row < 8; ++row)
            canvas.drawDot(dot, x, geometry.slotStart(0, 7 - row), ((byte >> row) & 1) != 0);
    }
    return canvas;
}

// Only the lit colour can be chosen by the caller; the others keep the defaults of DotColours.
DotColours ColoursOf(const RunningTextExport& options)
{
    DotColours colours;
    colours.lit = options.lit;
    return colours;
}

// Packs a colour into one ordered number for use as a map key: red 255, green 128, blue 0 gives
// 0xFF8000.
std::uint32_t Key(Rgb colour)
{
    return (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

// Every colour a frame can hold: the background and each pixel of a lit or dark dot.
std::map<std::uint32_t, std::uint8_t> PaletteOf(const DotShape& dot, const DotColours& colours,
                                                std::vector<Rgb>& palette)
{
    std::map<std::uint32_t, std::uint8_t> indices;
    // A colour gets the next free index and is appended only if it is new, so each index in the
    // map points at its own colour in the palette. Repeated pixel colours take no extra entry.
    const auto add = [&](Rgb colour) {
        if (indices.emplace(Key(colour), static_cast<std::uint8_t>(palette.size())).second)
            palette.push_back(colour);
    };
    add(colours.background);
    for (const bool lit : {true, false})
        for (const DotShape::Pixel& pixel : dot.pixels())
            add(DotCanvas::mixed(colours, lit, pixel.fill, pixel.ring));
    // Indices past 255 would have wrapped in the 8-bit cast, so the map must not be used in that
    // case. It is a logic_error because the shades come from kGifCoverLevels and not from the
    // user's input.
    if (palette.size() > 256)
        throw std::logic_error("the dot colours do not fit a GIF palette");
    return indices;
}

// The palette indices of one dot's slot, drawn once: the dots of a GIF frame keep to
// their slots, so a frame is these stamps on the background.
class DotStamp {
public:
    // Draws the dot on a canvas of exactly one slot and translates each RGB triple to its palette
    // index. The map must come from PaletteOf with the same dot and colours; a colour it lacks
    // makes at() throw.
    DotStamp(const SheetGeometry& geometry, const DotShape& dot, const DotColours& colours,
             const std::map<std::uint32_t, std::uint8_t>& indices, bool lit)
        : size_(geometry.dotSize())
    {
        DotCanvas canvas(size_, size_, colours);
        canvas.drawDot(dot, 0, 0, lit);
        const std::vector<std::uint8_t>& rgb = canvas.pixels();
        for (std::size_t pixel = 0; pixel < rgb.size() / 3; ++pixel)
            indices_.push_back(indices.at(Key({rgb[3 * pixel], rgb[3 * pixel + 1], rgb[3 * pixel + 2]})));
    }

    // Into a frame `width` pixels wide, the slot's top left corner at (x, y).
    void put(std::span<std::uint8_t> frame, int width, int x, int y) const
    {
        // Copies row by row without clipping, so the caller must keep the whole slot inside the
        // frame. In a frame 640 wide, row 2 of a stamp at (20, 10) starts at index 12 x 640 + 20 =
        // 7700.
        for (int row = 0; row < size_; ++row) {
            const auto from = indices_.begin() + static_cast<std::ptrdiff_t>(row) * size_;
            const auto to = static_cast<std::ptrdiff_t>(y + row) * width + x;
            std::copy(from, from + size_, frame.begin() + to);
        }
    }

private:
    int size_;
    std::vector<std::uint8_t> indices_;
};

} // namespace

// ExportRunningText calls this before it builds the RunningText, whose constructor would answer
// the same bad count with std::invalid_argument instead of a message for the user.
void RequireModuleCount(int modules)
{
    if (modules < 1 || modules > kMaxModules)
        throw ConvertError("Die Zahl der Module " + std::to_string(modules) + " liegt nicht zwischen 1 und "
                           + std::to_string(kMaxModules) + ".");
}

// Applies to the C header and the GIF, the two formats that carry a time; the binary and the PNG
// ignore it.
void RequireStepMilliseconds(int milliseconds)
{
    if (milliseconds < PlaybackSpeedBar::kMin || milliseconds > PlaybackSpeedBar::kMax)
        throw ConvertError("Die Zeit je Schritt " + std::to_string(milliseconds) + " ms liegt nicht zwischen "
                           + std::to_string(PlaybackSpeedBar::kMin) + " und " + std::to_string(PlaybackSpeedBar::kMax)
                           + " ms.");
}

// The array name is checked first because it goes unquoted into the C code, as the identifier and,
// through MacroName, as the prefix of every macro. The macros describe the loop completely: a text
// of 26 columns moving by column over four modules gets LENGTH 58, COLUMNS 32, STEP 1 and STEPS
// 58. A static text gets STEP 0 and STEPS 1.
std::string WriteRunningTextHeader(const RunningText& text, std::string_view label, const RunningTextExport& options)
{
    const std::string& name = options.arrayName;
    RequireArrayName(name);
    RequireSomething(text);
    RequireStepMilliseconds(options.stepMilliseconds);

    const std::string upper = MacroName(name);
    const std::vector<std::uint8_t>& stream = text.stream();
    const std::string modules = std::to_string(text.layout().modules);
    std::string out;
    out += "/* " + name + ": die Laufschrift „" + CommentText(label) + "“ für " + modules
           + (text.layout().modules == 1 ? " Modul" : " Module") + " mit 8 x 8 Punkten.\n";
    out += " * Je Spalte ein Byte: Spalte 0 (links) zuerst, Bit 0 der untere Punkt.\n";
    if (text.stepWidth() == 0)
        out += " * Die Module zeigen die " + std::to_string(stream.size()) + " Spalten, die Schrift steht.\n";
    else
        out += " * Im Schritt s zeigen die Module " + upper + "_COLUMNS Spalten ab s * " + upper
               + "_STEP,\n * nach der letzten geht es mit der ersten weiter.\n";
    out += " * Geschrieben von LUM. */\n";
    out += "#ifndef " + upper + "_H\n#define " + upper + "_H\n\n#include <stdint.h>\n\n";
    if (options.progmem)
        out += kProgmemSupport;
    out += "#define " + upper + "_LENGTH " + std::to_string(stream.size()) + "\n";
    out += "#define " + upper + "_COLUMNS " + std::to_string(text.shownColumns()) + " /* " + modules + " x 8 */\n";
    out += "#define " + upper + "_STEP " + std::to_string(text.stepWidth()) + "\n";
    out += "#define " + upper + "_STEPS " + std::to_string(text.stepCount()) + "\n";
    out += "#define " + upper + "_STEP_MS " + std::to_string(options.stepMilliseconds) + "\n\n";
    out += "static const uint8_t " + name + "[" + upper + "_LENGTH]" + (options.progmem ? " PROGMEM" : "") + " = {\n";
    // Eight bytes per line, whatever the character gap, each line ending with the index of its
    // first byte. For 58 columns the last line is marked 56 and holds two bytes; its trailing
    // comma is valid in a C initialiser.
    for (std::size_t at = 0; at < stream.size(); at += 8) {
        out += "   ";
        for (std::size_t column = at; column < stream.size() && column < at + 8; ++column)
            out += " " + CHexByte(stream[column]) + ",";
        out += " /* " + std::to_string(at) + " */\n";
    }
    out += "};\n\n#endif /* " + upper + "_H */\n";
    return out;
}

// Returns a copy of the stream, blank tail included. Module count, step width and time are not in
// the output, so whoever reads it has to know them.
std::vector<std::uint8_t> RunningTextBinary(const RunningText& text)
{
    RequireSomething(text);
    return text.stream();
}

std::vector<std::uint8_t> WriteRunningTextGif(const RunningText& text, const RunningTextExport& options)
{
    RequireSomething(text);
    RequireStepMilliseconds(options.stepMilliseconds);
    const SheetGeometry geometry = DotGeometry(options.dotSize);
    const DotShape dot(geometry, kGifCoverLevels);
    const DotColours colours = ColoursOf(options);
    std::vector<Rgb> palette;
    const auto indices = PaletteOf(dot, colours, palette);

    // GIF delays count hundredths of a second, so the time is rounded to the nearest one: 74 ms
    // gives 7 and 75 ms gives 8. The lower bound keeps the delay from becoming 0.
    const int delay = std::max(1, (options.stepMilliseconds + 5) / 10);
    const int width = text.layout().modules * geometry.cellSize();
    // Checked before the frame buffer is allocated and the first frame is encoded.
    RequireGifSize(text.stepCount(), width, geometry.cellSize());
    GifAnimation gif(width, geometry.cellSize(), palette);
    const DotStamp litStamp(geometry, dot, colours, indices, true);
    const DotStamp darkStamp(geometry, dot, colours, indices, false);
    const std::uint8_t background = indices.at(Key(colours.background));
    std::vector<std::uint8_t> columns(text.shownColumns());
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(width) * static_cast<std::size_t>(geometry.cellSize()));
    // One frame per step makes exactly one turn of the loop, so the first frame follows on from
    // the last; a static text yields a single frame. The columns and frame buffers are reused, and
    // the fill sets the space between the slots to the background.
    for (std::size_t step = 0; step < text.stepCount(); ++step) {
        text.frameInto(step, columns);
        std::fill(frame.begin(), frame.end(), background);
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const int x = geometry.slotStart(static_cast<int>(column / 8), static_cast<int>(column % 8));
            for (int row = 0; row < 8; ++row) {
                const DotStamp& stamp = ((columns[column] >> row) & 1) != 0 ? litStamp : darkStamp;
                stamp.put(frame, width, x, geometry.slotStart(0, 7 - row));
            }
        }
        gif.addFrame(frame, delay);
    }
    return gif.finish();
}

std::vector<std::uint8_t> WriteRunningTextPng(const RunningText& text, const RunningTextExport& options)
{
    RequireSomething(text);
    const SheetGeometry geometry = DotGeometry(options.dotSize);
    // A moving text is drawn whole, without the blank tail that only serves the loop. A static one
    // uses the stream, so the picture is as wide as the modules and cut off where they end.
    const std::vector<std::uint8_t>& columns = text.stepWidth() == 0 ? text.stream() : text.textColumns();
    RequirePngWidth((columns.size() + 7) / 8, geometry.cellSize());
    // The dot shape is made without the GIF's limit on shades, since the canvas pixels go to the
    // PNG as RGB and need no palette.
    const DotCanvas canvas = DrawModules(columns, geometry, DotShape(geometry), ColoursOf(options));
    return EncodePng(canvas.pixels(), canvas.width(), canvas.height());
}

std::vector<std::uint8_t> ExportRunningText(WorkbookStore& workbook, char letter, std::string_view utf8,
                                            const RunningTextExport& options)
{
    RequireModuleCount(options.layout.modules);
    const std::vector<std::uint8_t> codes = RunningTextCodes(utf8);
    // Counts codes and not UTF-8 bytes, so an umlaut is one character. It comes before the
    // workbook is read.
    RequireTextLength(codes.size());
    const TextGlyphs glyphs = ReadTextGlyphs(workbook, letter, codes);
    // A refusal is a ready message and must be dealt with before glyphs.characters is used.
    if (glyphs.refusal)
        throw ConvertError(*glyphs.refusal);
    const RunningText text(glyphs.characters, options.layout);
    switch (options.format) {
    case RunningTextFormat::CHeader: {
        const std::string header = WriteRunningTextHeader(text, utf8, options);
        return {header.begin(), header.end()};
    }
    case RunningTextFormat::Binary: return RunningTextBinary(text);
    case RunningTextFormat::Gif: return WriteRunningTextGif(text, options);
    case RunningTextFormat::Png: return WriteRunningTextPng(text, options);
    }
    // Reached only with a value outside the enumeration, as each case above returns.
    throw std::logic_error("unknown running text format");
}

} // namespace lum
