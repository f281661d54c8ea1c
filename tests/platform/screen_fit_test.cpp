/*
 * Checks Screens::FitToScreens, which takes a wanted window rectangle and a list of screen areas
 * and returns a rectangle that lies wholly on one of them. The table covers a rectangle that
 * already fits, one larger than its screen, one crossing an edge, one on no screen, one spread
 * over two screens, an empty screen area and an empty list.
 */
#include "platform/screen_fit.h"

#include <gtest/gtest.h>

using Screens::FitToScreens;

TEST(ScreenFit, APlacementLandsWhollyOnAScreen)
{
    const QRect laptop(0, 0, 1280, 800);
    const QRect rightMonitor(1280, 0, 1920, 1080);
    const QRect panelAtTop(0, 32, 1280, 768); // available area below a panel
    struct Case {
        const char* name;
        QRect wanted;
        std::vector<QRect> screens;
        QRect fitted;
    };
    // Worked cases: in "off the right edge", 1000 + 600 passes 1280, so the expected x is 1280 -
    // 600 = 680. In "mostly on the second monitor", x runs from 1100 to 2000, which is 180 pixels
    // on the laptop and 720 on the right monitor; the expected result lies on the right monitor,
    // its left edge at 1280.
    const Case cases[] = {
        {"fits: unchanged", {100, 80, 700, 500}, {laptop}, {100, 80, 700, 500}},
        {"fills the screen exactly", {0, 0, 1280, 800}, {laptop}, {0, 0, 1280, 800}},
        {"wider than the screen (scale 2)", {0, 0, 2048, 1440}, {{0, 0, 640, 400}}, {0, 0, 640, 400}},
        {"off the right edge", {1000, 100, 600, 400}, {laptop}, {680, 100, 600, 400}},
        {"off the bottom edge", {100, 700, 600, 400}, {laptop}, {100, 400, 600, 400}},
        {"left of and above the screen", {-300, -50, 600, 400}, {laptop}, {0, 0, 600, 400}},
        {"under a top panel", {10, 0, 600, 400}, {panelAtTop}, {10, 32, 600, 400}},
        {"on a monitor that is gone", {3500, 200, 800, 600}, {laptop}, {480, 200, 800, 600}},
        {"mostly on the second monitor", {1100, 100, 900, 700}, {laptop, rightMonitor}, {1280, 100, 900, 700}},
        {"nowhere: the first screen", {-5000, -5000, 300, 200}, {rightMonitor, laptop}, {1280, 0, 300, 200}},
        {"large on the second monitor", {1300, 0, 1920, 1080}, {laptop, rightMonitor}, {1280, 0, 1920, 1080}},
        {"empty screens are skipped", {-100, 10, 300, 200}, {QRect(), laptop}, {0, 10, 300, 200}},
        {"no screen: as wanted", {-100, 10, 300, 200}, {}, {-100, 10, 300, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitToScreens(c.wanted, c.screens), c.fitted) << c.name;
}
