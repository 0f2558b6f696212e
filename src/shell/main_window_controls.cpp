// The main window's controls at their places, with their captions, fonts, colours and
// start state.
#include "shell/main_window_controls.hpp"

#include "common/colors.hpp"
#include "common/dot_index.hpp"
#include "platform/command_button.hpp"
#include "platform/control_builders.hpp"
#include "platform/data_control.hpp"
#include "platform/frame.hpp"
#include "platform/key_area.hpp"
#include "platform/label.hpp"
#include "platform/line.hpp"
#include "platform/option_button.hpp"
#include "platform/picture_box.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/shape.hpp"
#include "platform/text_box.hpp"

#include <QButtonGroup>

namespace lum {

namespace {

// Dots are 300 twips wide, which leaves a gap of 15 between neighbours, while the 330 wide click
// squares and mask code labels overlap by 15. The entry fields Text1 use the same step, so a
// change here moves them too, but not the panel frames, backgrounds or the key area, whose sizes
// are written out as numbers.
constexpr int kPitch = 315; // of the LEDs, the mask dots and the code labels

// The mask dots start blue and the LEDs red, in step with the options "blau" and "rot", which are
// the ones made with true in ColourRowControls. Change a start colour and its option together.
const QColor kBlue{0, 0, 255};
const QColor kRed{255, 0, 0};
const QColor kGreen{0, 255, 0};

// The fonts and colours must stay above kHeading and kPanelBackground: objects at namespace scope
// in one file are initialised from top to bottom, and those two copy their looks from these while
// the program starts.
const FontSpec kBold{QStringLiteral("Arial"), 8.25, true};
const FontSpec kPanelTitle{QStringLiteral("Arial"), 9, true};
const FontSpec kSmallFonts{QStringLiteral("Small Fonts"), 6.75, false};
const FontSpec kCourierNew{QStringLiteral("Courier New"), 8.25, false};

// The blue headings of the information row.
const LabelLook kHeading = LabelLook().in(kBold).coloured(kBlue);
// One label serves as both the white area of a panel and its title, so it has to lie below the
// dots; stackPanels() raises it first for that reason.
const LabelLook kPanelBackground = LabelLook().in(kPanelTitle).centred().on(ToQColor(kWhite)).bordered();

// Start text of a code label until a code is written to it: column 0 reads "S0", column 7 "S7".
QString ColumnName(int column) { return QStringLiteral("S") + QString::number(column); }

// Dot 8c + r of a panel whose bottom left dot sits at `left`, 2625.
TwipsRect DotPlace(int left, int dot, int size)
{
    // Rows count upwards while twips count downwards, hence the minus. With left = 210, dot 10 is
    // column 1, row 2 and lands at 210 + 315 = 525, 2625 - 630 = 1995. The top row 7 lies at 420,
    // just below the title rule at 350.
    const DotIndex index{dot};
    return {left + kPitch * index.column(), 2625 - kPitch * index.row(), size, size};
}

ControlArray<Shape> MakeDots(QWidget& parent, const QString& name, int left, const QColor& fill)
{
    // The arguments after the name are the first index and the count, so the circles are numbered
    // 0 to 63. Each starts transparent, which means all dots are dark, although its fill colour is
    // already set.
    return ControlArray<Shape>(name, 0, DotIndex::kCount, [&](const QString& objectName, int dot) {
        auto* circle = new Shape(&parent, objectName, ShapeKind::Circle);
        PlaceInTwips(*circle, DotPlace(left, dot, 300));
        circle->setFillColor(fill);
        circle->setFillStyle(FillStyle::Transparent);
        return circle;
    });
}

// The column codes under a panel whose leftmost column sits at `left`.
ControlArray<Label> MakeColumnCodes(QWidget& parent, const QString& name, int left, int width)
{
    // Each label begins at the left edge of its dot column, so the caller must pass the same
    // `left` as for the dots. The row at 3150 clears the panel frame, which ends at 105 + 2955 =
    // 3060.
    return MakeLabels(
        parent, name, 0, 8,
        [=](int c) {
            return TwipsRect{left + kPitch * c, 3150, width, 225};
        },
        ColumnName, LabelLook().in(kBold).centred());
}

// The mask's click squares are named "lbl00" ... "lbl63" rather than "lbl(0)".
ControlArray<Label> MakeMaskSquares(QWidget& parent)
{
    // The name offered by the array is ignored and a two-digit one is built instead: dot 7 becomes
    // "lbl07". Code that looks a square up by object name depends on the leading zero, while
    // lbl(7) still works by index.
    return ControlArray<Label>(QStringLiteral("lbl"), 0, DotIndex::kCount, [&](const QString&, int dot) {
        const QString name = QStringLiteral("lbl%1").arg(dot, 2, 10, QLatin1Char('0'));
        // Same origin as the mask dot of that number, but 30 twips larger, so the squares leave no
        // gap between dots where a click would be lost. In the shared strips of 15 twips the
        // stacking order decides which square gets it.
        return MakeLabel(parent, name, DotPlace(3255, dot, 330), {}, LabelLook().on(ToQColor(kWhite)));
    });
}

ControlArray<Shape> MakePanelFrames(QWidget& parent)
{
    // Each frame repeats the rectangle of its panel's background label, lblANZRAH for 0 and Label1
    // for 1. Move or resize both together.
    return ControlArray<Shape>(QStringLiteral("Shape2"), 0, 2, [&](const QString& name, int i) {
        auto* frame = new Shape(&parent, name, ShapeKind::Rectangle);
        PlaceInTwips(*frame, {i == 0 ? 105 : 3150, 105, 2745, 2955});
        frame->setBorderWidth(3);
        return frame;
    });
}

Line* MakeLine(QWidget& parent, const QString& name, QPoint from, QPoint to, int width = 1)
{
    return new Line(&parent, name, from, to, width);
}

ControlArray<TextBox> MakeEntryFields(QWidget& parent)
{
    // Indexes run from 4 to 11, so i - 4 is the column. Field 4 stands at 210 and field 11 at 210
    // + 7 * 315 = 2415, each under the LED column with the same left edge.
    return ControlArray<TextBox>(QStringLiteral("Text1"), 4, 8, [&](const QString& name, int i) {
        TextBox* box =
            MakeTextBox(parent, name, {210 + kPitch * (i - 4), 4410, 300, 315}, QStringLiteral("Text1"), kCourierNew);
        box->setBackColor(ToQColor(QBColor::Yellow));
        // Locked from the start, so nothing can be typed before a record is there to take it.
        // "Text1" is only a start text.
        box->setLocked(true);
        return box;
    });
}

ControlArray<TextBox> MakeRunSpan(QWidget& parent)
{
    // Index 0 is the first character of the timed run and index 1 the last; the start texts cover
    // all 256 characters. The firmware entry of the menu reads the same two fields for the span it
    // proposes.
    return ControlArray<TextBox>(QStringLiteral("Text2"), 0, 2, [&](const QString& name, int i) {
        return MakeTextBox(parent, name, {i == 0 ? 3150 : 4515, 5775, 330, 270},
                           i == 0 ? QStringLiteral("0") : QStringLiteral("255"), kSmallFonts);
    });
}

DataControl* MakeDataControl(QWidget& parent)
{
    // No workbook is named here. Form_Load() finds its path and hands it to TableSelection, which
    // was given this control.
    auto* data = new DataControl(&parent, QStringLiteral("Data1"), QStringLiteral("LUM-COD"));
    PlaceInTwips(*data, {840, 5250, 2010, 435});
    return data;
}

} // namespace

// Form is the first base of the window, so client() already exists when this constructor runs.
// Both panels have the same geometry: their dots start 105 twips inside the frame (210 and 3255),
// which puts mask dot n exactly 3045 to the right of LED n. The final stacking does not come from
// the order here but from stackPanels().
PanelControls::PanelControls(QWidget& client)
    : lblANZRAH(MakeLabel(client, QStringLiteral("lblANZRAH"), {105, 105, 2745, 2955}, QStringLiteral("Anzeige"),
                          kPanelBackground)),
      Shape2(MakePanelFrames(client)), Line1(MakeLine(client, QStringLiteral("Line1"), {2835, 350}, {105, 350})),
      Shape1(MakeDots(client, QStringLiteral("Shape1"), 210, kRed)),
      lblSP(MakeColumnCodes(client, QStringLiteral("lblSP"), 210, 225)),
      Label1(MakeLabel(client, QStringLiteral("Label1"), {3150, 105, 2745, 2955}, QStringLiteral("Masken-Code"),
                       kPanelBackground)),
      Line2(MakeLine(client, QStringLiteral("Line2"), {3150, 350}, {5880, 350})), lbl(MakeMaskSquares(client)),
      shaANW(MakeDots(client, QStringLiteral("shaANW"), 3255, kBlue)),
      lblANW(MakeColumnCodes(client, QStringLiteral("lblANW"), 3255, 330))
{}

// Members are initialised in the order the header declares them: windowOptions must precede
// Option1 to Option3, and Frame2 its four options, since they are used to make them. The first
// three stand on the window and only lie over Frame1, so their places are window twips. Those of
// Frame2 count from the frame: Option4 at 105, 210 is at 3360, 3675 in the window, level with
// Option1. Two groups keep the LED colour and the mask colour independent.
ColourRowControls::ColourRowControls(QWidget& client)
    : Frame1(MakeFrame(client, QStringLiteral("Frame1"), {105, 3465, 2745, 540}, QStringLiteral("Farbauswahl (LED)"))),
      windowOptions(MakeOptionGroup(client)), Option1(MakeOption(client, windowOptions, QStringLiteral("Option1"),
                                                                 {210, 3675, 540, 225}, QStringLiteral("rot"), true)),
      Option2(
          MakeOption(client, windowOptions, QStringLiteral("Option2"), {735, 3675, 645, 225}, QStringLiteral("grün"))),
      Option3(
          MakeOption(client, windowOptions, QStringLiteral("Option3"), {1365, 3675, 645, 225}, QStringLiteral("gelb"))),
      Frame2(MakeFrame(client, QStringLiteral("Frame2"), {3255, 3465, 2640, 540}, QStringLiteral("Farbauswahl"))),
      Option4(MakeOption(*Frame2, Frame2->optionGroup(), QStringLiteral("Option4"), {105, 210, 540, 225},
                         QStringLiteral("rot"))),
      Option5(MakeOption(*Frame2, Frame2->optionGroup(), QStringLiteral("Option5"), {630, 210, 645, 225},
                         QStringLiteral("grün"))),
      Option6(MakeOption(*Frame2, Frame2->optionGroup(), QStringLiteral("Option6"), {1260, 210, 645, 225},
                         QStringLiteral("gelb"))),
      Option7(MakeOption(*Frame2, Frame2->optionGroup(), QStringLiteral("Option7"), {1890, 210, 645, 225},
                         QStringLiteral("blau"), true))
{}

// "ZC", "ZCHEX", "Inhalt" and "Bereich" are start texts of the value labels, which the window
// passes on to its panels. Line7 ends at 6795, below the client height of 6615, so it reaches the
// window's bottom edge.
InformationRowControls::InformationRowControls(QWidget& client)
    : Label2(MakeListedLabels(client, QStringLiteral("Label2"), 0,
                              {{{3150, 4095, 645, 195}, QStringLiteral("Code:"), kHeading},
                               {{4410, 4095, 795, 195}, QStringLiteral("Bereich:"), kHeading},
                               {{105, 4095, 495, 195}, QStringLiteral("DEZ:"), LabelLook(kHeading).centred()},
                               {{1575, 4095, 495, 195}, QStringLiteral("HEX:"), kHeading}})),
      lblZC(MakeLabel(client, QStringLiteral("lblZC"), {630, 4095, 540, 225}, QStringLiteral("ZC"),
                      LabelLook().centred())),
      lblZCHEX(MakeLabel(client, QStringLiteral("lblZCHEX"), {2100, 4095, 750, 225}, QStringLiteral("ZCHEX"),
                         LabelLook().centred())),
      lblCode(MakeLabel(client, QStringLiteral("lblCode"), {3780, 4095, 645, 225}, QStringLiteral("Inhalt"),
                        LabelLook().centred())),
      lblBereich(MakeLabel(client, QStringLiteral("lblBereich"), {5145, 4095, 855, 225}, QStringLiteral("Bereich"),
                           LabelLook().centred())),
      Line6(MakeLine(client, QStringLiteral("Line6"), {105, 4305}, {5880, 4305}, 2)),
      Line7(MakeLine(client, QStringLiteral("Line7"), {3000, 4305}, {3000, 6795})),
      Line8(MakeLine(client, QStringLiteral("Line8"), {3000, 5670}, {5880, 5670}))
{}

// The strips under hscBereich mark the table letters: red from A to J, green from K to Z, the user
// tables that Import_Click() accepts as its proposal. They overlap from 1575 to 1590. Line3 with
// the short Line4 and Line5 forms a bracket down to Data1 at 5250. lblOption holds one label,
// numbered 5, so it is reached as lblOption(5).
EntryAndSelectionControls::EntryAndSelectionControls(QWidget& client)
    : Text1(MakeEntryFields(client)),
      Label3(MakeListedLabels(
          client, QStringLiteral("Label3"), 0,
          {{{840, 6300, 225, 225}, QStringLiteral("A"), LabelLook().in(kBold).centred()},
           {{1365, 6300, 225, 225}, QStringLiteral("J"), LabelLook().in(kBold).centred()},
           {{1575, 6300, 225, 225}, QStringLiteral("K"), LabelLook().in(kBold).centred()},
           {{2625, 6300, 225, 225}, QStringLiteral("Z"), LabelLook().in(kBold).centred()},
           {{105, 4830, 1695, 225}, QStringLiteral("Direkte HEX-Eingabe:"), LabelLook()},
           {{1785, 6405, 750, 225}, QStringLiteral("Neueingabe"), LabelLook().in(kSmallFonts).centred()},
           {{3255, 4410, 855, 330}, QStringLiteral("Bewegung"), LabelLook()}})),
      lblOption(MakeListedLabels(
          client, QStringLiteral("lblOption"), 5,
          {{{1890, 4830, 1065, 225}, QStringLiteral("Option"), LabelLook().coloured(QColor(Qt::black))}})),
      Line3(MakeLine(client, QStringLiteral("Line3"), {105, 5145}, {2310, 5145}, 2)),
      Line4(MakeLine(client, QStringLiteral("Line4"), {1260, 5250}, {1260, 5145}, 2)),
      Line5(MakeLine(client, QStringLiteral("Line5"), {2310, 5250}, {2310, 5145}, 2)),
      lblTabelle(MakeListedLabels(client, QStringLiteral("lblTabelle"), 0,
                                  {{{0, 5250, 750, 435}, QStringLiteral("  Zeichen  0 - 255"), LabelLook().centred()},
                                   {{0, 5775, 750, 435}, QStringLiteral("EPROM Bereich"), LabelLook().centred()}})),
      Data1(MakeDataControl(client)),
      hscBereich(MakeScrollBar(client, QStringLiteral("hscBereich"), {840, 5775, 2010, 330})),
      Picture1(MakePicture(client, QStringLiteral("Picture1"), {840, 6195, 750, 120}, kRed)),
      Picture2(MakePicture(client, QStringLiteral("Picture2"), {1575, 6195, 1275, 120}, kGreen))
{}

ToolsAndRunControls::ToolsAndRunControls(QWidget& client)
    : cmdBewegungL(QStringLiteral("cmdBewegungL"), 0, 1,
                   [&](const QString& name, int) {
                       // An array of one: this button is reached as cmdBewegungL(0), unlike its
                       // three neighbours, which are plain pointers.
                       return MakeButton(client, name, {4200, 4410, 330, 330}, QStringLiteral("L"));
                   }),
      cmdBewegungR(MakeButton(client, QStringLiteral("cmdBewegungR"), {4620, 4410, 330, 330}, QStringLiteral("R"))),
      cmdBewegungO(MakeButton(client, QStringLiteral("cmdBewegungO"), {5145, 4410, 330, 330}, QStringLiteral("O"))),
      cmdBewegungU(MakeButton(client, QStringLiteral("cmdBewegungU"), {5565, 4410, 330, 330}, QStringLiteral("U"))),
      cmdFüllen(MakeButton(client, QStringLiteral("cmdFüllen"), {3255, 4830, 750, 330}, QStringLiteral("Füllen"))),
      cmdInverse(MakeButton(client, QStringLiteral("cmdInverse"), {4200, 4830, 750, 330}, QStringLiteral("Inverse"))),
      cmdLeeren(MakeButton(client, QStringLiteral("cmdLeeren"), {5145, 4830, 750, 330}, QStringLiteral("Leeren"))),
      cmdÜbernehmen(
          MakeButton(client, QStringLiteral("cmdÜbernehmen"), {3255, 5250, 1065, 330}, QStringLiteral("Übernehmen"))),
      cmdÜbergeben(
          MakeButton(client, QStringLiteral("cmdÜbergeben"), {4410, 5250, 1485, 330}, QStringLiteral("Übergeben"))),
      Label4(
          MakeListedLabels(client, QStringLiteral("Label4"), 0,
                           {{{3600, 5670, 855, 195}, QStringLiteral("Zeichen"), LabelLook().centred()},
                            {{3150, 6090, 1695, 225}, QStringLiteral("(+) Geschwindigkeit (-)"), LabelLook().centred()},
                            {{3600, 5860, 855, 195}, QStringLiteral(" von --- bis"), LabelLook().centred()}})),
      Text2(MakeRunSpan(client)),
      cmdZeichen(MakeButton(client, QStringLiteral("cmdZeichen"), {4920, 5760, 975, 330}, QStringLiteral("Übernahme"))),
      HScroll1(MakeScrollBar(client, QStringLiteral("HScroll1"), {3150, 6300, 1695, 225})),
      cmdAblauf(MakeButton(client, QStringLiteral("cmdAblauf"), {4920, 6195, 975, 330}, QStringLiteral("Start")))
{
    // The font is copied, changed and set again, so the button keeps its family and size and only
    // gains the bold weight.
    QFont bold = cmdÜbergeben->font();
    bold.setBold(true);
    cmdÜbergeben->setFont(bold);
    // Disabled until a panel enables it; MaskPanel and TableSelection both receive this button.
    cmdÜbergeben->setEnabled(false);
}

// Over the mask's squares, with room for the cursor's frame around the outer dots.
MaskKeyControls::MaskKeyControls(QWidget& client) : kbdMaske(new KeyArea(&client, QStringLiteral("kbdMaske")))
{
    // Leaves 30 twips on every side of the click squares: they start at 3255, 420 and span 7 * 315
    // + 330 = 2535, and 2535 + 60 = 2595. Adjust these numbers whenever the pitch or the mask's
    // origin changes.
    PlaceInTwips(*kbdMaske, {3225, 390, 2595, 2595});
}

} // namespace lum
