/*
 * Checks how the arguments of the table commands are read, without touching a workbook or an
 * output file. Each call goes through ParseTableCall, which returns a filled TableCall or throws
 * UsageError. The accepted calls are compared field by field, and the default file names are
 * derived from the parsed result. The refused calls are compared with the full German message, so
 * a change of wording there has to be made here too.
 */
#include "convert/cli/table_call.hpp"

#include "common/command_line.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lum {
namespace {

using Arguments = std::vector<std::string>;

TEST(TableCall, ReadsExportsAndImports)
{
    // Mixes the spellings that must work side by side: a value after "=" or as the next argument,
    // table letters in either case, and "-" as the value of -o, which must not be taken for an
    // option. The letters come out in capitals without their commas, "k,M,P" as "KMP".
    const TableCall exportCall = ParseTableCall(
        {"export", "--table", "k,M,P", "--format=c", "--range", "32-127", "-o", "-", "--progmem", "--name", "font"});
    EXPECT_EQ(exportCall.command, TableCommand::Export);
    EXPECT_EQ(exportCall.tables, "KMP");
    EXPECT_EQ(exportCall.format->id, "c");
    EXPECT_EQ(exportCall.range, (CharacterRange{32, 127}));
    EXPECT_EQ(exportCall.output, "-");
    EXPECT_TRUE(exportCall.progmem);
    EXPECT_EQ(exportCall.arrayName, "font");

    // "all" is written out as the 26 letters, so the default file name carries them too. Its
    // ending follows the format.
    const TableCall all = ParseTableCall({"export", "--table", "all", "--format", "png", "--dot-size", "6"});
    EXPECT_EQ(all.tables, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(all.dotSize, 6);
    EXPECT_EQ(DefaultExportName(all), "LUM-ABCDEFGHIJKLMNOPQRSTUVWXYZ.png");
    EXPECT_EQ(DefaultExportName(ParseTableCall({"export", "--table", "K", "--format", "bdf"})), "LUM-K.bdf");

    // --cut and --force take no value. The file name after them must therefore become the input
    // and not be swallowed by --force.
    const TableCall font =
        ParseTableCall({"import", "--table", "Z", "--format", "font", "--size", "8", "--cut", "--force", "5x7.pcf.gz"});
    EXPECT_EQ(font.command, TableCommand::Import);
    EXPECT_EQ(font.tables, "Z");
    EXPECT_EQ(font.input, "5x7.pcf.gz");
    EXPECT_EQ(font.pixelSize, 8);
    EXPECT_TRUE(font.cut);
    EXPECT_TRUE(font.force);

    const struct {
        const char* flag;
        PsfMapping mapping;
    } mappings[] = {{nullptr, PsfMapping::Automatic},
                    {"--unicode", PsfMapping::UnicodeTable},
                    {"--by-number", PsfMapping::GlyphNumber}};
    for (const auto& m : mappings) {
        // The flag goes in right behind the command, before the options that take values. With no
        // flag the call stays as it is and must give the automatic mapping.
        Arguments arguments{"import", "--table", "K", "--format", "psf", "x.psf"};
        if (m.flag != nullptr)
            arguments.insert(arguments.begin() + 1, m.flag);
        EXPECT_EQ(ParseTableCall(arguments).psfMapping, m.mapping) << (m.flag ? m.flag : "no flag");
    }

    // The "-" keeps its place in the result, so M remains the fourth entry: "K,L,-,M" gives
    // "KL-M". This import also does without --table, since the banks name the tables.
    const TableCall dump = ParseTableCall({"import", "--format", "eprom", "--banks", "K,L,-,M", "image.hex"});
    EXPECT_EQ(dump.bankTables, "KL-M");

    // A request for help is accepted although --table and --format, which an export otherwise
    // needs, are absent.
    EXPECT_EQ(ParseTableCall({"export", "--help"}).command, TableCommand::Help);
}

TEST(TableCall, ReadsARunningText)
{
    // The settings differ from the defaults checked below, so an option that was ignored would
    // show. 16 modules and a speed of 5000 are also the highest values allowed. The text contains
    // " -1", which has to stay part of the value.
    const TableCall text =
        ParseTableCall({"text",     "--table",  "k",      "--text",     "Grüße -1",   "--modules", "16",
                        "--format", "gif",      "-o",     "gruss.gif",  "--speed",    "5000",      "--dot-size",
                        "6",        "--no-gap", "--mode", "characters", "--workbook", "LUM-COD"});
    EXPECT_EQ(text.command, TableCommand::Text);
    EXPECT_EQ(text.tables, "K");
    EXPECT_EQ(text.text, "Grüße -1");
    EXPECT_EQ(text.modules, 16);
    EXPECT_EQ(text.textFormat, RunningTextFormat::Gif);
    EXPECT_EQ(text.output, "gruss.gif");
    EXPECT_EQ(text.speed, 5000);
    EXPECT_EQ(text.dotSize, 6);
    EXPECT_TRUE(text.noGap);
    EXPECT_EQ(text.motion, TextMotion::ByCharacter);
    EXPECT_EQ(text.workbook, "LUM-COD");

    // The defaults: four modules, by columns, 100 ms, a blank column between characters.
    const struct {
        const char* format;
        const char* mode;
        RunningTextFormat read;
        TextMotion motion;
        const char* file;
    } cases[] = {
        {"c", "columns", RunningTextFormat::CHeader, TextMotion::ByColumn, "LUM-Laufschrift.h"},
        {"bin", "static", RunningTextFormat::Binary, TextMotion::Static, "LUM-Laufschrift.bin"},
        {"png", nullptr, RunningTextFormat::Png, TextMotion::ByColumn, "LUM-Laufschrift.png"},
    };
    for (const auto& c : cases) {
        Arguments arguments{"text",     "--table", "A",      "--text", "Hallo",
                            "--format", c.format,  "--name", "band",   "--progmem"};
        // A null mode leaves the option out, so the png case checks the default motion, by
        // columns.
        if (c.mode != nullptr)
            arguments.insert(arguments.end(), {"--mode", c.mode});
        const TableCall call = ParseTableCall(arguments);
        EXPECT_EQ(call.textFormat, c.read) << c.format;
        EXPECT_EQ(call.motion, c.motion) << c.format;
        // The default name depends on the format alone: neither the table nor the text nor the
        // array name "band" enters it. The format "c" gives the ending ".h".
        EXPECT_EQ(DefaultExportName(call), c.file);
        EXPECT_EQ(call.modules, 4);
        EXPECT_EQ(call.speed, 100);
        EXPECT_FALSE(call.noGap);
        EXPECT_EQ(call.arrayName, "band");
        EXPECT_TRUE(call.progmem);
    }
    EXPECT_EQ(ParseTableCall({"text", "--help"}).command, TableCommand::Help);
}

TEST(TableCall, RefusesCallsThatCannotBeCarriedOut)
{
    // Numbers lie just outside their ranges: dot sizes 3 and 25 for 4 to 24, 17 modules for 1 to
    // 16, speed 0 for 1 to 5000. Several arguments are good in one command and refused in another:
    // gif belongs to text and not to export, bdf can be written but not read, and --range is
    // unknown to text. --force with an export gets a message of its own instead of being called
    // unknown.
    const struct {
        Arguments arguments;
        const char* message;
    } cases[] = {
        {{}, "Es fehlt der Befehl: export, import oder text."},
        {{"drucken"}, "Unbekannter Befehl „drucken“: möglich sind export, import und text."},
        {{"export", "--table", "K"}, "Die Option „--format“ fehlt."},
        {{"export", "--format", "c"}, "Die Option „--table“ fehlt."},
        {{"export", "--table", "K", "--format", "gif"},
         "Unbekanntes Format „gif“: möglich sind c, text, png, psf, bdf, font und eprom."},
        {{"export", "--table", "K", "--format", "font"}, "Ausgeben lässt sich als c, text, png, psf oder bdf."},
        {{"import", "--table", "K", "--format", "bdf", "x.bdf"},
         "Einlesen lässt sich psf, font, text, png oder eprom."},
        {{"import", "--table", "K", "--format", "c", "x.h"}, "Einlesen lässt sich psf, font, text, png oder eprom."},
        {{"export", "--table", "K1", "--format", "c"}, "„K1“ ist kein Tabellenbuchstabe (A bis Z)."},
        {{"import", "--table", "K,L", "--format", "psf", "x.psf"}, "Eingelesen wird in genau eine Tabelle."},
        {{"import", "--table", "K", "--format", "psf"}, "Es fehlt die Datei, aus der eingelesen wird."},
        {{"import", "--table", "K", "--format", "psf", "--unicode", "--by-number", "x.psf"},
         "--unicode und --by-number schließen einander aus."},
        {{"import", "--format", "eprom", "x.bin"},
         "Zum Einlesen eines EPROM-Abbilds gehört --banks, z. B. --banks K,L,-,M."},
        {{"export", "--table", "K", "--format", "c", "--range", "100-50"},
         "Der Zeichenbereich „100-50“ ist ungültig: erwartet ist „erstes-letztes“ oder eine Zahl, "
         "jeweils von 0 bis 255, das erste nicht größer als das letzte."},
        // One range of dot sizes, the one the writers and the windows take.
        {{"export", "--table", "K", "--format", "png", "--dot-size", "3"},
         "Die Option „--dot-size“ braucht eine Zahl von 4 bis 24, nicht „3“."},
        {{"text", "--table", "A", "--text", "x", "--format", "gif", "--dot-size", "25"},
         "Die Option „--dot-size“ braucht eine Zahl von 4 bis 24, nicht „25“."},
        {{"export", "--table", "K", "--format", "c", "--force"}, "--force gilt nur beim Einlesen."},
        {{"export", "--table", "K", "--format", "c", "--table", "L"}, "Die Option „--table“ ist mehrfach angegeben."},
        {{"export", "--table", "K", "--format", "c", "--colour", "red"}, "Unbekannte Option „--colour“."},
        {{"export", "--table", "K", "--format", "c", "--name"}, "Die Option „--name“ braucht einen Wert."},
        {{"export", "--table", "K", "--format", "c", "--rows=yes"}, "Die Option „--rows“ nimmt keinen Wert."},
        {{"text", "--text", "Hallo", "--format", "gif"}, "Die Option „--table“ fehlt."},
        {{"text", "--table", "A", "--format", "gif"}, "Die Option „--text“ fehlt."},
        {{"text", "--table", "A,B", "--text", "x", "--format", "gif"}, "Eine Laufschrift zeichnet genau eine Tabelle."},
        {{"text", "--table", "A", "--text", "x", "--format", "psf"},
         "Unbekannter Wert „psf“ für „--format“: möglich sind c, bin, gif und png."},
        {{"text", "--table", "A", "--text", "x", "--format", "c", "--mode", "rolling"},
         "Unbekannter Wert „rolling“ für „--mode“: möglich sind static, columns und characters."},
        {{"text", "--table", "A", "--text", "x", "--format", "c", "--modules", "17"},
         "Die Option „--modules“ braucht eine Zahl von 1 bis 16, nicht „17“."},
        {{"text", "--table", "A", "--text", "x", "--format", "c", "--speed", "0"},
         "Die Option „--speed“ braucht eine Zahl von 1 bis 5000, nicht „0“."},
        {{"text", "--table", "A", "--text", "x", "--format", "c", "--range", "1-2"}, "Unbekannte Option „--range“."},
        {{"text", "--table", "A", "--text", "x", "--format", "c", "Hallo"}, "Unerwartetes Argument „Hallo“."},
    };
    for (const auto& c : cases) {
        try {
            ParseTableCall(c.arguments);
            // ADD_FAILURE notes the failure and goes on, whereas FAIL would leave the test and
            // hide the cases after this one. The arguments are printed because the cases have no
            // names.
            ADD_FAILURE() << "accepted: " << ::testing::PrintToString(c.arguments);
        } catch (const UsageError& error) {
            // The whole message is compared, so a call refused for another reason than the one
            // meant also fails. An exception of a type other than UsageError is not caught here
            // and ends the test as failed.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

} // namespace
} // namespace lum
