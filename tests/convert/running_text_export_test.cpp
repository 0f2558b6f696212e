// The files of a running text, read back by independent readers: a C compiler, giflib's
// decoder and libpng.
#include "convert/running_text_export.hpp"

#include "convert/cli/running_text_file.hpp"
#include "convert/convert_error.hpp"
#include "convert/sheet_geometry.hpp"
#include "decoded_gif.hpp"
#include "running_text_support.hpp"
#include "support/run_command.hpp"
#include "tables/code_cell.hpp"
#include "tables/store_test_support.hpp"

#include <gif_lib.h>
#include <png.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace lum::test {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// Everything else keeps its default. The header test depends on that: the 100 at the end of its
// expected numbers is the default step time.
RunningTextExport Options(RunningTextFormat format, RunningTextLayout layout)
{
    RunningTextExport options;
    options.format = format;
    options.layout = layout;
    return options;
}

// Compiles the header strictly as C99, then runs a program that prints its numbers and
// its bytes in hex.
std::string CompiledAndPrinted(const std::string& header, const std::string& name, const std::string& upper)
{
    // The name is the array's, upper the prefix of its macros. The output is one line with the
    // five numbers and one with the bytes in hex, the form the caller puts together from its
    // expected values.
    ScratchDir dir;
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the compiler starts.
    std::ofstream(dir / "text.h") << header;
    std::ofstream(dir / "print.c") << "#include \"text.h\"\n#include <stdio.h>\n"
                                      "int main(void) {\n    int i;\n"
                                      "    printf(\"%d %d %d %d %d\\n\", "
                                   << upper << "_LENGTH, " << upper << "_COLUMNS, " << upper << "_STEP, " << upper
                                   << "_STEPS, " << upper << "_STEP_MS);\n"
                                   << "    for (i = 0; i < " << upper << "_LENGTH; ++i)\n"
                                   << "        printf(\"%02X\", " << name
                                   << "[i]);\n"
                                      "    printf(\"\\n\");\n    return 0;\n}\n";
    // With -Werror a mere warning in the generated header fails the build, and so the test.
    const CommandResult build = RunCommand({"cc", "-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o",
                                            (dir / "print").string(), (dir / "print.c").string()});
    // The header is shown in full, since its directory is only a scratch one. The empty result
    // then fails the caller's comparison too.
    if (build.exitCode != 0) {
        ADD_FAILURE() << "does not compile:\n" << header;
        return {};
    }
    return RunCommand({(dir / "print").string()}).output;
}

// Must give the same text as the %02X in the compiled program, two digits for each byte with
// nothing between them.
std::string Hex(const Bytes& bytes)
{
    std::string text;
    for (const std::uint8_t byte : bytes)
        text += HexByteText(byte);
    return text;
}

// The numbers are length, columns shown, step, steps and milliseconds. "AB" with a gap on one
// module has 8 + 1 + 8 columns and 8 blank ones to run out, 25 in all, hence 25 steps of 1.
// Without a gap on two modules it is 8 + 8 + 16 = 32 columns, hence 4 steps of 8. Standing text
// has step 0 and a single step, and only what fits on the module is kept.
TEST(RunningTextHeader, CompilesAndHoldsTheColumnStreamWithItsNumbers)
{
    if (!IsOnPath("cc"))
        GTEST_SKIP() << "no C compiler (cc) on PATH";
    TextWorkbook workbook;
    const struct {
        const char* text;
        RunningTextLayout layout;
        bool progmem;
        const char* numbers;
        Bytes stream;
    } cases[] = {
        {"AB", {1, true, TextMotion::ByColumn}, false, "25 8 1 25 100", Columns(kA, Blank(1), kB, Blank(8))},
        {"AB", {2, false, TextMotion::ByCharacter}, true, "32 16 8 4 100", Columns(kA, kB, Blank(16))},
        {"B*/A", {1, true, TextMotion::Static}, true, "8 8 0 1 100", Columns(kB)}, // "*/" must not end the comment
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RunningTextExport options = Options(RunningTextFormat::CHeader, c.layout);
        // The header has to compile on the desktop with this switch on as well, as two of the
        // cases demand.
        options.progmem = c.progmem;
        options.arrayName = "schrift";
        const Bytes file = ExportRunningText(workbook.store(), 'K', c.text, options);
        const std::string header(file.begin(), file.end());
        EXPECT_THAT(header, HasSubstr("static const uint8_t schrift[SCHRIFT_LENGTH]"));
        EXPECT_EQ(CompiledAndPrinted(header, "schrift", "SCHRIFT"),
                  std::string(c.numbers) + "\n" + Hex(c.stream) + "\n");
        // The same options written as binary must give exactly the stream, so the header's array
        // and the binary file cannot drift apart.
        options.format = RunningTextFormat::Binary;
        EXPECT_EQ(ExportRunningText(workbook.store(), 'K', c.text, options), c.stream);
    }
}

