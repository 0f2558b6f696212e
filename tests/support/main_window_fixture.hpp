#pragma once

// The main window over a scratch copy of a workbook, driven through its controls, with
// message boxes answered by a script.

#include "platform/control_array.hpp"
#include "platform/data_control.hpp"
#include "platform/data_places_override.hpp"
#include "platform/forms.hpp"
#include "platform/label.hpp"
#include "platform/scripted_message_boxes.hpp"
#include "platform/shape.hpp"
#include "platform/text_box.hpp"
#include "shell/main_window.hpp"
#include "support/run_command.hpp"
#include "support/test_paths.hpp"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace lum::test {

// The code text of a regular fixture workbook: sheet s (1 = "A"), record k, field f.
inline std::string FixtureCode(int sheet, int record, int field)
{
    std::array<char, 3> text{};
    std::snprintf(text.data(), text.size(), "%02X", (record * 7 + field * 31 + sheet * 13) % 256);
    return text.data();
}

// Lets posted events run, the deletion of unloaded windows included.
inline void SettleEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MainWindowTest : public ::testing::Test {
protected:
    static inline const char* kRegularWorkbook = "workbooks/gnumeric-biff5.xls";

    void TearDown() override
    {
        Forms::unloadAll();
        SettleEvents();
    }

    std::filesystem::path workbookPath() const { return scratch_ / "LUM-COD"; }

    // A writable copy of a fixture as the program's LUM-COD.
    void putWorkbook(const std::string& fixture)
    {
        std::filesystem::copy_file(FixturesDir() / fixture, workbookPath(),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(workbookPath(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }

    // Loads and shows the main window as the end of the splash sequence does.
    LUM& start(const std::string& fixture = kRegularWorkbook)
    {
        if (!fixture.empty())
            putWorkbook(fixture);
        window_ = &Forms::get<LUM>();
        window_->show();
        return *window_;
    }

    LUM& window() const
    {
        if (window_ == nullptr)
            throw std::logic_error("main window not started");
        return *window_;
    }

    template <typename Control>
    Control& find(const QString& name) const
    {
        auto* control = window().findChild<Control*>(name);
        if (control == nullptr)
            throw std::runtime_error("no control " + name.toStdString());
        return *control;
    }

    // Entry field of column c, the control "Text1(4 + c)".
    TextBox& entry(int column) const { return find<TextBox>(IndexedName("Text1", 4 + column)); }

    void typeInto(int column, const QString& text) const
    {
        TextBox& box = entry(column);
        box.setFocus();
        box.selectAll();
        if (text.isEmpty())
            QTest::keyClick(&box, Qt::Key_Delete);
        else
            QTest::keyClicks(&box, text);
    }

    void click(DataArrow arrow) const
    {
        QTest::mouseClick(&find<DataControl>("Data1").arrowButton(arrow), Qt::LeftButton);
    }

    std::array<std::string, 8> entryTexts() const
    {
        std::array<std::string, 8> texts;
        for (int column = 0; column < 8; ++column)
            texts[static_cast<std::size_t>(column)] = entry(column).text().toStdString();
        return texts;
    }

    // The 64 LEDs of the display panel as "1" (lit) and "0", dot 0 first.
    std::string litLeds() const
    {
        std::string lit;
        for (int dot = 0; dot < 64; ++dot)
            lit += find<Shape>(IndexedName("Shape1", dot)).fillStyle() == FillStyle::Solid ? '1' : '0';
        return lit;
    }

    // The workbook on disk as an independent reader finds it.
    QJsonArray storedSheets() const
    {
        const CommandResult dump = RunCommand({XlsDumpTool().string(), workbookPath().string()});
        if (dump.exitCode != 0)
            throw std::runtime_error("xls-dump failed");
        return QJsonDocument::fromJson(QByteArray::fromStdString(dump.output)).object().value("sheets").toArray();
    }

    // A code cell of a dumped workbook; record k is row k + 1.
    static std::string CodeIn(const QJsonArray& sheets, const std::string& sheet, int record, int column)
    {
        for (const auto& entry : sheets) {
            const QJsonObject found = entry.toObject();
            if (found.value("name").toString().toStdString() != sheet)
                continue;
            const QJsonArray rows = found.value("rows").toArray();
            const QJsonArray header = rows[0].toArray();
            const QString field = QStringLiteral("0") + QString::number(column);
            for (qsizetype index = 0; index < header.size(); ++index)
                if (header[index].toString() == field)
                    return rows[record + 1].toArray()[index].toString().toStdString();
        }
        throw std::runtime_error("no sheet " + sheet);
    }

    std::string storedCode(const std::string& sheet, int record, int column) const
    {
        return CodeIn(storedSheets(), sheet, record, column);
    }

    ScratchDir scratch_;
    ScriptedMessageBoxes boxes_;

private:
    ScopedMessageBoxes scopedBoxes_{boxes_};
    ScopedProgramDirectory directory_{scratch_.path().string()};
    LUM* window_ = nullptr;
};

// The LED states of a picture given as column texts, in the form litLeds() gives.
inline std::string LedsOf(const std::array<std::string, 8>& columnTexts)
{
    std::string lit;
    for (const auto& text : columnTexts) {
        const int value = std::stoi(text, nullptr, 16);
        for (int row = 0; row < 8; ++row)
            lit += (value >> row) & 1 ? '1' : '0';
    }
    return lit;
}

inline std::array<std::string, 8> FixtureCodes(int sheet, int record)
{
    std::array<std::string, 8> codes;
    for (int field = 0; field < 8; ++field)
        codes[static_cast<std::size_t>(field)] = FixtureCode(sheet, record, field);
    return codes;
}

} // namespace lum::test
