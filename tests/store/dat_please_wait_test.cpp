#include "dat_fixture.h"

#include "store/ui/please_wait.h"

using namespace Declarations;
using DatTesting::DatTest;

TEST_F(DatTest, SavingShowsTheWaitWindowAndHidesItAfterwards)
{
    auto saved = PleaseWaitHook;
    InstallPleaseWaitWindow();
    bool seenVisible = false;
    auto shown = PleaseWaitHook;
    PleaseWaitHook = [&](bool visible) {
        shown(visible);
        if (visible)
            seenVisible = PleaseWaitWindow() && PleaseWaitWindow()->isVisible();
    };
    ASSERT_TRUE(FileWrite());
    ASSERT_NE(PleaseWaitWindow(), nullptr);
    EXPECT_TRUE(seenVisible);
    EXPECT_FALSE(PleaseWaitWindow()->isVisible());
    EXPECT_EQ(PleaseWaitWindow()->windowTitle(), "Saving Database");
    EXPECT_EQ(PleaseWaitWindow()->text(), "Please wait while your database is saved");
    EXPECT_EQ(PleaseWaitWindow()->parentWidget(), nullptr);
    EXPECT_EQ(PleaseWaitWindow()->windowModality(), Qt::NonModal);
    PleaseWaitHook = saved;
}