// The dots of module columns as a picture shows them at their centre pixels: lit in the
// lit colour, dark in the dark one; anything else is a fault.
template <typename PixelAt>
Bytes ColumnsSeen(std::size_t count, const SheetGeometry& geometry, Rgb lit, PixelAt pixelAt)
{
    // Parentheses make count zero bytes; braces would make a list holding the one value count.
    // Dots that are not lit simply leave their bit at 0.
    Bytes columns(count);
    for (std::size_t column = 0; column < count; ++column)
        for (int row = 0; row < 8; ++row) {
            // Column 9 is dot 1 of module 1. Pictures count rows from the top while bit 0 of a
            // column is the bottom dot, hence 7 - row for the height.
            const Rgb colour = pixelAt(geometry.centrePixel(static_cast<int>(column / 8), static_cast<int>(column % 8)),
                                       geometry.centrePixel(0, 7 - row));
            if (colour == lit)
                columns[column] = static_cast<std::uint8_t>(columns[column] | (1u << row));
            else
                EXPECT_EQ(colour, (Rgb{40, 40, 40})) << "column " << column << ", row " << row;
        }
    return columns;
}

// GIF delays count hundredths of a second, so 120 ms becomes 12 and 5000 ms becomes 500, while 1
// ms is raised to the smallest delay of 1. The dot sizes vary so that the geometry is tried at
// more than one scale.
TEST(RunningTextGif, HasAFrameForEveryStepWithTheStepsTimeAndTheirColumns)
{
    TextWorkbook workbook;
    const struct {
        RunningTextLayout layout;
        int milliseconds;
        int delay;
        int dotSize;
    } cases[] = {
        {{2, true, TextMotion::ByColumn}, 120, 12, 4},
        {{1, false, TextMotion::ByCharacter}, 5000, 500, 13},
        {{3, true, TextMotion::Static}, 1, 1, 6}, // a GIF cannot wait less than 1/100 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        RunningTextExport options = Options(RunningTextFormat::Gif, c.layout);
        options.stepMilliseconds = c.milliseconds;
        options.dotSize = c.dotSize;
        options.lit = {0, 255, 0};
        const DecodedGif gif(ExportRunningText(workbook.store(), 'K', "A€B", options));
        // The expected frames are computed from the glyph codes without any picture; the frames
        // seen come out of the decoded file dot by dot.
        const RunningText text({{kA, kEuro, kB}}, c.layout);
        const SheetGeometry geometry(c.dotSize);
        // Must stop the test on a mismatch, because the loop below uses the file's frame numbers
        // to ask the text for its frames.
        ASSERT_EQ(gif.frames(), static_cast<int>(text.stepCount()));
        EXPECT_EQ(gif.width(), c.layout.modules * geometry.cellSize());
        EXPECT_EQ(gif.height(), geometry.cellSize());
        EXPECT_TRUE(gif.loops());
        for (int frame = 0; frame < gif.frames(); ++frame) {
            EXPECT_EQ(gif.delay(frame), c.delay);
            EXPECT_EQ(ColumnsSeen(text.shownColumns(), geometry, options.lit,
                                  [&](int x, int y) { return gif.pixel(frame, x, y); }),
                      text.frame(static_cast<std::size_t>(frame)))
                << "frame " << frame;
        }
    }
}

