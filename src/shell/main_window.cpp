#include "shell/main_window.hpp"

#include "common/lum_error.hpp"
#include "tables/bound_label.hpp"
#include "tables/bound_text_box.hpp"
#include "platform/data_control.hpp"
#include "platform/label.hpp"
#include "platform/message_boxes.hpp"
#include "platform/program_directory_override.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"

namespace lum {

namespace {

const QString kFileErrorTitle = QStringLiteral("Fehler");

std::string FieldName(int column) { return "0" + std::to_string(column); }

} // namespace

void ShowFileError(const LumError& error)
{
    Messages().ok(kFileErrorTitle, QString::fromUtf8(error.what()));
}

LUM::~LUM()
{
    // Unloading has closed the cursor; a window dropped without unloading still writes
    // back what was typed, without checking it again.
    Data1Cursor.setValidateHandler({});
}

void LUM::bindData1()
{
    data1Bindings_.push_back(std::make_unique<BoundLabel>(*lblZC, "ZC"));
    for (int column = 0; column < 8; ++column)
        data1Bindings_.push_back(std::make_unique<BoundLabel>(lblSP(column), FieldName(column)));
    for (int column = 0; column < 8; ++column)
        data1Bindings_.push_back(
            std::make_unique<BoundTextBox>(Text1(4 + column), FieldName(column)));
    for (const auto& binding : data1Bindings_)
        Data1Cursor.bind(*binding);
    Data1Cursor.setRecordSource("A$");
    Data1->setNavigator(&Data1Cursor);
    Data1->setErrorHandler([](const LumError& error) { ShowFileError(error); });
}

void LUM::connectHandlers()
{
    Data1Cursor.setValidateHandler(
        [this](CursorAction& action, bool& save) { Data1_Validate(action, save); });
    connect(lblZC, &Label::changed, this, [this] { lblZC_Change(); });
    connect(lblCode, &Label::changed, this, [this] { lblCode_Change(); });
    connect(hscBereich, &ScrollBar::changed, this, [this] { hscBereich_Change(); });
    connectMaskHandlers();
    connectColourHandlers();
    connectPlaybackHandlers();
}

void LUM::Form_Load()
{
    moveToTwips(0, 0);
    try {
        ProgramDirectory = AppProgramDirectory();
    } catch (const LumError& error) {
        setData1Usable(false);
        ShowFileError(error);
        return;
    }
    Data1Cursor.setDatabaseName(ProgramDirectory + "LUM-COD");
    // The data control opens by itself once its window has loaded.
    openData1();
}

void LUM::openData1()
{
    try {
        Data1Cursor.open();
        setData1Usable(true);
    } catch (const LumError& error) {
        // The window still opens, so that the user can read the message and quit.
        setData1Usable(false);
        ShowFileError(error);
    }
}

void LUM::setData1Usable(bool usable)
{
    Data1->setInert(!usable);
    Data1->setEnabled(usable);
    hscBereich->setEnabled(usable);
}

void LUM::Form_Unload()
{
    if (!Data1Cursor.isOpen())
        return;
    try {
        Data1Cursor.close();
    } catch (const LumError& error) {
        ShowFileError(error);
    }
}

} // namespace lum
