// The publication download's progress screen without a window: nothing drawn before its view
// loads, the whole percentage cut toward zero from a 32-bit fraction, the title shown only with
// the next redraw, and no figures for a fraction that says the length is unknown.
#include "Downloads/AppDownloadProgressViewController.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using app::AppDownloadProgressViewController;

TEST(AppDownloadProgressTest, NothingIsDrawnBeforeTheViewLoadsThenTitleAndValueTogether) {
    AppDownloadProgressViewController screen;
    screen.progressTitle = u"Downloading the app";
    screen.setProgress(0.25f);
    EXPECT_FALSE(screen.viewDownloaded());
    EXPECT_TRUE(screen.shownTitle().isEmpty());
    EXPECT_TRUE(screen.shownPercent().isEmpty());
    EXPECT_FALSE(screen.shownFraction().has_value());
    screen.loadViewIfNeeded();
    EXPECT_TRUE(screen.viewDownloaded());
    EXPECT_EQ(screen.shownTitle().toUtf8(), "Downloading the app");
    EXPECT_EQ(screen.shownPercent().toUtf8(), "25%");
    EXPECT_EQ(screen.shownPartOfTotal().toUtf8(), "25/100");
    ASSERT_TRUE(screen.shownFraction().has_value());
    EXPECT_DOUBLE_EQ(*screen.shownFraction(), 0.25);
}

TEST(AppDownloadProgressTest, FiguresAreTheWholePercentageOfTheFraction) {
    AppDownloadProgressViewController screen;
    screen.loadViewIfNeeded();
    struct Case {
        float progress;
        std::string percent;
        std::string part;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // 0.29f and 0.57f lie just under their hundredths: cut toward zero they must not lose one.
    for (const Case& c : {Case{0.0f, "0%", "0/100"}, Case{0.25f, "25%", "25/100"}, Case{0.29f, "29%", "29/100"},
                          Case{0.57f, "57%", "57/100"}, Case{0.999f, "99%", "99/100"}, Case{1.0f, "100%", "100/100"},
                          Case{1.5f, "100%", "100/100"}, Case{-1.0f, "", ""}, Case{nan, "", ""}, Case{infinity, "", ""}}) {
        screen.setProgress(c.progress);
        EXPECT_EQ(screen.shownPercent().toUtf8(), c.percent) << c.progress;
        EXPECT_EQ(screen.shownPartOfTotal().toUtf8(), c.part) << c.progress;
        EXPECT_EQ(screen.shownFraction().has_value(), !c.percent.empty()) << c.progress;
    }
}

TEST(AppDownloadProgressTest, ANewTitleShowsWithTheNextProgressNotAtOnce) {
    AppDownloadProgressViewController screen;
    screen.progressTitle = u"First";
    screen.loadViewIfNeeded();
    screen.progressTitle = u"Second";
    EXPECT_EQ(screen.shownTitle().toUtf8(), "First");
    // An assignment of the same value redraws too.
    screen.setProgress(screen.progress());
    EXPECT_EQ(screen.shownTitle().toUtf8(), "Second");
}

}  // namespace
