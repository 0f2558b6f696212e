#include "shell/main_window.hpp"

#include "common/colors.hpp"
#include "common/lum_error.hpp"
#include "common/table_letter.hpp"
#include "platform/key_area.hpp"
#include "platform/label.hpp"
#include "platform/layout_font.hpp"
#include "platform/line.hpp"
#include "platform/message_boxes.hpp"
#include "platform/data_places_override.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/shape.hpp"
#include "platform/text_box.hpp"
#include "shell/splash_picture.hpp"
#include "tables/user_workbook.hpp"

namespace lum {

namespace {

constexpr int kWindowWidth = 6045; // client area, twips
constexpr int kWindowHeight = 6615;

} // namespace

LUM::LUM()
    : PanelControls(client()),
      ColourRowControls(client()),
      InformationRowControls(client()),
      EntryAndSelectionControls(client()),
      ToolsAndRunControls(client()),
      MaskKeyControls(client()),
      display_({*lblZC, *lblZCHEX, Shape1}, [this] { return entryTexts(); }),
      colours_({Shape1, shaANW, *Option1, *Option2, *Option3, *Option4, *Option5, *Option6,
                *Option7}),
      mask_({lbl, shaANW, lblANW, cmdBewegungL(0), *cmdBewegungR, *cmdBewegungO, *cmdBewegungU,
             *cmdFüllen, *cmdInverse, *cmdLeeren, *cmdÜbernehmen, *cmdÜbergeben, *kbdMaske},
            [this] { return display_.leds(); },
            [this](const std::array<std::string, 8>& codes) { handOver(codes); },
            [this](std::string name, const MaskGrid& before, const MaskGrid& after) {
                history_.recordMask(std::move(name), before, after);
                showEditState();
            }),
      tables_({*hscBereich, *lblCode, *lblBereich, lblOption(5), Text1, *cmdÜbergeben, *Data1,
               *lblZC, lblSP},
              {[this] { mask_.resetMaskCodes(); }, [this] { display_.Anzeige(); }}),
      playback_({Text2, *HScroll1, Label4, lblSP, *cmdZeichen, *cmdAblauf}, tables_.Data1Cursor,
                [this] { return TableLetter(tables_.selectedTable()); }),
      history_({[this](const MaskGrid& grid) { mask_.restore(grid); },
                [this](const StoredChange& change) { showStoredChange(change); }})
{
    setObjectName(QStringLiteral("LUM"));
    setWindowTitle(QStringLiteral("Punktmatrixanzeige LUM"));
    // Close and minimise buttons, no maximise; the border can be dragged.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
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

// The cursor still writes back as it goes, and the controls still move the focus as they
// go; the history and the menu go before them.
LUM::~LUM()
{
    disconnect(focusWatch_);
    tables_.Data1Cursor.setWriteObserver({});
}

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

std::array<std::string, 8> LUM::entryTexts() const
{
    std::array<std::string, 8> texts;
    for (std::size_t column = 0; column < texts.size(); ++column)
        texts[column] = ToStdString(Text1(4 + static_cast<int>(column)).text());
    return texts;
}

// The mask's codes go into the entry fields, from where they reach the workbook when the
// cursor leaves the record; the display shows them at once.
void LUM::handOver(const std::array<std::string, 8>& codes)
{
    for (std::size_t column = 0; column < codes.size(); ++column)
        Text1(4 + static_cast<int>(column)).setText(ToQString(codes[column]));
    display_.Anzeige();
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
        ShowFileError(error);
        return;
    }
    // The data control opens by itself once its window has loaded.
    tables_.open(WorkbookPath);
}

void LUM::Form_Unload() { tables_.close(); }

} // namespace lum
