/*
 * Opens the EPROM window on a scratch workbook and works it as a user would, with mouse clicks,
 * selector values and key events. The window gets its workbook and image paths through
 * LUMF5::setFiles before it is fetched from Forms, and the destructor undoes both in reverse. What
 * a run produced is read back from disk, the image as raw bytes and the workbook through the
 * separate xls-dump program, so the checks do not rely on the window's own view of its data.
 */
#include "eprom_window_fixture.hpp"

#include "platform/command_button.hpp"
#include "platform/forms.hpp"
#include "platform/label.hpp"
#include "platform/option_button.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/shape.hpp"
#include "support/run_command.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest/QTest>

#include <fstream>
#include <iterator>

namespace lum::test {

std::uint8_t FixtureByte(char letter, int record, int field)
{
    // Sheets count from 1, so for A, record 255, field 0 the sum is 1785 + 0 + 13 = 1798, and
    // modulo 256 that is 6.
    const int sheet = letter - 'A' + 1;
    return static_cast<std::uint8_t>((record * 7 + field * 31 + sheet * 13) % 256);
}

std::vector<std::uint8_t> FixtureImage(const std::string& bankLetters)
{
    std::vector<std::uint8_t> bytes;
    for (char letter : bankLetters)
        for (int record = 0; record < 256; ++record)
            for (int field = 0; field < 8; ++field)
                bytes.push_back(FixtureByte(letter, record, field));
    return bytes;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ActivateAnotherWindowAndComeBack(QWidget& window)
{
    Form other;
    other.show();
    other.activateWindow();
    // The activation is worked off before the next one is asked for; without this the window might
    // never notice that it had lost its place.
    QCoreApplication::processEvents();
    window.activateWindow();
    QCoreApplication::processEvents();
}

EpromWindowTest::EpromWindowTest() : imageDirectory_(scratch_.path()) {}

EpromWindowTest::~EpromWindowTest()
{
    // Escape goes up first, so that a key held by one test does not stop the first run of the
    // next.
    releaseEscape();
    if (Forms::isLoaded<LUMF5>())
        Forms::unload<LUMF5>();
    // Forms that were unloaded may still wait for their deferred deletion, and no event loop runs
    // here that would carry it out. The files are taken back only after that, because they are set
    // on the class and would otherwise reach the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LUMF5::setFiles(std::nullopt);
}

LUMF5& EpromWindowTest::openWindow(const std::string& fixture)
{
    std::filesystem::copy_file(FixturesDir() / "workbooks" / fixture, workbook(),
                               std::filesystem::copy_options::overwrite_existing);
    // The copy can take over read-only bits from the fixture, and the window must be able to store
    // its fills in it.
    std::filesystem::permissions(workbook(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    return openWindowOnWorkbook();
}

LUMF5& EpromWindowTest::openWindowOnWorkbook()
{
    // The paths and file calls are handed over here, so useImageDirectory() has to be called
    // before the window is opened.
    LUMF5::setFiles(EpromWindowFiles{workbook(), imageDirectory_, imageFileCalls_});
    window_ = &Forms::get<LUMF5>();
    window_->show();
    QCoreApplication::processEvents();
    return *window_;
}

void EpromWindowTest::useImageDirectory(const std::filesystem::path& directory, const FileCalls& calls)
{
    imageDirectory_ = directory;
    imageFileCalls_ = &calls;
}

LUMF5& EpromWindowTest::window()
{
    // window_ is not reset when the form is unloaded, so the pointer alone does not tell whether
    // the window still exists.
    if (!Forms::isLoaded<LUMF5>() || window_ == nullptr)
        throw std::logic_error("the EPROM window is not open");
    return *window_;
}

void EpromWindowTest::click(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }

void EpromWindowTest::start() { click(*window().cmdCode); }

void EpromWindowTest::chooseTables(const std::string& bankLetters)
{
    // Selector values count from 1, so K becomes 11. Banks beyond the end of the string keep their
    // selection.
    for (std::size_t bank = 0; bank < bankLetters.size(); ++bank)
        (*window().scrBereich)(static_cast<int>(bank)).setValue(bankLetters[bank] - 'A' + 1);
}

void EpromWindowTest::chooseType(int k) { click((*window().optEprom)(k)); }

QColor EpromWindowTest::markOf(int bank) { return (*window().lblTabelle)(bank).backColor(); }

QColor EpromWindowTest::cellOf(int cell) { return (*window().Shape1)(cell).fillColor(); }

std::string EpromWindowTest::textOf(const QString& objectName)
{
    auto* box = window().findChild<QLineEdit*>(objectName);
    if (box == nullptr)
        throw std::logic_error("no text box " + objectName.toStdString());
    return box->text().toStdString();
}

std::vector<std::vector<std::string>> EpromWindowTest::dumpedSheet(const std::string& sheetName)
{
    // The first row returned is the header, so record k is in row k + 1, and its field f is in
    // column f + 1 behind the record number.
    const CommandResult dump = RunCommand({XlsDumpTool().string(), workbook().string()});
    if (dump.exitCode != 0)
        throw std::runtime_error("xls-dump failed on " + workbook().string());
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(dump.output)).object();
    for (const QJsonValue sheet : root.value(QStringLiteral("sheets")).toArray()) {
        if (sheet.toObject().value(QStringLiteral("name")).toString().toStdString() != sheetName)
            continue;
        std::vector<std::vector<std::string>> rows;
        for (const QJsonValue row : sheet.toObject().value(QStringLiteral("rows")).toArray()) {
            std::vector<std::string> cells;
            for (const QJsonValue cell : row.toArray())
                cells.push_back(cell.isString() ? cell.toString().toStdString()
                                : cell.isNull() ? std::string()
                                                : QString::number(cell.toDouble()).toStdString());
            rows.push_back(std::move(cells));
        }
        return rows;
    }
    throw std::runtime_error("no sheet " + sheetName + " in the dump");
}

void EpromWindowTest::pressEscape()
{
    // Only the press is sent, so Escape stays held until releaseEscape() is called.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window_ != nullptr ? static_cast<QObject*>(window_) : QCoreApplication::instance(),
                                &press);
}

void EpromWindowTest::releaseEscape()
{
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &release);
}

} // namespace lum::test
