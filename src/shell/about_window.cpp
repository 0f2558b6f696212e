// The window "Information Autoren und Version".
#include "shell/info_windows.hpp"

#include "common/colors.hpp"
#include "platform/command_button.hpp"
#include "platform/image.hpp"
#include "platform/label.hpp"
#include "platform/layout_font.hpp"
#include "platform/line.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/twips_geometry.hpp"
#include "shell/about_picture.hpp"

#include <array>

namespace lum {

namespace {

const QString kArial = QStringLiteral("Arial");
const QColor kFrameBlue = ToQColor(Rgb{0, 0, 255});

// An entry that stops after the font is centred and keeps the label's own colour; the last two
// members are given just where they differ.
struct LabelContent {
    TwipsRect place;
    QString caption;
    QFont font;
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool blue = false;
};

Label* MakeLabel(QWidget& parent, const QString& name, const LabelContent& content)
{
    auto* label = new Label(&parent, name, content.caption);
    PlaceInTwips(*label, content.place);
    label->setFont(content.font);
    label->setHorizontalAlignment(content.alignment);
    if (content.blue)
        label->setForeColor(kFrameBlue);
    return label;
}

// Label4(1) ... Label4(6), in index order.
std::array<LabelContent, 6> Label4Contents()
{
    // Built on each call, so that the fonts are made while the window is constructed and not
    // during static initialisation, before the application object exists. The order is that of the
    // indexes, not of the places: the fifth entry stands below the sixth (top 3675 against 3150).
    return {{
        {{315, 1995, 3690, 330},
         QStringLiteral("Inhalt: Simulation eines Hardwaremodules"),
         LayoutFont(kArial, 9),
         Qt::AlignLeft},
        {{210, 2415, 3690, 330}, QStringLiteral("Kontaktadresse für Anfragen"), LayoutFont(kArial, 11.25, true)},
        {{525, 2730, 3165, 225}, QStringLiteral("LUM-Projekt"), LayoutFont(kArial, 8.25, true)},
        {{165, 2940, 3765, 225},
         QStringLiteral("www.example.org/lum"),
         LayoutFont(kArial, 8.25),
         Qt::AlignHCenter,
         true},
        {{840, 3675, 2325, 330}, QStringLiteral("In Zusammenarbeit mit"), LayoutFont(kArial, 9.75, true)},
        {{525, 3150, 3165, 225},
         QStringLiteral("lum@example.org"),
         LayoutFont(kArial, 8.25, true),
         Qt::AlignHCenter,
         true},
    }};
}

struct LinePoints {
    QPoint from;
    QPoint to;
};

} // namespace

LUMF2::LUMF2()
{
    setObjectName(QStringLiteral("LUMF2"));
    setWindowTitle(QStringLiteral("Information Autoren und Version"));
    // A tool window stays out of the task bar; it still keeps the program running.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_QuitOnClose, true);
    setBackColor(ToQColor(kLightGrey));
    // Must come before setFixedSize(size()), which freezes the size the window has at that moment.
    // The frame of buildFrame() is laid out for these numbers: it keeps 105 twips to the right and
    // bottom edges (4095 - 3990 and 5985 - 5880), as it does at the left and top.
    setClientSizeTwips(4095, 5985);
    // A fixed size also keeps the window manager from offering to maximise it.
    setFixedSize(size());
    buildLabels();

    Image1 = new Image(&client(), QStringLiteral("Image1"));
    // At 15 twips to a pixel this is 147 x 76, the size AboutPicture() draws, so place and picture
    // must change together.
    PlaceInTwips(*Image1, {945, 3990, 2205, 1140});
    Image1->setPicture(AboutPicture());

    cmdSchließen = new CommandButton(&client(), QStringLiteral("cmdSchließen"), QStringLiteral("Schließen"));
    PlaceInTwips(*cmdSchließen, {1365, 5250, 1485, 540});
    cmdSchließen->setFont(LayoutFont(kArial, 9.75, true));
    connect(cmdSchließen, &CommandButton::Click, this, &LUMF2::cmdSchließen_Click);
    setEscapeButton(*cmdSchließen);

    buildFrame();
}

// Defined here, where the types behind the unique_ptr members are complete, as deleting them
// requires.
LUMF2::~LUMF2() = default;

void LUMF2::buildLabels()
{
    Label1 = MakeLabel(client(), QStringLiteral("Label1"),
                       {{630, 210, 2745, 435}, QStringLiteral("Punktmatrixanzeige"), LayoutFont(kArial, 14.25, true)});
    // This place begins 120 twips above the end of Label1's (210 + 435 = 645 against 525). Created
    // later under the same parent, Label2 stacks above it.
    Label2 = MakeLabel(client(), QStringLiteral("Label2"),
                       {{1155, 525, 1695, 645}, QStringLiteral("LUM"), LayoutFont(QStringLiteral("Quartz"), 27.75)});
    Label3 = MakeLabel(
        client(), QStringLiteral("Label3"),
        {{945, 1260, 2115, 330}, QStringLiteral("LUM") + QStringLiteral(" V 2.0"), LayoutFont(kArial, 12, true)});
    const auto contents = Label4Contents();
    // The factory holds contents by reference, so it must not run after buildLabels() has
    // returned.
    Label4 = std::make_unique<ControlArray<Label>>(QStringLiteral("Label4"), 1, static_cast<int>(contents.size()),
                                                   [this, &contents](const QString& name, int index) {
                                                       // Indexes start at 1: Label4(1) takes contents[0],
                                                       // Label4(6) takes contents[5].
                                                       return MakeLabel(client(), name,
                                                                        contents[static_cast<std::size_t>(index - 1)]);
                                                   });
}

void LUMF2::buildFrame()
{
    // Two parallel edges make one control array with the indexes 0 and 1. The factory captures
    // points by value, so it does not depend on the parameter, which ends with this call.
    auto makeLines = [this](const QString& name, std::array<LinePoints, 2> points) {
        return std::make_unique<ControlArray<Line>>(name, 0, 2, [this, points](const QString& objectName, int index) {
            const LinePoints& line = points[static_cast<std::size_t>(index)];
            return new Line(&client(), objectName, line.from, line.to, 3, kFrameBlue);
        });
    };
    // Line2 holds the top and bottom edges, Line1 the left and right ones. They share their corner
    // points, so the four lines close into a rectangle.
    Line2 = makeLines(QStringLiteral("Line2"), {{{{105, 105}, {3990, 105}}, {{105, 5880}, {3990, 5880}}}});
    Line1 = makeLines(QStringLiteral("Line1"), {{{{105, 105}, {105, 5880}}, {{3990, 105}, {3990, 5880}}}});
}

void LUMF2::cmdSchließen_Click() { unload(); }

} // namespace lum
