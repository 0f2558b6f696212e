// The firmware as a maker builds it, run on a simulated controller with a simulated
// MAX7219 chain: what the modules show must be what LUM's previews show.
#include "avr_toolchain.hpp"
#include "max7219_chain.hpp"
#include "running_text_support.hpp"
#include "simulated_firmware.hpp"

#include "common/atomic_folder.hpp"
#include "convert/firmware.hpp"
#include "convert/firmware_content.hpp"
#include "convert/running_text.hpp"
#include "convert/running_text_glyphs.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <numeric>

namespace lum::test {
namespace {

// Start-up words each chip must get, in this order: test off, no decoding, all digits,
// the intensity, normal operation, then every digit cleared.
constexpr std::size_t kStartWords = 13;

struct SimulationCase {
    const char* name;
    FirmwareContent content;
    FirmwareForm form;
    ModuleWiring wiring;
    std::string controller = "atmega328p";
    std::uint32_t clockHz = 16000000;
};

FirmwareContent Text(std::string text, int modules, TextMotion motion, int milliseconds)
{
    FirmwareContent content;
    content.table = 'K';
    content.text = std::move(text);
    content.layout = {modules, true, motion};
    content.stepMilliseconds = milliseconds;
    return content;
}

FirmwareContent TimedRun(int first, int last, int modules, int milliseconds)
{
    FirmwareContent content;
    content.kind = FirmwareContentKind::TimedRun;
    content.table = 'K';
    content.first = first;
    content.last = last;
    content.layout.modules = modules;
    content.stepMilliseconds = milliseconds;
    return content;
}

FirmwareContent Characters(std::string text)
{
    FirmwareContent content;
    content.kind = FirmwareContentKind::Characters;
    content.table = 'K';
    content.text = std::move(text);
    return content;
}

FirmwareContent TestPicture(int modules, int milliseconds)
{
    FirmwareContent content;
    content.kind = FirmwareContentKind::TestPicture;
    content.layout.modules = modules;
    content.stepMilliseconds = milliseconds;
    return content;
}

ModuleWiring Wiring(DigitLines lines, bool leftRight, bool topBottom, ChainStart start)
{
    ModuleWiring wiring;
    wiring.lines = lines;
    wiring.mirroredLeftRight = leftRight;
    wiring.mirroredTopBottom = topBottom;
    wiring.chainStart = start;
    wiring.intensity = 5;
    return wiring;
}

void PrintTo(const SimulationCase& test, std::ostream* out) { *out << test.name; }

std::vector<SimulationCase> Cases()
{
    const ModuleWiring plain;
    ModuleWiring portD = Wiring(DigitLines::Columns, false, false, ChainStart::Right);
    portD.csPort = 'D';
    portD.csBit = 7;
    return {
        {"TextByColumnSketch", Text("AB", 2, TextMotion::ByColumn, 20), FirmwareForm::ArduinoSketch, plain},
        {"TextByCharacterAvrRowsMirrored", Text("ÄB€", 3, TextMotion::ByCharacter, 30), FirmwareForm::AvrC,
         Wiring(DigitLines::Rows, true, false, ChainStart::Right)},
        {"TextStandingSketchRows", Text("BA", 2, TextMotion::Static, 100), FirmwareForm::ArduinoSketch,
         Wiring(DigitLines::Rows, false, true, ChainStart::Left)},
        {"TimedRunSketchUpsideDown", TimedRun(64, 67, 2, 25), FirmwareForm::ArduinoSketch,
         Wiring(DigitLines::Columns, false, true, ChainStart::Right)},
        {"TimedRunAvrRows", TimedRun(65, 66, 3, 15), FirmwareForm::AvrC,
         Wiring(DigitLines::Rows, false, false, ChainStart::Left)},
        {"CharactersSketch", Characters("BA"), FirmwareForm::ArduinoSketch, plain},
        {"CharactersAvrRowsBothMirrored", Characters("AB€Ä"), FirmwareForm::AvrC,
         Wiring(DigitLines::Rows, true, true, ChainStart::Left)},
        {"TestPictureAvrAtmega168At8MHzOnPD7", TestPicture(4, 20), FirmwareForm::AvrC, portD, "atmega168", 8000000},
        {"TestPictureSketch16Modules", TestPicture(16, 60), FirmwareForm::ArduinoSketch,
         Wiring(DigitLines::Columns, true, false, ChainStart::Left)},
    };
}

std::vector<std::uint8_t> Joined(const std::vector<CharacterCode>& characters)
{
    std::vector<std::uint8_t> columns;
    for (const CharacterCode& character : characters)
        columns.insert(columns.end(), character.begin(), character.end());
    return columns;
}

// What LUM shows at each step of one loop, from the models its windows show.
std::vector<std::vector<std::uint8_t>> PreviewFrames(WorkbookStore& workbook, const FirmwareContent& content)
{
    std::vector<std::vector<std::uint8_t>> frames;
    const auto modules = static_cast<std::size_t>(content.layout.modules);
    switch (content.kind) {
    case FirmwareContentKind::RunningText: {
        const TextGlyphs glyphs = ReadTextGlyphs(workbook, content.table, RunningTextCodes(content.text));
        const RunningText text(glyphs.characters, content.layout);
        for (std::size_t step = 0; step < text.stepCount(); ++step)
            frames.push_back(text.frame(step));
        break;
    }
    case FirmwareContentKind::TimedRun: {
        std::vector<std::uint8_t> codes(static_cast<std::size_t>(content.last - content.first + 1));
        std::iota(codes.begin(), codes.end(), static_cast<std::uint8_t>(content.first));
        for (const CharacterCode& character : ReadTextGlyphs(workbook, content.table, codes).characters) {
            std::vector<std::uint8_t> frame;
            for (std::size_t module = 0; module < modules; ++module)
                frame.insert(frame.end(), character.begin(), character.end());
            frames.push_back(frame);
        }
        break;
    }
    case FirmwareContentKind::Characters:
        frames.push_back(Joined(ReadTextGlyphs(workbook, content.table, RunningTextCodes(content.text)).characters));
        break;
    case FirmwareContentKind::TestPicture: {
        std::vector<std::uint8_t> frame(8 * modules, 0);
        frame[0] = 0x80;
        frames.push_back(frame);
        for (std::size_t module = 0; module < modules; ++module) {
            std::fill(frame.begin(), frame.end(), 0);
            frame[8 * module] = 0xFF;
            frames.push_back(frame);
        }
        break;
    }
    }
    return frames;
}

class FirmwareSimulation : public testing::TestWithParam<SimulationCase> {};

TEST_P(FirmwareSimulation, ModulesShowThePreviewStepForStepOnTime)
{
    const SimulationCase& test = GetParam();
    if (const auto missing = MissingAvrToolchain(test.form == FirmwareForm::ArduinoSketch))
        GTEST_SKIP() << *missing;
    TextWorkbook workbook;
    ScratchDir dir;

    FirmwareTarget target;
    target.form = test.form;
    target.name = "modul_test";
    target.wiring = test.wiring;
    target.controller = test.controller;
    target.clockHz = test.clockHz;
    const FirmwareFrames frames = ReadFirmwareFrames(workbook.store(), test.content);
    const std::filesystem::path folder = dir / target.name;
    WriteFolderAtomically(folder.string(), MakeFirmware(frames, target));

    const AvrBuild build =
        test.form == FirmwareForm::AvrC ? BuildAvrFolder(folder, target.name) : BuildSketchFolder(folder, target.name);
    ASSERT_TRUE(build.built) << build.log;
    const AvrSize size = MeasureAvrSize(build.elf);
    std::cout << test.name << ": flash " << size.flash << " bytes (data " << frames.stream.size() << "), RAM "
              << size.ram << " bytes\n";
    EXPECT_LE(size.flash - frames.stream.size(), FirmwareCodeAllowance(test.form))
        << "the flash check before writing counts too little for the program";

    const std::vector<std::vector<std::uint8_t>> preview = PreviewFrames(workbook.store(), test.content);
    ASSERT_EQ(preview.size(), frames.stepCount);
    const bool moves = preview.size() > 1;
    // One loop and the first step again; a standing picture is watched for a while after.
    const std::size_t shownSteps = moves ? preview.size() + 1 : 1;
    const int modules = frames.modules;
    Max7219Chain chain(modules);
    const std::size_t wanted = kStartWords + 8 * shownSteps + (moves ? 0 : 1);
    const int stepMs = moves ? test.content.stepMilliseconds : 200;
    RunOnSimulator(build.elf, {test.controller, test.clockHz, test.wiring.csPort, test.wiring.csBit}, chain, wanted,
                   200 + static_cast<std::uint64_t>(stepMs) * (shownSteps + 1));
    const auto& latches = chain.latches();
    ASSERT_EQ(latches.size(), kStartWords + 8 * shownSteps) << "latches seen in the simulated time";

    const std::uint16_t start[kStartWords] = {
        0x0F00, 0x0900, 0x0B07, static_cast<std::uint16_t>(0x0A00 | test.wiring.intensity),
        0x0C01, 0x0100, 0x0200, 0x0300,
        0x0400, 0x0500, 0x0600, 0x0700,
        0x0800};
    for (std::size_t k = 0; k < kStartWords; ++k)
        EXPECT_EQ(latches[k].words, std::vector<std::uint16_t>(static_cast<std::size_t>(modules), start[k]))
            << "start-up word " << k;

    // Each step sends the whole frame, digit by digit, and nothing else.
    for (std::size_t step = 0; step < shownSteps; ++step) {
        const std::size_t first = kStartWords + 8 * step;
        for (std::size_t digit = 0; digit < 8; ++digit)
            for (const std::uint16_t word : latches[first + digit].words)
                ASSERT_EQ(word >> 8, digit + 1) << "step " << step << ", latch " << digit;
        EXPECT_EQ(ShownColumns(latches[first + 7].registers, test.wiring), preview[step % preview.size()])
            << "step " << step;
        if (moves && step + 1 < shownSteps) {
            const double took = static_cast<double>(latches[first + 8].nanoseconds - latches[first].nanoseconds) / 1e6;
            EXPECT_NEAR(took, stepMs, 0.01 * stepMs) << "step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Contents, FirmwareSimulation, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<SimulationCase>& shown) {
                             return std::string(shown.param.name);
                         });

} // namespace
} // namespace lum::test
