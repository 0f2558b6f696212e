#include "platform/dot_matrix_view.hpp"
#include "platform/label.hpp"
#include "platform/line.hpp"
#include "platform/shape.hpp"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace lum {
namespace {

// A white board the painted control sits on; grabbing the board shows what the control
// left visible of it.
class Board : public ::testing::Test {
protected:
    Board()
    {
        QPalette colors = board.palette();
        colors.setColor(QPalette::Window, Qt::white);
        board.setPalette(colors);
        board.setAutoFillBackground(true);
        board.resize(60, 60);
    }

    QColor pixelAt(QPoint point) { return board.grab().toImage().pixelColor(point); }

    QWidget board;
};

TEST_F(Board, ShapeFillsOnlyWhenSolidAndFollowsItsFillColor)
{
    for (ShapeKind kind : {ShapeKind::Circle, ShapeKind::Rectangle}) {
        Shape shape(&board, "Shape1(0)", kind);
        shape.setGeometry(10, 10, 20, 20);
        shape.setFillColor(Qt::red);
        const QPoint centre(20, 20);

        shape.setFillStyle(FillStyle::Transparent);
        EXPECT_EQ(pixelAt(centre), QColor(Qt::white));
        shape.setFillStyle(FillStyle::Solid);
        EXPECT_EQ(pixelAt(centre), QColor(Qt::red));
        shape.setFillColor(Qt::blue);
        EXPECT_EQ(pixelAt(centre), QColor(Qt::blue));
        // The border is drawn inside the box in either fill style.
        shape.setFillStyle(FillStyle::Transparent);
        shape.setBorderWidth(3);
        EXPECT_EQ(pixelAt(kind == ShapeKind::Circle ? QPoint(11, 20) : QPoint(10, 10)), QColor(Qt::black));
    }
}

// Columns as LEDs, bit 0 at the bottom, a gap after each group: the dots lit where the
// bits are set, in the chosen colour, and nothing drawn over the gap.
TEST_F(Board, DotMatrixViewLightsTheBitsOfEachColumn)
{
    DotMatrixView view(&board, "preview");
    view.setDotSize(10);
    view.setGroupWidth(2);
    view.setColumns({0x01, 0x80, 0xFF});
    view.setLitColour(Qt::green);
    view.resize(view.sizeHint());
    const QImage image = view.grab().toImage();
    const int pitch = 11;
    const auto centre = [&](int left, int row) { return QPoint(left + 5, 5 + (7 - row) * pitch + 5); };
    const int gap = 5;
    EXPECT_EQ(image.pixelColor(centre(5, 0)), QColor(Qt::green)); // column 0, bottom
    EXPECT_EQ(image.pixelColor(centre(5, 7)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(centre(5 + pitch, 7)), QColor(Qt::green));           // column 1, top
    EXPECT_EQ(image.pixelColor(centre(5 + 2 * pitch + gap, 3)), QColor(Qt::green)); // after the gap
    EXPECT_TRUE(view.isLit(2, 4));
    EXPECT_FALSE(view.isLit(3, 0)) << "beyond the last column";
}

TEST_F(Board, ShapeLetsClicksThrough)
{
    Shape shape(&board, "shaANW(0)", ShapeKind::Circle);
    shape.setGeometry(10, 10, 20, 20);
    board.show();
    EXPECT_EQ(board.childAt(20, 20), nullptr);
}

TEST_F(Board, LineIsDrawnBetweenItsTwipsPointsOnly)
{
    // 15 twips per pixel: from (5, 20) to (50, 20) in pixels.
    Line line(&board, "Line6", QPoint(75, 300), QPoint(750, 300), 2, Qt::blue);
    EXPECT_EQ(pixelAt({5, 20}), QColor(Qt::blue));
    EXPECT_EQ(pixelAt({30, 24}), QColor(Qt::white));
    EXPECT_EQ(pixelAt({55, 20}), QColor(Qt::white));
    board.show();
    EXPECT_EQ(board.childAt(30, 20), nullptr);

    // Given the other way round, a vertical line.
    line.setPoints(QPoint(600, 750), QPoint(600, 150));
    EXPECT_EQ(pixelAt({40, 30}), QColor(Qt::blue));
    EXPECT_EQ(pixelAt({30, 20}), QColor(Qt::white));
}

} // namespace
} // namespace lum

namespace lum {
namespace {

class CountedShape : public Shape {
public:
    using Shape::Shape;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        Shape::paintEvent(event);
    }
};

TEST(Refresh, PaintsEveryPendingChangeOfTheWindowAtOnce)
{
    // A timed run relies on this: repainting one label shows the new character too.
    QWidget window;
    window.resize(100, 60);
    CountedShape led(&window, "Shape1(0)", ShapeKind::Circle);
    led.setGeometry(10, 10, 20, 20);
    Label label(&window, "lblSP(0)", "S0");
    label.setGeometry(50, 10, 30, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    const int paintsBefore = led.paints;
    led.setFillStyle(FillStyle::Solid); // only schedules a paint
    EXPECT_EQ(led.paints, paintsBefore);
    label.refresh();
    EXPECT_GT(led.paints, paintsBefore);
}

} // namespace
} // namespace lum
