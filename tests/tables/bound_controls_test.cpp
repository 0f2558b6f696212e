/*
 * Checks how bound controls take values from a record and hand them back. A label is filled
 * silently and raises its change event later, on request; a text box is filled silently too, but
 * remembers whether its text was altered since the fill. That flag and writesBack() differ in
 * purpose: the first follows edits, the second is fixed by the kind of control.
 */
#include "platform/label.hpp"
#include "platform/text_box.hpp"
#include "tables/bound_label.hpp"
#include "tables/bound_text_box.hpp"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lum {
namespace {

TEST(BoundLabel, FillsQuietlyAndRaisesChangeOnlyForADifferentCaption)
{
    Label lblZC(nullptr, "lblZC", "ZC");
    BoundLabel bound(lblZC, "ZC");
    QSignalSpy changes(&lblZC, &Label::changed);

    bound.fill("0");
    EXPECT_EQ(lblZC.caption(), QString("0"));
    EXPECT_EQ(changes.count(), 0) << "no event during the fill";
    bound.raiseChangeIfDifferent();
    // The caption went from the initial "ZC" to "0", hence one event.
    EXPECT_EQ(changes.count(), 1);

    bound.fill("0");
    bound.raiseChangeIfDifferent();
    EXPECT_EQ(changes.count(), 1) << "same caption as before the fill";

    bound.fill("1");
    bound.fill("0"); // back to what it showed before the fills
    bound.raiseChangeIfDifferent();
    EXPECT_EQ(changes.count(), 1);

    EXPECT_FALSE(bound.writesBack());
    EXPECT_EQ(bound.dataField(), "ZC");
    EXPECT_EQ(bound.currentText(), "0");
}

class BoundEntryField : public ::testing::Test {
protected:
    // Declared before bound, which is built on it and so must be destroyed first.
    TextBox box{nullptr, "Text1(4)", "Text1"};
    BoundTextBox bound{box, "00"};
};

TEST_F(BoundEntryField, FillClearsTheFlagAndTypingOrCodeSetsIt)
{
    QSignalSpy textChanges(&box, &QLineEdit::textChanged);
    box.show();
    box.setText("7E");
    EXPECT_TRUE(bound.isChanged());

    bound.fill("3E");
    EXPECT_EQ(box.text(), QString("3E"));
    EXPECT_FALSE(bound.isChanged());
    // The one change counted is setText("7E") above.
    EXPECT_EQ(textChanges.count(), 1) << "the fill raises no event";

    // With the cursor at the end, the typed F is appended to "3E".
    box.setCursorPosition(2);
    QTest::keyClicks(&box, "F");
    EXPECT_TRUE(bound.isChanged());
    EXPECT_EQ(bound.currentText(), "3EF");

    bound.fill("");
    EXPECT_FALSE(bound.isChanged());
    box.setText("00");
    EXPECT_TRUE(bound.isChanged());
    EXPECT_TRUE(bound.writesBack());
}

TEST_F(BoundEntryField, CarriesUtf8TextBothWays)
{
    bound.fill("Würfel");
    EXPECT_EQ(box.text(), QString("Würfel"));
    EXPECT_EQ(bound.currentText(), "Würfel");
}

} // namespace
} // namespace lum