// Unlike the animation, the picture of a moving text has no blank run-out, only the filling of its
// last module: 8 + 1 + 8 + 7 = 24 columns. Standing text shows just its one module, so the B is
// missing there.
TEST(RunningTextPng, ShowsTheWholeTextOnTheModulesItFills)
{
    TextWorkbook workbook;
    for (const TextMotion motion : {TextMotion::ByColumn, TextMotion::Static}) {
        RunningTextExport options = Options(RunningTextFormat::Png, {1, true, motion});
        options.dotSize = 7;
        const Bytes file = ExportRunningText(workbook.store(), 'K', "AB", options);
        png_image image{};
        // libpng's simplified reader wants a zeroed structure with the version set before the
        // first call.
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size()));
        // The format is chosen between the two calls: the first fills in the image's size, the
        // second converts to what is set here. PNG_IMAGE_SIZE depends on the format too, so the
        // buffer can only be sized after this line.
        image.format = PNG_FORMAT_RGB;
        Bytes pixels(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));

        const SheetGeometry geometry(7);
        const std::size_t modules = motion == TextMotion::Static ? 1 : 3; // 17 columns fill 3 modules
        EXPECT_EQ(image.width, modules * static_cast<std::size_t>(geometry.cellSize()));
        EXPECT_EQ(image.height, static_cast<png_uint_32>(geometry.cellSize()));
        const Bytes seen = ColumnsSeen(8 * modules, geometry, options.lit, [&](int x, int y) {
            // A row stride of 0 above means rows packed without padding, so the pixel at x, y
            // starts at byte (y × width + x) × 3.
            const std::uint8_t* at =
                &pixels[(static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 3];
            return Rgb{at[0], at[1], at[2]};
        });
        EXPECT_EQ(seen, motion == TextMotion::Static ? Columns(kA) : Columns(kA, Blank(1), kB, Blank(7)));
    }
}

