/*
 * Checks how a file's format is found and whether the table of formats is consistent. Detection
 * takes the bytes and the name together and returns an entry of that table, or nullptr. The table
 * tests then walk over the entries to compare what each can do with the names it shows, and the
 * last test asks formats for work they do not offer and expects a ConvertError.
 */
#include "convert/character_format.hpp"

#include "convert/convert_error.hpp"
#include "font_bytes.hpp"

#include <gtest/gtest.h>

#include <set>

namespace lum {
namespace {

using test::Bytes;
using test::BytesOf;
using test::Gzip;

// A signature with filler behind it is enough, because these tests only detect the format and do
// not read a font from the bytes.
const Bytes kPsf2Magic{0x72, 0xb5, 0x4a, 0x86, 0, 0, 0, 0};
const Bytes kPcfMagic{0x01, 'f', 'c', 'p', 0, 0, 0, 0};

// The content decides before the name; a gzip file by what it unpacks to; a file whose
// content no format knows by its name, in any case; else no format at all.
TEST(CharacterFormatDetection, ContentFirstThenName)
{
    // The gzip PCF named as PSF shows the order: the unpacked content wins and gives "font". The
    // damaged gzip cannot be unpacked, so the name under its .gz decides. For names only the last
    // part of the path counts, and ".png" has nothing before the extension, so neither of the last
    // two entries matches.
    const struct {
        const char* what;
        Bytes bytes;
        const char* name;
        const char* expected; // nullptr: none
    } cases[] = {
        {"PSF2 under another name", kPsf2Magic, "font.bin", "psf"},
        {"PSF1", {0x36, 0x04, 0, 8}, "a", "psf"},
        {"gzip PSF", Gzip(kPsf2Magic), "x.gz", "psf"},
        {"gzip PCF named as PSF", Gzip(kPcfMagic), "5x7.psf.gz", "font"},
        {"BDF", BytesOf("STARTFONT 2.1\n"), "x.txt", "font"},
        {"TrueType", {0, 1, 0, 0, 0, 9}, "x", "font"},
        {"PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, "x.txt", "png"},
        {"Intel HEX", BytesOf(":00000001FF\n"), "dump.txt", "eprom"},
        {"S-record after blank lines", BytesOf("\n\nS9030000FC\n"), "dump", "eprom"},
        {"text art with a byte order mark", BytesOf("\xEF\xBB\xBF= 41\n"), "a.dat", "text"},
        {"text art comment", BytesOf("# Tabelle K\n"), "a", "text"},
        {"binary dump by its name", Bytes(8192, 0xFF), "EPR-COD", "eprom"},
        {"name in upper case", BytesOf("kein Bild"), "/tmp/X.PNG", "png"},
        {"damaged gzip named PSF", Bytes{0x1f, 0x8b, 8, 0, 1, 2}, "x.psfu.gz", "psf"},
        {"unknown", BytesOf("kein Bild"), "x.xyz", nullptr},
        {"a name that only ends like an extension", BytesOf("kein Bild"), ".png", nullptr},
        {"a folder named like a dump", BytesOf("kein Bild"), "EPR-COD/x", nullptr},
    };
    for (const auto& c : cases) {
        const CharacterFormat* found = DetectCharacterFormat(c.bytes, c.name);
        // A missing format has its own branch because a null expected text cannot be compared with
        // an id.
        if (c.expected == nullptr)
            EXPECT_EQ(found, nullptr) << c.what << ": " << (found ? found->id : "");
        else
            EXPECT_EQ(found ? found->id : "(none)", c.expected) << c.what;
    }
}

// Every entry can be found by its id and names what a user sees of it; the lists show
// each format once, and a format that writes tables gives the extension of its files.
TEST(CharacterFormatTable, EntriesAreCompleteAndListedOnce)
{
    std::set<std::string_view> ids;
    for (const CharacterFormat& format : CharacterFormats()) {
        // insert reports false in second when the id is already in the set, which catches
        // duplicates while walking the table once.
        EXPECT_TRUE(ids.insert(format.id).second) << format.id;
        // Compares addresses, so the lookup has to return the table's own entry and not a copy.
        EXPECT_EQ(FindCharacterFormat(format.id), &format);
        // A name is required exactly when the ability is there: a format that cannot read must
        // leave readName empty, and the same holds for writing.
        EXPECT_EQ(format.reads(), !format.readName.empty()) << format.id;
        EXPECT_EQ(format.writes(), !format.writeName.empty()) << format.id;
        EXPECT_TRUE(format.reads() || format.writes() || format.runningText) << format.id;
        EXPECT_FALSE(format.fileKind.empty()) << format.id;
        if (format.writes() || format.runningText) {
            EXPECT_TRUE(format.extension().starts_with('.')) << format.id;
        }
    }
    EXPECT_EQ(FindCharacterFormat("xyz"), nullptr);
    // The lists keep a fixed order, and the joining word before the last id is "und" unless
    // another is given.
    EXPECT_EQ(FormatIdList(ReadingFormats(), "oder"), "psf, font, text, png oder eprom");
    EXPECT_EQ(FormatIdList(RunningTextFormats()), "c, bin, gif und png");
    EXPECT_EQ(FormatOfRunningText(RunningTextFormat::Gif).saveFilter(), "GIF-Bild (*.gif)");
}

TEST(CharacterFormatTable, AFormatRefusesWhatItCannotDo)
{
    CharacterFileSettings settings;
    settings.tables = "K";
    EXPECT_THROW(ReadCharacterFile(*FindCharacterFormat("c"), settings, {}, "x.h"), ConvertError);
    EXPECT_THROW(WriteCharacterFile(*FindCharacterFormat("font"), settings, {{'K', {}}}), ConvertError);
    try {
        // The second table must lead to an error and not be dropped silently.
        WriteCharacterFile(*FindCharacterFormat("psf"), settings, {{'K', {}}, {'L', {}}});
        ADD_FAILURE() << "two tables went into one console font";
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(), "Eine Konsolenschrift nimmt genau eine Tabelle auf; für mehrere Tabellen gibt "
                                   "es je einen Aufruf.");
    }
}

} // namespace
} // namespace lum
