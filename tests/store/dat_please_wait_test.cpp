/*
 * Checks that a save shows the wait window while writing and hides it afterwards. FileWrite passes
 * its notices to a WatchedWindow, which forwards each one to a real PleaseWait and records whether
 * the window was visible.
 */
#include "dat_fixture.h"

#include "store/ui/please_wait.h"

#include <vector>

using namespace Declarations;
using DatTesting::DatTest;

namespace {

// Passes each call on to the window and notes whether it was visible after.
struct WatchedWindow : SaveNotice {
    PleaseWait window;
    std::vector<bool> visible;
    void saving(bool show) override
    {
        window.saving(show);
        visible.push_back(window.isVisible());
    }
};

} // namespace

TEST_F(DatTest, SavingShowsTheWaitWindowAndHidesItAfterwards)
{
    WatchedWindow watched;
    ASSERT_TRUE(FileWrite(&watched));
    // There must be exactly two notices: shown before the write and hidden after it.
    EXPECT_EQ(watched.visible, (std::vector<bool>{true, false}));
    EXPECT_FALSE(watched.window.isVisible());
    EXPECT_EQ(watched.window.windowTitle(), "Saving Database");
    EXPECT_EQ(watched.window.text(), "Please wait while your database is saved");
    EXPECT_EQ(watched.window.parentWidget(), nullptr);
    EXPECT_EQ(watched.window.windowModality(), Qt::NonModal);
}