TEST(RunningTextExports, RefuseWhatTheyCannotWriteAsAnEpromImageWould)
{
    ScratchDir dir;
    const auto irregular = WorkbookStore::open(CopyFixture(dir, "gnumeric-irregular.xls").string());
    TextWorkbook workbook;
    using Change = void (*)(RunningTextExport&);
    const struct {
        bool irregular; // else the workbook of the text tests, table K
        char table;
        const char* text;
        Change change;
        std::string message;
    } cases[] = {
        {true, 'M', "a\x07", nullptr, CodeCellRefusal('M', 7, 0, "1FF")},
        {true, 'P', "È", nullptr, "Die Tabelle „P“ hat nur 100 Zeichen; Zeichen 200 (È) fehlt."},
        {false, 'K', "", nullptr, "Der Text ist leer; es gibt nichts auszugeben."},
        {false, 'K', "Ω", nullptr,
         "Das Zeichen „Ω“ (U+03A9) gibt es in Windows-1252 nicht; "
         "die Laufschrift kann nur Zeichen dieser Codeseite zeigen."},
        {false, 'K', "A", [](RunningTextExport& o) { o.dotSize = 3; },
         "Die Punktgröße 3 liegt nicht zwischen 4 und 24 Pixeln."},
        {false, 'K', "A", [](RunningTextExport& o) { o.stepMilliseconds = 5001; },
         "Die Zeit je Schritt 5001 ms liegt nicht zwischen 1 und 5000 ms."},
        {false, 'K', "A", [](RunningTextExport& o) { o.layout.modules = 17; },
         "Die Zahl der Module 17 liegt nicht zwischen 1 und 16."},
        {false, 'K', "A",
         [](RunningTextExport& o) {
             o.format = RunningTextFormat::CHeader;
             o.arrayName = "int";
         },
         "„int“ taugt nicht als Name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Every case starts from a GIF with the default layout, and its change, where it has one,
        // spoils a single setting or switches to the header format to reach the check of the array
        // name.
        RunningTextExport options = Options(RunningTextFormat::Gif, {});
        if (c.change != nullptr)
            c.change(options);
        try {
            ExportRunningText(c.irregular ? *irregular : workbook.store(), c.table, c.text, options);
            ADD_FAILURE() << "written";
        } catch (const ConvertError& error) {
            // Compares only the beginning, so a message may go on after the expected text, for
            // instance with a hint.
            EXPECT_THAT(error.what(), ::testing::StartsWith(c.message));
        }
    }
    // Empty cells are 0, as an EPROM image takes them.
    EXPECT_EQ(
        ExportRunningText(*irregular, 'K', "\x01", Options(RunningTextFormat::Binary, {1, true, TextMotion::Static})),
        Blank(8));
}

// Texts and pictures beyond the limits are refused with the figures; the limits
// themselves are written.
TEST(RunningTextExports, StopAtTheirLimits)
{
    TextWorkbook workbook;
    const auto stepsOf = [](std::size_t characters, RunningTextLayout layout) {
        return RunningText(std::vector<CharacterCode>(characters, kA), layout).stepCount();
    };
    const RunningTextLayout oneModule{1, true, TextMotion::ByColumn};
    // Searches for the longest text within the frame limit and takes the step count from
    // RunningText itself. On one module n characters take 9 n - 1 columns plus 8 blank ones: 554
    // give 4993 steps, 555 give 5002, beyond the 5000 the refusal names.
    std::size_t mostForGif = 1;
    while (stepsOf(mostForGif + 1, oneModule) <= kMaxGifFrames)
        ++mostForGif;
    const RunningTextLayout wide{16, true, TextMotion::ByColumn};
    // These 64 characters take 9 × 64 - 1 + 128 = 703 steps, well below the frame limit, so the
    // pixel limit has to be the one that refuses: 703 × 774400 is about 544 million.
    const std::size_t overPixels = 64; // 16 modules of 220 pixels square, at dot size 24
    const std::uint64_t pixels = stepsOf(overPixels, wide) * std::uint64_t{16 * 220 * 220};
    // Guards the premise of the last case. If the limit were raised above this figure, the test
    // would stop here and not wait for a refusal that no longer comes.
    ASSERT_GT(pixels, kMaxGifPixels);
    const struct {
        std::size_t characters;
        RunningTextFormat format;
        RunningTextLayout layout;
        int dotSize;
        std::string refusal; // empty: written
    } cases[] = {
        {kMaxRunningTextCharacters, RunningTextFormat::CHeader, {}, 10, ""},
        {kMaxRunningTextCharacters + 1,
         RunningTextFormat::Binary,
         {},
         10,
         "Der Text hat 10001 Zeichen; eine Laufschrift hat höchstens 10000."},
        // 9 n - 1 columns on modules of 36 pixels at dot size 4: 1617 characters fill
        // 1820 modules, 65520 pixels.
        {1617, RunningTextFormat::Png, oneModule, 4, ""},
        {1618, RunningTextFormat::Png, oneModule, 4, "Das PNG-Bild wäre 65556 Pixel breit; höchstens 65535 gehen."},
        {mostForGif, RunningTextFormat::Gif, oneModule, 4, ""},
        {mostForGif + 1, RunningTextFormat::Gif, oneModule, 4,
         "Die GIF-Animation hätte " + std::to_string(stepsOf(mostForGif + 1, oneModule))
             + " Bilder; höchstens 5000 gehen."},
        {overPixels, RunningTextFormat::Gif, wide, 24,
         "Die GIF-Animation hätte " + std::to_string(stepsOf(overPixels, wide))
             + " Bilder zu 3520 × 220 Pixeln, zusammen " + std::to_string(pixels / 1000000)
             + " Millionen Pixel; höchstens 500 Millionen gehen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.characters) + " characters");
        RunningTextExport options = Options(c.format, c.layout);
        options.dotSize = c.dotSize;
        // One byte for each character, so the length of the string is the number of characters the
        // limit counts.
        const std::string text(c.characters, 'A');
        if (c.refusal.empty()) {
            EXPECT_FALSE(ExportRunningText(workbook.store(), 'K', text, options).empty());
            // Cases at a limit end here; going on would export the text again and report the
            // success as a failure.
            continue;
        }
        try {
            ExportRunningText(workbook.store(), 'K', text, options);
            ADD_FAILURE() << "written";
        } catch (const ConvertError& error) {
            EXPECT_THAT(error.what(), ::testing::StartsWith(c.refusal));
        }
    }
}

// The call's fields have to arrive in the layout: two modules, no gap and motion by character give
// the same stream as the second case of the header test.
TEST(RunningTextFile, IsWhatTheCallAsksFor)
{
    TextWorkbook workbook;
    TableCall call;
    call.command = TableCommand::Text;
    call.tables = "K";
    call.text = "AB";
    call.textFormat = RunningTextFormat::Binary;
    call.modules = 2;
    call.noGap = true;
    call.motion = TextMotion::ByCharacter;
    EXPECT_EQ(RunningTextFile(call, workbook.store()), Columns(kA, kB, Blank(16)));
    // The same call is reused, so the layout set above still holds. The array name must also
    // appear in capitals as the macros' prefix, and the speed of 250 as the step time in
    // milliseconds.
    call.textFormat = RunningTextFormat::CHeader;
    call.arrayName = "laufband";
    call.progmem = true;
    call.speed = 250;
    const Bytes header = RunningTextFile(call, workbook.store());
    EXPECT_THAT(
        std::string(header.begin(), header.end()),
        ::testing::AllOf(HasSubstr("laufband[LAUFBAND_LENGTH] PROGMEM"), HasSubstr("#define LAUFBAND_STEP_MS 250\n")));
}

} // namespace
} // namespace lum::test
