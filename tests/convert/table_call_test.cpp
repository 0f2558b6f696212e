#include "convert/cli/table_call.hpp"

#include "common/command_line.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lum {
namespace {

using Arguments = std::vector<std::string>;

TEST(TableCall, ReadsExportsAndImports)
{
    const TableCall exportCall = ParseTableCall(
        {"export", "--table", "k,M,P", "--format=c", "--range", "32-127", "-o", "-", "--progmem", "--name", "font"});
    EXPECT_EQ(exportCall.command, TableCommand::Export);
    EXPECT_EQ(exportCall.tables, "KMP");
    EXPECT_EQ(exportCall.format, CharacterFormat::CHeader);
    EXPECT_EQ(exportCall.range, (CharacterRange{32, 127}));
    EXPECT_EQ(exportCall.output, "-");
    EXPECT_TRUE(exportCall.progmem);
    EXPECT_EQ(exportCall.arrayName, "font");

    const TableCall all = ParseTableCall({"export", "--table", "all", "--format", "png", "--dot-size", "6"});
    EXPECT_EQ(all.tables, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(all.dotSize, 6);
    EXPECT_EQ(DefaultExportName(all), "LUM-ABCDEFGHIJKLMNOPQRSTUVWXYZ.png");

    const TableCall font = ParseTableCall(
        {"import", "--table", "Z", "--format", "font", "--size", "8", "--cut", "--force", "5x7.pcf.gz"});
    EXPECT_EQ(font.command, TableCommand::Import);
    EXPECT_EQ(font.tables, "Z");
    EXPECT_EQ(font.input, "5x7.pcf.gz");
    EXPECT_EQ(font.pixelSize, 8);
    EXPECT_TRUE(font.cut);
    EXPECT_TRUE(font.force);

    const TableCall dump = ParseTableCall({"import", "--format", "eprom", "--banks", "K,L,-,M", "image.hex"});
    EXPECT_EQ(dump.bankTables, "KL-M");

    EXPECT_EQ(ParseTableCall({"export", "--help"}).command, TableCommand::Help);
}

TEST(TableCall, RefusesCallsThatCannotBeCarriedOut)
{
    const struct { Arguments arguments; const char* message; } cases[] = {
        {{}, "Es fehlt der Befehl: export oder import."},
        {{"drucken"}, "Unbekannter Befehl „drucken“: möglich sind export und import."},
        {{"export", "--table", "K"}, "Die Option „--format“ fehlt."},
        {{"export", "--format", "c"}, "Die Option „--table“ fehlt."},
        {{"export", "--table", "K", "--format", "gif"}, "Unbekanntes Format „gif“: möglich sind c, text, png, psf, font und eprom."},
        {{"export", "--table", "K", "--format", "font"}, "Ausgeben lässt sich als c, text, png oder psf."},
        {{"import", "--table", "K", "--format", "c", "x.h"}, "Einlesen lässt sich psf, font, text, png oder eprom."},
        {{"export", "--table", "K1", "--format", "c"}, "„K1“ ist kein Tabellenbuchstabe (A bis Z)."},
        {{"import", "--table", "K,L", "--format", "psf", "x.psf"}, "Eingelesen wird in genau eine Tabelle."},
        {{"import", "--table", "K", "--format", "psf"}, "Es fehlt die Datei, aus der eingelesen wird."},
        {{"import", "--format", "eprom", "x.bin"}, "Zum Einlesen eines EPROM-Abbilds gehört --banks, z. B. --banks K,L,-,M."},
        {{"export", "--table", "K", "--format", "c", "--range", "100-50"},
         "Der Zeichenbereich „100-50“ ist ungültig: erwartet ist „erstes-letztes“ oder eine Zahl, "
         "jeweils von 0 bis 255, das erste nicht größer als das letzte."},
        {{"export", "--table", "K", "--format", "png", "--dot-size", "1"}, "Die Option „--dot-size“ braucht eine Zahl von 2 bis 64, nicht „1“."},
        {{"export", "--table", "K", "--format", "c", "--force"}, "--force gilt nur beim Einlesen."},
        {{"export", "--table", "K", "--format", "c", "--table", "L"}, "Die Option „--table“ ist mehrfach angegeben."},
        {{"export", "--table", "K", "--format", "c", "--colour", "red"}, "Unbekannte Option „--colour“."},
        {{"export", "--table", "K", "--format", "c", "--name"}, "Die Option „--name“ braucht einen Wert."},
        {{"export", "--table", "K", "--format", "c", "--rows=yes"}, "Die Option „--rows“ nimmt keinen Wert."},
    };
    for (const auto& c : cases) {
        try {
            ParseTableCall(c.arguments);
            ADD_FAILURE() << "accepted: " << ::testing::PrintToString(c.arguments);
        } catch (const UsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

} // namespace
} // namespace lum
