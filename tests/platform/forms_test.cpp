/*
 * Checks how the window registry creates, loads, activates, measures and unloads forms. The probe
 * windows append their events to one shared journal, and the tests compare it with the expected
 * sequence. A first reference creates and loads a window, later ones return the same object, and
 * unloading hides it at once but destroys it only when deferred deletions are delivered. The
 * fixture therefore clears the journal before each test and finishes pending deletions after it.
 */
#include "platform/forms.hpp"

#include <QCoreApplication>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace lum {
namespace {

// Shared by both window classes and by all tests here, so the order of entries across windows can
// be compared too.
std::vector<std::string> journal;

// A window that writes down its events, and what it sees of itself while loading.
class ProbeWindow : public Form {
public:
    ProbeWindow() { journal.push_back("created"); }
    ~ProbeWindow() override { journal.push_back("destroyed"); }

    bool loadedWhileLoading = false;

protected:
    void Form_Load() override
    {
        journal.push_back("load");
        // The order of the two checks matters: get() is asked only once the window counts as
        // loaded. Otherwise a registry that enters the window after Form_Load could try to load it
        // again from in here.
        loadedWhileLoading = Forms::isLoaded<ProbeWindow>() && &Forms::get<ProbeWindow>() == this;
    }
    void Form_Unload() override { journal.push_back("unload"); }
    void Form_Activate() override { journal.push_back("activate probe"); }
};

class OtherWindow : public Form {
protected:
    void Form_Activate() override { journal.push_back("activate other"); }
};

// Null as receiver means the events of all objects. Deletions asked for with deleteLater() happen
// here at a known point instead of whenever an event loop gets to them.
void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class WindowRegistry : public ::testing::Test {
protected:
    WindowRegistry() { journal.clear(); }
    ~WindowRegistry() override
    {
        // Unloading only schedules the destruction, so the deletions must follow. A window left
        // over would write "destroyed" into the journal of a later test.
        Forms::unloadAll();
        RunDeferredDeletes();
    }
};

TEST_F(WindowRegistry, FirstReferenceLoadsAndRunsFormLoadBeforeReturning)
{
    EXPECT_FALSE(Forms::isLoaded<ProbeWindow>());
    ProbeWindow& window = Forms::get<ProbeWindow>();
    EXPECT_EQ(journal, (std::vector<std::string>{"created", "load"}));
    EXPECT_TRUE(window.loadedWhileLoading);
    EXPECT_TRUE(window.isWindow());
    EXPECT_FALSE(window.isVisible());

    EXPECT_EQ(&Forms::get<ProbeWindow>(), &window);
    EXPECT_EQ(journal.size(), 2U) << "a second reference does not load again";
}

TEST_F(WindowRegistry, UnloadRunsTheHookThenDestroysTheWindow)
{
    // A QPointer turns null when its object dies, so the test can look at the window after the
    // unload and then see that it has gone.
    QPointer<ProbeWindow> window = &Forms::get<ProbeWindow>();
    window->show();
    Forms::unload<ProbeWindow>();
    EXPECT_FALSE(Forms::isLoaded<ProbeWindow>());
    // The window still exists at this point, hidden and no longer registered.
    EXPECT_FALSE(window->isVisible());
    RunDeferredDeletes();
    EXPECT_TRUE(window.isNull());
    // Whether show() also activates the window depends on the platform, so those entries are
    // dropped before the comparison.
    std::erase(journal, "activate probe");
    EXPECT_EQ(journal, (std::vector<std::string>{"created", "load", "unload", "destroyed"}));

    // The next reference starts afresh.
    journal.clear();
    Forms::get<ProbeWindow>();
    EXPECT_EQ(journal, (std::vector<std::string>{"created", "load"}));
}

TEST_F(WindowRegistry, ClosingTheWindowUnloadsIt)
{
    QPointer<ProbeWindow> window = &Forms::get<ProbeWindow>();
    window->show();
    window->close();
    EXPECT_FALSE(Forms::isLoaded<ProbeWindow>());
    RunDeferredDeletes();
    EXPECT_TRUE(window.isNull());
    // Closing must take the same way as an explicit unload and run the hook once, not once for the
    // close and again for the unload.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "unload"), 1);
}

TEST_F(WindowRegistry, ActivateRunsWhenAnotherWindowOfTheProgramBecomesActive)
{
    ProbeWindow& probe = Forms::get<ProbeWindow>();
    OtherWindow& other = Forms::get<OtherWindow>();
    // Activation arrives through the event loop, so each step waits for it before the next window
    // is shown. OtherWindow logs nothing but its activation, which is why its creation and loading
    // are absent from the expected journal.
    for (Form* window : {static_cast<Form*>(&probe), static_cast<Form*>(&other), static_cast<Form*>(&probe)}) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    EXPECT_EQ(journal,
              (std::vector<std::string>{"created", "load", "activate probe", "activate other", "activate probe"}));
}

TEST_F(WindowRegistry, ClientAreaLiesBelowTheMenuBar)
{
    ProbeWindow& window = Forms::get<ProbeWindow>();
    auto* menu = new QMenuBar;
    menu->addMenu("&Datei");
    window.setMenuBar(*menu);
    // At 15 twips per pixel, 6045 x 6615 twips make 403 x 441 pixels. The size is that of the
    // client area, so the menu bar's height comes on top of the window's own.
    window.setClientSizeTwips(6045, 6615);
    window.show();

    EXPECT_EQ(window.client().size(), QSize(403, 441));
    EXPECT_GT(window.client().y(), 0);
    EXPECT_EQ(window.client().y(), menu->height());
    EXPECT_EQ(window.height(), 441 + menu->height());

    // Both values are multiples of 15, pixel 100 and pixel 200, so the way to pixels and back
    // loses nothing.
    window.moveToTwips(1500, 3000);
    EXPECT_EQ(window.leftTwips(), 1500);
    EXPECT_EQ(window.topTwips(), 3000);
}

} // namespace
} // namespace lum
