// The window's size and state kept between runs: what a first start gets, what a close keeps and
// a restart gets back (within the bounds and the screen), and what a damaged value gives (the
// first start's side, never an unusable window).
#include "startup/WindowPlacement.h"

#include "context/Constants.h"

#include "platform/core/MemoryUserDefaults.h"

#include <gtest/gtest.h>

namespace {

using app::Constants;
using app::WindowPlacement;

TEST(WindowPlacementTest, AFirstStartGetsADesktopSizeFittedToTheScreen) {
    platform::MemoryUserDefaults nothing;
    const WindowPlacement first = WindowPlacement::read(nothing);
    EXPECT_FALSE(first.kept);
    EXPECT_FALSE(first.maximized);
    EXPECT_GT(first.width, first.height) << "wider than high, as desktop windows are";
    struct Case {
        int screenWidth, screenHeight, width, height;
    };
    for (const Case& screen : {Case{1920, 1080, WindowPlacement::FirstStartWidth, WindowPlacement::FirstStartHeight},
                               Case{1024, 600, 921, 540}, Case{0, 0, WindowPlacement::FirstStartWidth,
                                                               WindowPlacement::FirstStartHeight},
                               Case{100, 100, WindowPlacement::SmallestSide, WindowPlacement::SmallestSide}}) {
        const WindowPlacement fitted = first.fittedTo(screen.screenWidth, screen.screenHeight);
        EXPECT_EQ(fitted.width, screen.width) << screen.screenWidth << "x" << screen.screenHeight;
        EXPECT_EQ(fitted.height, screen.height) << screen.screenWidth << "x" << screen.screenHeight;
    }
}

TEST(WindowPlacementTest, WhatClosingKeepsTheNextStartGetsBack) {
    platform::MemoryUserDefaults defaults;
    WindowPlacement closed;
    closed.width = 1300;
    closed.height = 900;
    closed.maximized = true;
    closed.write(defaults);
    const WindowPlacement opened = WindowPlacement::read(defaults);
    EXPECT_TRUE(opened.kept);
    EXPECT_EQ(opened.width, 1300);
    EXPECT_EQ(opened.height, 900);
    EXPECT_TRUE(opened.maximized);
    // The reader's size is theirs, all of a screen at most: a larger one leaves it, a smaller
    // one (another monitor since) takes it in.
    const WindowPlacement onLarger = opened.fittedTo(1920, 1080);
    EXPECT_EQ(onLarger.width, 1300);
    EXPECT_EQ(onLarger.height, 900);
    const WindowPlacement onSmaller = opened.fittedTo(1024, 600);
    EXPECT_EQ(onSmaller.width, 1024);
    EXPECT_EQ(onSmaller.height, 600);
}

// A close keeps the size the window has, within the bounds and the screen: a window made smaller
// than a kept size may be or larger than the screen leaves a size that opens whole, and a side
// not measured leaves the one kept before, so a bad size never replaces a sound one.
TEST(WindowPlacementTest, AClosingKeepsTheSizeShownBroughtWithinTheBoundsAndTheScreen) {
    struct Case {
        const char* what;
        int width, height, screenWidth, screenHeight;
        int keptWidth, keptHeight;
    };
    const int least = WindowPlacement::SmallestSide;
    const Case cases[] = {
        {"a sound size", 820, 610, 1280, 1024, 820, 610},
        {"lower than the least", 336, 100, 1280, 1024, 336, least},
        {"smaller than the least both ways", 50, 50, 1280, 1024, least, least},
        {"larger than the screen", 3000, 2000, 1280, 1024, 1280, 1024},
        {"the screen unknown", 3000, 2000, 0, 0, 3000, 2000},
        {"past the largest, the screen unknown", 20000, 700, 0, 0, WindowPlacement::LargestSide, 700},
        {"not measured", 0, -1, 1280, 1024, 900, 700},
    };
    platform::MemoryUserDefaults defaults;
    WindowPlacement before;
    before.width = 900;
    before.height = 700;
    before.write(defaults);
    for (const Case& shown : cases) {
        const WindowPlacement closed =
            WindowPlacement::read(defaults).closedAt(shown.width, shown.height, false, shown.screenWidth, shown.screenHeight);
        EXPECT_EQ(closed.width, shown.keptWidth) << shown.what;
        EXPECT_EQ(closed.height, shown.keptHeight) << shown.what;
        EXPECT_TRUE(closed.kept) << shown.what;
        platform::MemoryUserDefaults next;
        closed.write(next);
        const WindowPlacement opened = WindowPlacement::read(next).fittedTo(shown.screenWidth, shown.screenHeight);
        EXPECT_EQ(opened.width, shown.keptWidth) << "opened again: " << shown.what;
        EXPECT_EQ(opened.height, shown.keptHeight) << "opened again: " << shown.what;
    }
    EXPECT_TRUE(WindowPlacement::read(defaults).closedAt(1000, 800, true, 1280, 1024).maximized);
}

TEST(WindowPlacementTest, AKeptSideThatIsNoUsableSizeGivesTheFirstStartsSide) {
    struct Case {
        const char* what;
        platform::Value width;
        platform::Value height;
        int expectedWidth, expectedHeight;
    };
    const int firstWidth = WindowPlacement::FirstStartWidth;
    const int firstHeight = WindowPlacement::FirstStartHeight;
    const Case cases[] = {
        {"text", platform::Value(u"wide"), platform::Value(int64_t{700}), firstWidth, 700},
        {"negative", platform::Value(int64_t{-400}), platform::Value(int64_t{700}), firstWidth, 700},
        {"too small", platform::Value(int64_t{WindowPlacement::SmallestSide - 1}), platform::Value(int64_t{700}), firstWidth,
         700},
        {"too large", platform::Value(int64_t{800}), platform::Value(int64_t{WindowPlacement::LargestSide + 1}), 800,
         firstHeight},
        {"beyond 32 bits", platform::Value(int64_t{1} << 40), platform::Value(int64_t{700}), firstWidth, 700},
        {"smallest and largest", platform::Value(int64_t{WindowPlacement::SmallestSide}),
         platform::Value(int64_t{WindowPlacement::LargestSide}), WindowPlacement::SmallestSide, WindowPlacement::LargestSide},
    };
    for (const Case& kept : cases) {
        platform::MemoryUserDefaults defaults;
        defaults.set(Constants::WindowWidthKey, kept.width);
        defaults.set(Constants::WindowHeightKey, kept.height);
        defaults.set(Constants::WindowMaximizedKey, platform::Value(u"yes"));
        const WindowPlacement opened = WindowPlacement::read(defaults);
        EXPECT_EQ(opened.width, kept.expectedWidth) << kept.what;
        EXPECT_EQ(opened.height, kept.expectedHeight) << kept.what;
        EXPECT_FALSE(opened.maximized) << "a maximised state that is not a flag is not one: " << kept.what;
    }
}

}  // namespace
