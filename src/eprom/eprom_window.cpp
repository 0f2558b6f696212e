/*
 * Builds the fixed-size window for creating an EPROM image. The constructor sets font and size
 * first, then creates the controls area by area at fixed positions in twips, and finally draws the
 * blue frame lines. The eight code boxes are bound to the record cursor datHEX, so they follow its
 * current record, while buttons, type options and scroll bars are connected to the window's
 * handlers. The workbook and user directory come from the program's own data places unless
 * setFiles() has put others in their stead for the whole process.
 */
#include "eprom/eprom_window.hpp"

#include "common/colors.hpp"
#include "common/eprom_bank.hpp"
#include "common/eprom_type.hpp"
#include "eprom/progress_row.hpp"
#include "platform/command_button.hpp"
#include "platform/data_control.hpp"
#include "platform/data_places_override.hpp"
#include "platform/frame.hpp"
#include "platform/label.hpp"
#include "platform/layout_font.hpp"
#include "platform/line.hpp"
#include "platform/option_button.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/shape.hpp"
#include "platform/text_box.hpp"
#include "platform/twips_geometry.hpp"
#include "tables/bound_text_box.hpp"
#include "tables/character_table.hpp"

#include <QButtonGroup>

#include <array>
#include <string>

namespace lum {

namespace {

// Twips, 1440 to the inch: at 96 dpi, where a pixel is 15 twips, the client area is 402 by 440
// pixels.
constexpr int kClientWidth = 6030;
constexpr int kClientHeight = 6600;
constexpr int kOptionCount = EpromType::kTypeCount;

// "  8 k (2764)": the image size and the chip. A one-digit size is set in by two blanks,
// about a digit's width, so that the sizes line up.
QString TypeCaption(EpromType type)
{
    // Whole KiB: 8192 bytes give 8, which is indented, and 16384 give 16, which is not.
    const std::size_t kib = type.imageSize() / 1024;
    return ToQString((kib < 10 ? "  " : "") + std::to_string(kib) + " k (" + std::string(type.chipName()) + ")");
}

// A function-local static holds one choice for all windows of the process. It starts empty, and
// empty means the program's own files.
std::optional<EpromWindowFiles>& FilesOverride()
{
    static std::optional<EpromWindowFiles> files;
    return files;
}

// A run rewrites nine boxes per record; Latin text needs no shaping, and leaving it out
// makes every text cheaper to lay out and paint.
QFont WindowFont(const QString& family, double points, bool bold = false)
{
    QFont font = LayoutFont(family, points, bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

const QColor kDesignYellow{255, 255, 0};
const QColor kFrameBlue{0, 0, 255};

// The parent widget owns the label, so callers keep a plain pointer and must not delete it.
Label* CenteredLabel(QWidget& parent, const QString& name, const QString& caption, TwipsRect place, const QFont& font)
{
    auto* label = new Label(&parent, name, caption);
    label->setHorizontalAlignment(Qt::AlignHCenter);
    label->setFont(font);
    PlaceInTwips(*label, place);
    return label;
}

struct FrameLine {
    const char* name;
    QPoint from;
    QPoint to;
    // Applies to each line that names no width; only Line1(2), the rule below the heading of the
    // bank selection, sets its own, 2.
    int width = 3;
};

// Three blue rectangles: the address area, the bank selection and the generation area.
const std::array<FrameLine, 13> kFrameLines{{
    {"Line1(4)", {315, 210}, {5460, 210}},
    {"Line1(3)", {315, 1260}, {5460, 1260}},
    {"Line4(3)", {315, 210}, {315, 1260}},
    {"Line4(2)", {5460, 210}, {5460, 1260}},
    {"Line1(0)", {315, 1575}, {5460, 1575}},
    {"Line1(2)", {315, 1995}, {5460, 1995}, 2},
    {"Line1(1)", {315, 4305}, {5460, 4305}},
    {"Line2(1)", {315, 4305}, {315, 1575}},
    {"Line2(0)", {5460, 4305}, {5460, 1575}},
    {"Line3(0)", {315, 4620}, {3255, 4620}},
    {"Line3(1)", {315, 6510}, {3255, 6510}},
    {"Line4(0)", {315, 4620}, {315, 6510}},
    {"Line4(1)", {3255, 4620}, {3255, 6510}},
}};

} // namespace

EpromWindowFiles EpromWindowFiles::ofThisProgram()
{
    const DataPlaces places = AppDataPlaces();
    return {places.workbook(), places.userDirectory};
}

// Replaces the choice for the whole process; passing an empty optional goes back to the program's
// own files.
void LUMF5::setFiles(std::optional<EpromWindowFiles> files) { FilesOverride() = std::move(files); }

// Looks the choice up anew on each call and returns a copy, so a later setFiles() shows in the
// next call but does not alter a result already handed out.
EpromWindowFiles LUMF5::chosenFiles() { return FilesOverride() ? *FilesOverride() : EpromWindowFiles::ofThisProgram(); }

LUMF5::LUMF5()
{
    setObjectName(QStringLiteral("LUMF5"));
    setWindowTitle(QStringLiteral("EPROM-Erstellung"));
    // CustomizeWindowHint turns off the default title bar buttons; with only the title and close
    // hints added, minimise and maximise are not requested.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Must come before buildControls(): the letter labels of the banks take their font from
    // font().
    setFont(WindowFont(QStringLiteral("Arial"), 8.25));
    // The grey of the labels, so their boxes do not stand out.
    setBackColor(ToQColor(kLightGrey));
    setClientSizeTwips(kClientWidth, kClientHeight);
    // Freezes the size the line above has just set, so the order of the two matters: the controls
    // have fixed places and nothing here lays them out again.
    setFixedSize(size());
    buildControls();
    buildFrameLines();
}

// Defined here, where the control classes are complete, so the header can get by with forward
// declarations. The members are destroyed before the base class deletes the child widgets.
LUMF5::~LUMF5() = default;

// In the order of the Tab key: the address area, the headings, the bank selection, the
// generation area, and the cursor beyond the right edge.
void LUMF5::buildControls()
{
    buildAddressArea();
    buildHeadings();
    buildBankSelection();
    buildGenerationArea();

    // Beyond the right edge of the client area: never seen, never clicked.
    datHEXControl = new DataControl(&client(), QStringLiteral("datHEX"), QStringLiteral("HEX"));
    // The left edge, 6195, lies past kClientWidth, 6030. Widening the client area beyond 6195
    // would bring the control into view.
    PlaceInTwips(*datHEXControl, {6195, 105, 1905, 435});
    datHEXControl->setNavigator(&datHEX);
    // Table A matches the letter that all bank labels show at the start. The code boxes are
    // already bound at this point, because buildAddressArea() ran first.
    datHEX.setRecordSource("A$");
}

void LUMF5::buildAddressArea()
{
    QWidget& area = client();
    txtHexausgabe = new TextBox(&area, QStringLiteral("txtHexausgabe"), QStringLiteral("Adreßbereich"));
    txtHexausgabe->setLocked(true);
    txtHexausgabe->setFont(WindowFont(QStringLiteral("Arial"), 9.75));
    PlaceInTwips(*txtHexausgabe, {420, 315, 4950, 360});

    txtAdresse = new TextBox(&area, QStringLiteral("txtAdresse"));
    txtAdresse->setLocked(true);
    PlaceInTwips(*txtAdresse, {420, 840, 2325, 330});

    const QFont arial825 = WindowFont(QStringLiteral("Arial"), 8.25);
    // The function that makes the boxes captures locals by reference, so it may be called only
    // while this method runs. The same holds for the other control arrays built below.
    Text1 = std::make_unique<ControlArray<TextBox>>(QStringLiteral("Text1"), 0, kFieldsPerRecord,
                                                    [&](const QString& name, int i) {
                                                        auto* box = new TextBox(&area, name);
                                                        box->setLocked(true);
                                                        box->setCentered(true);
                                                        box->setFont(arial825);
                                                        // Boxes are 330 wide at a step of 315, so neighbours
                                                        // overlap by 15 and their borders coincide. Box 7
                                                        // starts at 5040 and ends at 5370, flush with
                                                        // txtHexausgabe above (420 + 4950).
                                                        PlaceInTwips(*box, {2835 + 315 * i, 840, 330, 330});
                                                        return box;
                                                    });
    for (int field = 0; field < kFieldsPerRecord; ++field) {
        // Held by pointer, so each bound box keeps its address when the vector grows; bind() is
        // given a reference to it.
        boundBoxes_.push_back(std::make_unique<BoundTextBox>((*Text1)(field), CodeFieldName(field)));
        datHEX.bind(*boundBoxes_.back());
    }
}

void LUMF5::buildHeadings()
{
    QWidget& area = client();
    const QFont arial9 = WindowFont(QStringLiteral("Arial"), 9);
    const QFont arial9Bold = WindowFont(QStringLiteral("Arial"), 9, true);
    Label1 = std::make_unique<
        ControlArray<Label>>(QStringLiteral("Label1"), 0, 3, [&](const QString& name, int i) -> Label* {
        switch (i) {
        case 0:
            return CenteredLabel(area, name, QStringLiteral("Code erzeugen und speichern     (Abbruch mit ESC)"),
                                 {420, 5355, 2640, 435}, arial9);
        case 1:
            return CenteredLabel(area, name, QStringLiteral("Datenumcodierung"), {420, 4725, 2640, 225}, arial9Bold);
        // Index 2, the last of the three headings; it stands above the bank selection.
        default:
            return CenteredLabel(area, name, QStringLiteral("Bereichswahl für den Eprom-Code"), {420, 1680, 5055, 225},
                                 arial9Bold);
        }
    });
}

void LUMF5::buildBankSelection()
{
    QWidget& area = client();
    const QFont courier825 = WindowFont(QStringLiteral("Courier New"), 8.25);
    lblBereich = std::make_unique<ControlArray<Label>>(
        QStringLiteral("lblBereich"), 0, kMaxBankCount, [&](const QString& name, int i) {
            // Wider than the column step of 315, so adjacent number labels overlap by 105. The
            // text is centred, which keeps each number above its bank's letter and scroll bar.
            Label* label =
                CenteredLabel(area, name, QString::asprintf("%02d", i), {315 + 315 * i, 2100, 420, 225}, courier825);
            label->setBackColor(kDesignYellow);
            return label;
        });

    lblTabelle = std::make_unique<ControlArray<Label>>(
        QStringLiteral("lblTabelle"), 0, kMaxBankCount, [&](const QString& name, int i) {
            Label* label = CenteredLabel(area, name, QStringLiteral("A"), {420 + 315 * i, 2415, 225, 225}, font());
            // The first four banks start green: 4 banks of 256 records with 8 bytes make 8192
            // bytes, an 8 k image. The others start red.
            label->setBackColor(i < 4 ? QColor(0, 255, 0) : QColor(255, 0, 0));
            return label;
        });

    scrBereich = std::make_unique<ControlArray<ScrollBar>>(
        QStringLiteral("scrBereich"), 0, kMaxBankCount, [&](const QString& name, int i) {
            auto* bar = new ScrollBar(Qt::Vertical, &area, name);
            // Same left edge and width as the letter label above, so each bank forms one column;
            // bank 2 stands at 420 + 630 = 1050.
            PlaceInTwips(*bar, {420 + 315 * i, 2730, 225, 1485});
            connect(bar, &ScrollBar::changed, this, &LUMF5::scrBereich_Change);
            return bar;
        });
}

void LUMF5::buildGenerationArea()
{
    QWidget& area = client();
    const QFont arial975Bold = WindowFont(QStringLiteral("Arial"), 9.75, true);
    Shape1 = std::make_unique<ControlArray<Shape>>(QStringLiteral("Shape1"), 0, kProgressCellCount,
                                                   [&](const QString& name, int i) {
                                                       auto* cell = new Shape(&area, name, ShapeKind::Rectangle);
                                                       cell->setFillStyle(FillStyle::Solid);
                                                       cell->setFillColor(kDesignYellow);
                                                       // Cells are 120 wide at a step of 105; the overlap
                                                       // of 15 lets adjacent outlines merge into one
                                                       // continuous row.
                                                       PlaceInTwips(*cell, {420 + 105 * i, 5040, 120, 225});
                                                       return cell;
                                                   });

    cmdCode = new CommandButton(&area, QStringLiteral("cmdCode"), QStringLiteral("Start"));
    cmdCode->setFont(arial975Bold);
    PlaceInTwips(*cmdCode, {945, 5880, 1590, 540});
    connect(cmdCode, &CommandButton::Click, this, &LUMF5::cmdCode_Click);

    // The options lie on the window, not in the frame, so the frame comes first and
    // they are drawn over it.
    fraEprom = new Frame(&area, QStringLiteral("fraEprom"), QStringLiteral("Epromtyp"));
    fraEprom->setFont(arial975Bold);
    PlaceInTwips(*fraEprom, {3885, 4515, 1590, 1275});

    QButtonGroup& typeGroup = MakeOptionGroup(*this);
    optEprom = std::make_unique<ControlArray<OptionButton>>(
        QStringLiteral("optEprom"), 0, kOptionCount, [&](const QString& name, int k) {
            auto* option = new OptionButton(&area, typeGroup, name, TypeCaption(EpromType(k)));
            // Window coordinates chosen to fall inside fraEprom: option 1 stands at 4830 + 315 =
            // 5145, between the frame's edges at 4515 and 5790. Moving the frame therefore means
            // moving the options too.
            PlaceInTwips(*option, {3990, 4830 + 315 * k, 1410, 225});
            // Set before the connection below exists, so selecting the first type here does not
            // call optEprom_Click() while the window is still being built.
            option->setValue(k == 0);
            // k is captured by value because this handler outlives the loop that makes the
            // options.
            connect(option, &OptionButton::toggled, this, [this, k](bool selected) {
                // A change of type toggles two options, the old one off and the new one on; only
                // the new one may trigger the handler.
                if (selected)
                    optEprom_Click(k);
            });
            return option;
        });

    cmdSchließen = new CommandButton(&area, QStringLiteral("cmdSchließen"), QStringLiteral("Schließen"));
    cmdSchließen->setFont(arial975Bold);
    PlaceInTwips(*cmdSchließen, {3885, 5880, 1590, 540});
    connect(cmdSchließen, &CommandButton::Click, this, &LUMF5::cmdSchließen_Click);
}

void LUMF5::buildFrameLines()
{
    for (const FrameLine& line : kFrameLines) {
        auto* drawn = new Line(&client(), ToQString(line.name), line.from, line.to, line.width, kFrameBlue);
        // Kept in the order of kFrameLines, so an index into frameLines follows that table and not
        // the numbers in the line names.
        frameLines.push_back(drawn);
    }
}

} // namespace lum
