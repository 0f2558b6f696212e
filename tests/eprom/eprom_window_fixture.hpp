#pragma once

#include "common/file_calls.hpp"
#include "eprom/eprom_window.hpp"
#include "platform/scripted_message_boxes.hpp"
#include "support/failing_file_calls.hpp"
#include "support/test_paths.hpp"

#include <QAbstractButton>
#include <QColor>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lum::test {

// The content rule of the fixture workbooks: field f of record k of sheet s (1 = "A").
std::uint8_t FixtureByte(char letter, int record, int field);
// The image the fixture workbook gives for one table letter per bank.
std::vector<std::uint8_t> FixtureImage(const std::string& bankLetters);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// Makes another of the program's windows active, then `window` again.
void ActivateAnotherWindowAndComeBack(QWidget& window);

// An EPROM window over a scratch copy of a fixture workbook, with its image in the
// scratch directory and message boxes answered by a script.
class EpromWindowTest : public ::testing::Test {
protected:
    EpromWindowTest();
    ~EpromWindowTest() override;

    // Copies the fixture to LUM-COD and opens the window on it.
    LUMF5& openWindow(const std::string& fixture = "gnumeric-biff5.xls");
    // Opens the window on the workbook the test has put at workbook().
    LUMF5& openWindowOnWorkbook();
    // The image goes into directory, written through calls (which must outlive the runs).
    void useImageDirectory(const std::filesystem::path& directory, const FileCalls& calls = SystemFileCalls());

    void click(QAbstractButton& button);
    void start(); // clicks "Start"; the run ends before this returns
    // Selects the table of each bank through its selector: "AB" puts A on bank 0, B on 1.
    void chooseTables(const std::string& bankLetters);
    void chooseType(int k);

    LUMF5& window();
    std::filesystem::path workbook() const { return scratch_ / "LUM-COD"; }
    std::filesystem::path imageFile() const { return imageDirectory_ / "EPR-COD"; }
    std::vector<std::uint8_t> image() const { return ReadBytes(imageFile()); }

    QColor markOf(int bank);
    QColor cellOf(int cell);
    std::string textOf(const QString& objectName);
    // The cell texts of one sheet of the workbook on disk, as xls-dump reads them.
    std::vector<std::vector<std::string>> dumpedSheet(const std::string& sheetName);

    // Presses or lets go of Escape as the application's key events see it.
    void pressEscape();
    void releaseEscape();

    ScratchDir scratch_;
    std::filesystem::path imageDirectory_;
    const FileCalls* imageFileCalls_ = &SystemFileCalls();
    ScriptedMessageBoxes boxes_;

private:
    ScopedMessageBoxes scopedBoxes_{boxes_};
    LUMF5* window_ = nullptr;
};

} // namespace lum::test
