#include "shell/main_window.hpp"

#include "common/colors.hpp"
#include "common/lum_error.hpp"
#include "common/table_letter.hpp"
#include "platform/command_button.hpp"
#include "platform/data_control.hpp"
#include "platform/data_places_override.hpp"
#include "platform/key_area.hpp"
#include "platform/label.hpp"
#include "platform/layout_font.hpp"
#include "platform/line.hpp"
#include "platform/message_boxes.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/shape.hpp"
#include "platform/text_box.hpp"
#include "shell/splash_picture.hpp"
#include "tables/user_workbook.hpp"

#include <QMenuBar>

namespace lum {

namespace {

constexpr int kWindowWidth = 6045; // client area, twips
constexpr int kWindowHeight = 6615;

} // namespace

LUM::LUM()
    : PanelControls(client()), ColourRowControls(client()), InformationRowControls(client()),
      EntryAndSelectionControls(client()), ToolsAndRunControls(client()), MaskKeyControls(client()),
      display_({*lblZC, *lblZCHEX, Shape1}, [this] { return tables_.pendingCodes(); }),
      colours_({Shape1, shaANW, *Option1, *Option2, *Option3, *Option4, *Option5, *Option6, *Option7}),
      mask_(
          {lbl, shaANW, lblANW, cmdBewegungL(0), *cmdBewegungR, *cmdBewegungO, *cmdBewegungU, *cmdFüllen, *cmdInverse,
           *cmdLeeren, *cmdÜbernehmen, *cmdÜbergeben, *kbdMaske},
          [this] { return display_.leds(); },
          [this](const std::array<std::string, 8>& codes) {
              // The codes reach the workbook when the cursor leaves the record; the
              // display shows them at once.
              tables_.setPendingCodes(codes);
              display_.Anzeige();
          },
          [this](std::string name, const MaskGrid& before, const MaskGrid& after) {
              edit_->recordMask(std::move(name), before, after);
          }),
      tables_({*hscBereich, *lblCode, *lblBereich, lblOption(5), Text1, *cmdÜbergeben, *Data1, *lblZC, lblSP},
              {[this] { mask_.resetMaskCodes(); }, [this] { display_.Anzeige(); }}),
      playback_({Text2, *HScroll1, Label4, lblSP, *cmdZeichen, *cmdAblauf}, tables_.Data1Cursor,
                [this] { return TableLetter(tables_.selectedTable()); })
{
    setObjectName(QStringLiteral("LUM"));
    setWindowTitle(QStringLiteral("Punktmatrixanzeige LUM"));
    // Close and minimise buttons, no maximise; the border can be dragged.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setBackColor(ToQColor(kLightGrey));
    client().setFont(LayoutFont(QStringLiteral("Arial"), 8.25));
    setClientSizeTwips(kWindowWidth, kWindowHeight);
    moveToTwips(2235, 1665); // design position; loading moves the window to the corner
    setWindowIcon(LedMatrixIcon());

    stackPanels();
    // The scroll bars came to take the keyboard later: they follow the Tab order the
    // window had, the mask last in it.
    setTabOrder(kbdMaske, hscBereich);
    setTabOrder(hscBereich, HScroll1);
    buildMenu();
    wireEditing();
}

LUM::~LUM() = default;

// From the bottom: each panel's background, then (mask only) the click squares, then the
// circles, then the frame and the title rule.
void LUM::stackPanels()
{
    lblANZRAH->raise();
    for (Shape& led : Shape1)
        led.raise();
    Shape2(0).raise();
    Line1->raise();

    Label1->raise();
    // Neighbouring squares overlap by 15 twips; the one above takes a click there. From the
    // top they lie lbl16 ... lbl63, lbl07 ... lbl00, lbl08 ... lbl15, so they are raised
    // in the reverse order.
    for (int dot = 15; dot >= 8; --dot)
        lbl(dot).raise();
    for (int dot = 0; dot <= 7; ++dot)
        lbl(dot).raise();
    for (int dot = 63; dot >= 16; --dot)
        lbl(dot).raise();
    for (Shape& dot : shaANW)
        dot.raise();
    Shape2(1).raise();
    Line2->raise();
    kbdMaske->raise(); // its cursor frame lies over the dots
}

void LUM::wireEditing()
{
    edit_ = std::make_unique<EditCommands>(
        EditCommands::Controls{*this,
                               *menuBar(),
                               *BEAR,
                               *RUECK,
                               *WIED,
                               *KOPI,
                               *EINF,
                               *BKOP,
                               *BEIN,
                               {kbdMaske, &cmdBewegungL(0), cmdBewegungR, cmdBewegungO, cmdBewegungU, cmdFüllen,
                                cmdInverse, cmdLeeren, cmdÜbernehmen, cmdÜbergeben},
                               Text1,
                               *lblZC},
        EditCommands::Panels{mask_, tables_, display_});
    kbdMaske->setKeyHandler(
        [this](int key, Qt::KeyboardModifiers modifiers) { return kbdMaske_KeyPress(key, modifiers); });
}

// Page Up and Page Down step the record as the arrows of Data1 do; keys with Ctrl or Alt
// go on to the menu.
bool LUM::kbdMaske_KeyPress(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key) {
    case Qt::Key_PageUp: Data1->arrowButton(DataArrow::Previous).click(); return true;
    case Qt::Key_PageDown: Data1->arrowButton(DataArrow::Next).click(); return true;
    default: return mask_.keyPressed(key);
    }
}

void LUM::Form_Load()
{
    moveToTwips(0, 0);
    DataPlaces places;
    try {
        places = AppDataPlaces();
        WorkbookPath = places.workbook();
        // An installed program's first start: the user's workbook is made from the
        // delivered one.
        ProvideUserWorkbook(places);
    } catch (const LumError& error) {
        tables_.setUsable(false);
        ShowFailure(error);
        return;
    }
    // The data control opens by itself once its window has loaded.
    tables_.open(WorkbookPath);
}

void LUM::Form_Unload() { tables_.close(); }

} // namespace lum
