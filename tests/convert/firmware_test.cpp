#include "running_text_support.hpp"

#include "convert/convert_error.hpp"
#include "convert/firmware.hpp"
#include "convert/firmware_content.hpp"
#include "convert/running_text_export.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lum::test {
namespace {

using ::testing::HasSubstr;

FirmwareContent RunningTextOf(std::string text, int modules = 4)
{
    FirmwareContent content;
    content.table = 'K';
    content.text = std::move(text);
    content.layout.modules = modules;
    return content;
}

std::string RefusalOf(const FirmwareFrames& frames, const FirmwareTarget& target)
{
    try {
        MakeFirmware(frames, target);
    } catch (const ConvertError& error) {
        return error.what();
    }
    return "(accepted)";
}

TEST(FirmwareTest, RefusesTargetsItCannotBuildBeforeWriting)
{
    TextWorkbook workbook;
    const FirmwareFrames frames = ReadFirmwareFrames(workbook.store(), RunningTextOf("AB"));
    struct Case {
        const char* name;
        void (*change)(FirmwareTarget&);
        const char* refusal;
    };
    const Case cases[] = {
        {"digit first", [](FirmwareTarget& t) { t.name = "2modul"; }, "„2modul“ ist kein C-Bezeichner"},
        {"keyword", [](FirmwareTarget& t) { t.name = "int"; }, "„int“ ist kein C-Bezeichner"},
        {"blank", [](FirmwareTarget& t) { t.name = "mein modul"; }, "kein C-Bezeichner"},
        {"unknown controller", [](FirmwareTarget& t) { t.controller = "atmega8"; }, "„atmega8“ kennt LUM nicht"},
        {"clock not whole milliseconds", [](FirmwareTarget& t) { t.clockHz = 14745600; }, "Vielfaches von 8 kHz"},
        {"intensity", [](FirmwareTarget& t) { t.wiring.intensity = 16; }, "Helligkeit 16"},
        {"chip select bit", [](FirmwareTarget& t) { t.wiring.csBit = 8; }, "CS-Anschluss"},
        {"chip select on MOSI",
         [](FirmwareTarget& t) {
             t.form = FirmwareForm::AvrC;
             t.controller = "atmega2560";
         },
         "PB2 ist beim ATmega2560 eine Leitung der SPI"},
    };
    for (const Case& test : cases) {
        FirmwareTarget target;
        test.change(target);
        EXPECT_THAT(RefusalOf(frames, target), HasSubstr(test.refusal)) << test.name;
    }
    EXPECT_EQ(RefusalOf(frames, FirmwareTarget{}), "(accepted)");
}

// The sketch shares the flash with the boot loader and a bigger program: a text that
// fits the plain program may not fit the sketch.
TEST(FirmwareTest, ContentThatDoesNotFitTheFlashIsRefusedNamingTheSize)
{
    TextWorkbook workbook;
    const FirmwareFrames frames = ReadFirmwareFrames(workbook.store(), RunningTextOf(std::string(3400, 'A'), 16));
    ASSERT_EQ(frames.stream.size(), 9u * 3400 - 1 + 128);
    FirmwareTarget target;
    target.form = FirmwareForm::AvrC;
    EXPECT_EQ(RefusalOf(frames, target), "(accepted)");
    target.form = FirmwareForm::ArduinoSketch;
    EXPECT_THAT(RefusalOf(frames, target),
                HasSubstr("braucht etwa 32775 Bytes Flash (30727 Bytes Daten, etwa 2048 Bytes Programm), der"
                          " ATmega328P hat 32256 Bytes neben dem Bootloader"));
    target.form = FirmwareForm::AvrC;
    target.controller = "atmega88";
    EXPECT_THAT(RefusalOf(frames, target), HasSubstr("der ATmega88 hat 8192 Bytes."));

    const FirmwareFrames longer = ReadFirmwareFrames(workbook.store(), RunningTextOf(std::string(3700, 'A'), 16));
    target.controller = "atmega2560";
    target.wiring.csBit = 0; // PB2 is its MOSI
    EXPECT_THAT(RefusalOf(longer, target), HasSubstr("33427 Bytes groß"));
}

TEST(FirmwareTest, ContentIsRefusedAsTheRunningTextRefusesIt)
{
    TextWorkbook workbook;
    for (const std::string text : {"AΩB", ""}) {
        RunningTextExport options;
        std::string runningText;
        try {
            ExportRunningText(workbook.store(), 'K', text, options);
        } catch (const ConvertError& error) {
            runningText = error.what();
        }
        ASSERT_FALSE(runningText.empty()) << text;
        EXPECT_THROW(
            try { ReadFirmwareFrames(workbook.store(), RunningTextOf(text)); } catch (const ConvertError& error) {
                EXPECT_EQ(error.what(), runningText) << text;
                throw;
            },
            ConvertError);
    }
    FirmwareContent characters = RunningTextOf(std::string(17, 'A'));
    characters.kind = FirmwareContentKind::Characters;
    EXPECT_THROW(ReadFirmwareFrames(workbook.store(), characters), ConvertError)
        << "one module per character, 16 at most";
    FirmwareContent run = RunningTextOf("");
    run.kind = FirmwareContentKind::TimedRun;
    run.first = 70;
    run.last = 65;
    EXPECT_THROW(ReadFirmwareFrames(workbook.store(), run), ConvertError);
}

} // namespace
} // namespace lum::test
