/*
 * Presses the arrows of a data control and checks which moves reach its navigator and where a
 * failed move is reported. The navigator here notes each move and can be told to throw. The error
 * then goes to the handler if one is set, otherwise to a message box.
 */
#include "platform/data_control.hpp"
#include "platform/scripted_message_boxes.hpp"
#include "tables/record_cursor.hpp"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lum {
namespace {

class RecordingNavigator : public RecordNavigator {
public:
    void moveFirst() override { record("first"); }
    void movePrevious() override { record("previous"); }
    void moveNext() override { record("next"); }
    void moveLast() override { record("last"); }

    std::vector<std::string> calls;
    bool failing = false;

private:
    void record(const std::string& move)
    {
        // Noted before the throw, so a failing move still appears in calls.
        calls.push_back(move);
        if (failing)
            throw LumError("Die Datei LUM-COD ist schreibgeschützt.");
    }
};

class DataControlOnWindow : public ::testing::Test {
protected:
    DataControlOnWindow()
    {
        data.resize(134, 29);
        data.setNavigator(&navigator);
        data.show();
    }

    void clickAll()
    {
        // EachArrowDrivesItsMove expects the calls in exactly this order.
        for (DataArrow arrow : {DataArrow::First, DataArrow::Previous, DataArrow::Next, DataArrow::Last})
            QTest::mouseClick(&data.arrowButton(arrow), Qt::LeftButton);
    }

    // Must stay declared before data: members are destroyed in reverse order, so the navigator
    // outlives the control that was given its address.
    RecordingNavigator navigator;
    DataControl data{nullptr, "Data1", "LUM-COD"};
};

TEST_F(DataControlOnWindow, EachArrowDrivesItsMove)
{
    clickAll();
    EXPECT_EQ(navigator.calls, (std::vector<std::string>{"first", "previous", "next", "last"}));
    // The arrows are found by name, as window tests find them.
    EXPECT_EQ(data.findChild<QPushButton*>("next"), &data.arrowButton(DataArrow::Next));
}

TEST_F(DataControlOnWindow, ReportsAFailureThroughTheWindowsHandler)
{
    std::vector<std::string> reported;
    data.setErrorHandler([&](const LumError& error) { reported.emplace_back(error.what()); });
    navigator.failing = true;
    QTest::mouseClick(&data.arrowButton(DataArrow::Next), Qt::LeftButton);
    EXPECT_EQ(reported, std::vector<std::string>{"Die Datei LUM-COD ist schreibgeschützt."});
}

TEST_F(DataControlOnWindow, WithoutAHandlerAFailureStillShowsABox)
{
    ScriptedMessageBoxes boxes;
    ScopedMessageBoxes scoped(boxes);
    navigator.failing = true;
    QTest::mouseClick(&data.arrowButton(DataArrow::Last), Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_EQ(boxes.shown()[0].text, "Die Datei LUM-COD ist schreibgeschützt.");
}

TEST_F(DataControlOnWindow, InertArrowsDoNothing)
{
    data.setInert(true);
    clickAll();
    EXPECT_TRUE(navigator.calls.empty());
    // Inert is lifted first, so the second round tests the missing navigator on its own.
    data.setInert(false);
    data.setNavigator(nullptr);
    clickAll();
    EXPECT_TRUE(navigator.calls.empty());
}

} // namespace
} // namespace lum
