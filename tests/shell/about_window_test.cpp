/*
 * Checks the information window against its layout: frame, labels, fonts, picture, border lines
 * and the closing button. Each test obtains the window from the registry through the fixture,
 * which loads and shows it, and the fixture's destructor unloads it again. Expected positions are
 * in pixels of the client area, while font sizes are given in points and converted. The lines are
 * checked by their properties and also by the colour they leave in a grabbed image.
 */
#include "shell/info_windows.hpp"

#include "platform/command_button.hpp"
#include "platform/forms.hpp"
#include "platform/image.hpp"
#include "platform/label.hpp"
#include "platform/layout_font.hpp"
#include "platform/line.hpp"

#include <QCoreApplication>
#include <QFontInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace lum {
namespace {

void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class AboutWindow : public ::testing::Test {
protected:
    ~AboutWindow() override
    {
        // Unloads first and then carries out the deletions this has scheduled, so the next test
        // loads a new window instead of meeting the old one.
        Forms::unloadAll();
        RunDeferredDeletes();
    }

    // The reference is valid only until the window is unloaded and its deferred deletion has run.
    LUMF2& open()
    {
        LUMF2& window = Forms::get<LUMF2>();
        window.show();
        return window;
    }
};

TEST_F(AboutWindow, FrameStaysOutOfTheTaskBarYetKeepsTheProgramRunning)
{
    LUMF2& window = open();
    EXPECT_EQ(window.windowTitle().toStdString(), "Information Autoren und Version");
    EXPECT_EQ(window.client().size(), QSize(273, 399)); // 4095 x 5985 twips
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    // Qt's window types share bits, and Qt::Tool includes the bit of Qt::Window. The type must
    // therefore be masked out and compared as a whole, not tested as a single flag.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Qt sets this attribute by default only for plain windows, so a tool window has it only if
    // asked to. Without it, the program could quit while this window is still open.
    EXPECT_TRUE(window.testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(AboutWindow, LabelsTextsPlacesAndFonts)
{
    LUMF2& window = open();
    const QColor blue(0, 0, 255);
    // Family and points are the layout's values, not those on screen. The entries run from top to
    // bottom of the window, which is why index 5 of Label4, at 245, follows index 6, at 210.
    const struct {
        Label* label;
        const char* name;
        const char* caption;
        QRect place;
        const char* family;
        double points;
        bool bold;
        Qt::Alignment alignment;
        bool blue;
    } cases[] = {
        {window.Label1,
         "Label1",
         "Punktmatrixanzeige",
         {42, 14, 183, 29},
         "Arial",
         14.25,
         true,
         Qt::AlignHCenter,
         false},
        {window.Label2, "Label2", "LUM", {77, 35, 113, 43}, "Quartz", 27.75, false, Qt::AlignHCenter, false},
        {window.Label3, "Label3", "LUM V 2.0", {63, 84, 141, 22}, "Arial", 12, true, Qt::AlignHCenter, false},
        {&(*window.Label4)(1),
         "Label4(1)",
         "Inhalt: Simulation eines Hardwaremodules",
         {21, 133, 246, 22},
         "Arial",
         9,
         false,
         Qt::AlignLeft,
         false},
        {&(*window.Label4)(2),
         "Label4(2)",
         "Kontaktadresse für Anfragen",
         {14, 161, 246, 22},
         "Arial",
         11.25,
         true,
         Qt::AlignHCenter,
         false},
        {&(*window.Label4)(3),
         "Label4(3)",
         "LUM-Projekt",
         {35, 182, 211, 15},
         "Arial",
         8.25,
         true,
         Qt::AlignHCenter,
         false},
        {&(*window.Label4)(4),
         "Label4(4)",
         "www.example.org/lum",
         {11, 196, 251, 15},
         "Arial",
         8.25,
         false,
         Qt::AlignHCenter,
         true},
        {&(*window.Label4)(6),
         "Label4(6)",
         "lum@example.org",
         {35, 210, 211, 15},
         "Arial",
         8.25,
         true,
         Qt::AlignHCenter,
         true},
        {&(*window.Label4)(5),
         "Label4(5)",
         "In Zusammenarbeit mit",
         {56, 245, 155, 22},
         "Arial",
         9.75,
         true,
         Qt::AlignHCenter,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Label& label = *c.label;
        EXPECT_EQ(label.objectName().toStdString(), c.name);
        EXPECT_EQ(label.caption().toStdString(), c.caption);
        EXPECT_EQ(label.geometry(), c.place);
        // Expected family and size come from the platform's own conversion functions, so this
        // checks which font each label asks for. 14.25 points, for instance, stand for 19 pixels.
        EXPECT_EQ(label.font().family(), ScreenFontFamily(QString::fromUtf8(c.family)));
        EXPECT_EQ(label.font().pixelSize(), PointsToPixels(c.points));
        EXPECT_EQ(label.font().bold(), c.bold);
        // The mask drops the vertical part of the alignment, which the table does not state.
        EXPECT_EQ(label.alignment() & Qt::AlignHorizontal_Mask, c.alignment);
        // Works in both directions: the two labels marked blue must be blue, and the others must
        // not be.
        EXPECT_EQ(label.foreColor() == blue, c.blue);
    }
}

TEST_F(AboutWindow, ShortNameIsInTheSevenSegmentFace)
{
    const LUMF2& window = open();
    // QFontInfo reports the font really used, whereas the label's own font only names the one
    // requested. A missing font file would show up here and not in the table above.
    EXPECT_TRUE(QFontInfo(window.Label2->font()).family().startsWith(QStringLiteral("DSEG7")))
        << QFontInfo(window.Label2->font()).family().toStdString();
}

TEST_F(AboutWindow, PictureAndFrame)
{
    LUMF2& window = open();
    EXPECT_EQ(window.Image1->geometry(), QRect(63, 266, 147, 76));
    // The picture has exactly the size of its control, so it is shown without scaling or cropping.
    EXPECT_EQ(window.Image1->picture().size(), QSize(147, 76));

    // Line2 top and bottom, Line1 left and right, each 3 pixels of blue.
    const struct {
        Line* line;
        QPoint from;
        QPoint to;
    } lines[] = {
        {&(*window.Line2)(0), {7, 7}, {266, 7}},
        {&(*window.Line2)(1), {7, 392}, {266, 392}},
        {&(*window.Line1)(0), {7, 7}, {7, 392}},
        {&(*window.Line1)(1), {266, 7}, {266, 392}},
    };
    // One grab of the client area serves all four lines, because their points are in client
    // coordinates.
    const QImage shot = window.client().grab().toImage();
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line->objectName().toStdString());
        EXPECT_EQ(l.line->borderWidth(), 3);
        EXPECT_EQ(l.line->borderColor(), QColor(0, 0, 255));
        // For the top line this is y = 7 and x about half way between 7 and 266. Rounding moves
        // the point along the line but not off it.
        const QPoint middle = (l.from + l.to) / 2;
        EXPECT_EQ(shot.pixelColor(middle), QColor(0, 0, 255));
    }
}

TEST_F(AboutWindow, SchliessenUnloads)
{
    LUMF2& window = open();
    EXPECT_EQ(window.cmdSchließen->caption(), QStringLiteral("Schließen"));
    EXPECT_EQ(window.cmdSchließen->geometry(), QRect(91, 350, 99, 36));
    QTest::mouseClick(window.cmdSchließen, Qt::LeftButton);
    // Only the registration is checked here. `window` must not be relied on after the click, since
    // its unloading has begun.
    EXPECT_FALSE(Forms::isLoaded<LUMF2>());
}

} // namespace
} // namespace lum
