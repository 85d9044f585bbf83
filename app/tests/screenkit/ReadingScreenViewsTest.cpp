/*
 * Checks the reading screen's view state as plain data: a method is called, then the public flags,
 * constraint constants, tints and image names are read back, with no window involved. Hiding a bar
 * has two halves, a hidden flag and a height constant of 0, and the tests check both because a bar
 * with only one of them set would be invisible yet take up room, or the reverse. Some methods also
 * change a neighbouring bar, so tests use a fresh object per case or build up the earlier state on
 * purpose.
 */
#include "screenkit/ReadingScreenViews.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using app::ReadingScreenViews;

TEST(ReadingScreenViewsTest, LoadingLeavesTheStorybookBarFlatAndTheColourBarHidden) {
    ReadingScreenViews views;
    // Starts from a height of 30 and a visible colour bar, so the zeros below must come from
    // viewDidLoad() and not from initial values.
    views.imageAudioViewHeight = 30;
    views.hideColorBar(false);
    views.viewDidLoad();
    EXPECT_EQ(views.imageAudioViewHeight, 0);
    EXPECT_TRUE(views.colorBarHidden);
    EXPECT_EQ(views.colorBarHeightConstraint, 0);
    EXPECT_EQ(views.imageAudioPlayPauseTint, platform::Color::white());
    EXPECT_TRUE(views.closeButtonTitle.isEmpty());
}

TEST(ReadingScreenViewsTest, AudioToolbarHeightFollowsThePlayButtonSize) {
    struct Case {
        bool hidden;
        common::PlayPauseButtonSize size;
        double row;
        double divider;
    };
    // The button size matters only while the toolbar is shown: 50 or 75 for the row, with a
    // divider of 1. Hidden, both constants are 0 for either size.
    const Case cases[] = {
        {false, common::PlayPauseButtonSize::NORMAL, 50, 1},
        {false, common::PlayPauseButtonSize::LARGE, 75, 1},
        {true, common::PlayPauseButtonSize::NORMAL, 0, 0},
        {true, common::PlayPauseButtonSize::LARGE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.getText().toUtf8() + (c.hidden ? " hidden" : " shown"));
        ReadingScreenViews views;
        views.hideAudioToolbar(c.hidden, c.size);
        EXPECT_EQ(views.vwAudioButtonHidden, c.hidden);
        EXPECT_EQ(views.audioDividerLineHidden, c.hidden);
        EXPECT_EQ(views.btnViewHeightConstraint, c.row);
        EXPECT_EQ(views.audioDividerHeightConstraint, c.divider);
    }
    ReadingScreenViews views;
    // The button's own size is set apart from the row's height: 45 for LARGE and 29 for NORMAL,
    // each smaller than its row of 75 or 50.
    views.setPlayPauseButtonSize(common::PlayPauseButtonSize::LARGE);
    EXPECT_EQ(views.btnPlayPauseSizeConstraint, 45);
    views.setPlayPauseButtonSize(common::PlayPauseButtonSize::NORMAL);
    EXPECT_EQ(views.btnPlayPauseSizeConstraint, 29);
}

// Pointers to members let one loop check five bars that share a rule: shown means flag off and the
// bar's own height, hidden means flag on and 0.
TEST(ReadingScreenViewsTest, BarsShowAndHideWithTheirConstraints) {
    struct Case {
        const char* what;
        // The bool means hidden, as in the methods it forwards to. The lambdas in the table
        // capture nothing, which is what lets them convert to this function pointer type.
        void (*apply)(ReadingScreenViews&, bool);
        bool ReadingScreenViews::*flag;
        double ReadingScreenViews::*constant;
        double shown;
    };
    const Case cases[] = {
        {"position bar", [](ReadingScreenViews& v, bool h) { v.hideAudioPositionBar(h); },
         &ReadingScreenViews::positionViewHidden, &ReadingScreenViews::posViewHeightConstraint, 30},
        {"storybook audio bar", [](ReadingScreenViews& v, bool h) { v.hideImageAudioBar(h); },
         &ReadingScreenViews::imageAudioViewHidden, &ReadingScreenViews::imageAudioViewHeight, 30},
        {"storybook title bar", [](ReadingScreenViews& v, bool h) { v.hideImageTitleBar(h); },
         &ReadingScreenViews::imageTitleViewHidden, &ReadingScreenViews::imageTitleViewHeightConstraint, 30},
        {"action bar", [](ReadingScreenViews& v, bool h) { v.hideActionBar(h); },
         &ReadingScreenViews::actionBarHidden, &ReadingScreenViews::actionBarHeightConstraint, 44},
        {"colour bar", [](ReadingScreenViews& v, bool h) { v.hideColorBar(h); },
         &ReadingScreenViews::colorBarHidden, &ReadingScreenViews::colorBarHeightConstraint, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadingScreenViews views;
        // Shows the bar before hiding it, so the 0 checked afterwards is a real change from 30 or
        // 44.
        c.apply(views, false);
        EXPECT_FALSE(views.*c.flag);
        EXPECT_EQ(views.*c.constant, c.shown);
        c.apply(views, true);
        EXPECT_TRUE(views.*c.flag);
        EXPECT_EQ(views.*c.constant, 0);
    }
}

TEST(ReadingScreenViewsTest, PlayAndPauseSwapInBothAudioBars) {
    ReadingScreenViews views;
    // The argument speaks of the play button, and pause takes the opposite value. Both audio bars
    // must change together, so that each offers exactly one of the two.
    views.hidePlay(true);
    EXPECT_TRUE(views.btnPlayHidden && views.imageAudioPlayHidden);
    EXPECT_FALSE(views.btnPauseHidden || views.imageAudioPauseHidden);
    views.hidePlay(false);
    EXPECT_FALSE(views.btnPlayHidden || views.imageAudioPlayHidden);
    EXPECT_TRUE(views.btnPauseHidden && views.imageAudioPauseHidden);
}

TEST(ReadingScreenViewsTest, PhraseButtonsOrTenSecondButtonsByTimings) {
    ReadingScreenViews views;
    // A book with timings: phrase buttons, 16 points beside previous and next.
    views.hideTimingPosition(false);
    EXPECT_FALSE(views.btnRewindHidden || views.btnForwardHidden);
    EXPECT_TRUE(views.btnRewind10Hidden && views.btnForward10Hidden);
    EXPECT_EQ(views.btnPrevHorizontalConstraint, 16);
    EXPECT_EQ(views.btnNextHorizontalConstraint, 16);
    // Without timings: the 10-second buttons, no spacing.
    views.btnPrevHidden = views.btnNextHidden = true;
    views.hideTimingPosition(true);
    EXPECT_TRUE(views.btnRewindHidden && views.btnForwardHidden);
    EXPECT_FALSE(views.btnRewind10Hidden || views.btnForward10Hidden);
    EXPECT_FALSE(views.btnPrevHidden || views.btnNextHidden);
    EXPECT_EQ(views.btnPrevHorizontalConstraint, 0);
    EXPECT_EQ(views.btnNextHorizontalConstraint, 0);
}

TEST(ReadingScreenViewsTest, StorybookBarsSlideOutAndBackTogetherInFullScreen) {
    ReadingScreenViews views;
    views.hideImageAudioBar(false);
    views.hideImageTitleBar(false);
    EXPECT_TRUE(views.isImageAudioBarInView());

    // The argument tells whether the screen is in full screen. The audio bar moves to -40 either
    // way; the title bar moves only with true.
    views.moveStorybookBarsOutOfView(false);
    EXPECT_EQ(views.imageAudioViewBottomConstraint, -40);
    EXPECT_EQ(views.imageTitleViewTopConstraint, 0) << "outside full screen the title bar stays";
    EXPECT_FALSE(views.isImageAudioBarInView());

    views.moveStorybookBarsOutOfView(true);
    EXPECT_EQ(views.imageTitleViewTopConstraint, -40);
    views.moveStorybookBarsIntoView(true);
    EXPECT_EQ(views.imageAudioViewBottomConstraint, 0);
    EXPECT_EQ(views.imageTitleViewTopConstraint, 0);

    // Showing or hiding the audio bar puts it back in view first.
    views.moveStorybookBarsOutOfView(true);
    views.hideImageAudioBar(true);
    EXPECT_EQ(views.imageAudioViewBottomConstraint, 0);
    views.hideImageTitleBar(true);
    EXPECT_EQ(views.imageTitleViewTopConstraint, 0);
}

TEST(ReadingScreenViewsTest, ShowingTheActionBarHidesTheColourBar) {
    ReadingScreenViews views;
    views.hideColorBar(false);
    // The link between the bars runs one way: only showing the action bar closes the colour bar.
    views.hideActionBar(true);
    EXPECT_FALSE(views.colorBarHidden) << "hiding the action bar leaves the colour bar";
    views.hideActionBar(false);
    EXPECT_TRUE(views.colorBarHidden);
    EXPECT_EQ(views.colorBarHeightConstraint, 0);
}

TEST(ReadingScreenViewsTest, SafeAreaTakesThePageBackgroundOnlyWithBothBarsHidden) {
    struct Case {
        bool audioRowHidden;
        bool actionBarHidden;
        bool pageBackground;
    };
    // One visible bar is enough to refuse the page background. The trace prints the two flags as
    // digits, so "10" means audio row hidden and action bar shown.
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}, Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.audioRowHidden) + std::to_string(c.actionBarHidden));
        ReadingScreenViews views;
        views.hideAudioToolbar(c.audioRowHidden, common::PlayPauseButtonSize::NORMAL);
        views.hideActionBar(c.actionBarHidden);
        EXPECT_EQ(views.safeAreaTakesPageBackground(), c.pageBackground);
    }
}

TEST(ReadingScreenViewsTest, PlayButtonImagesFollowTheStyle) {
    struct Case {
        common::PlayPauseButtonStyle style;
        const char16_t* play;
        const char16_t* pause;
    };
    // The style changes both names together, so play and pause never come from different sets.
    const Case cases[] = {
        {common::PlayPauseButtonStyle::OUTLINE_CIRCLE, u"ic_action_play_circle_outline", u"ic_action_pause_circle_outline"},
        {common::PlayPauseButtonStyle::FILLED_CIRCLE, u"ic_action_play_circle_filled", u"ic_action_pause_circle_filled"},
        {common::PlayPauseButtonStyle::ARROW, u"ic_action_play", u"ic_action_pause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style.getText().toUtf8());
        ReadingScreenViews views;
        views.setPlayPauseButtonStyle(c.style);
        EXPECT_EQ(views.btnPlayImage, common::String(c.play));
        EXPECT_EQ(views.btnPauseImage, common::String(c.pause));
    }
}

TEST(ReadingScreenViewsTest, BottomBarSlidesAndSideBarMovesThePageContainer) {
    ReadingScreenViews views;
    views.slideBottomNavigationBar(true);
    EXPECT_EQ(views.bottomNavigationBarBottomConstraint, -52);
    views.slideBottomNavigationBar(false);
    EXPECT_EQ(views.bottomNavigationBarBottomConstraint, 0);

    views.setBottomNavigationBarItemsPresent(false);
    EXPECT_EQ(views.bottomNavigationBarHeightConstraint, 0.0);

    views.recordPageLeadingConstants({0, 8});
    // These are the first values with 44 already added, as a second look would find them while the
    // side bar is open. Had they replaced the first ones, opening would give 88 and 96, and
    // closing would return to 44 and 52 instead of 0 and 8.
    views.recordPageLeadingConstants({44, 52});  // found again later: the first values stay
    // true adds 44 to each recorded constant: 0 becomes 44 and 8 becomes 52. false restores the
    // recorded values themselves.
    views.adjustPageViewContainerLeading(true);
    EXPECT_EQ(views.pageViewContainerLeadingConstraints, (std::vector<double>{44, 52}));
    views.adjustPageViewContainerLeading(false);
    EXPECT_EQ(views.pageViewContainerLeadingConstraints, (std::vector<double>{0, 8}));

    views.setSideNavBarWidth(20);
    // The given width is only part of the result: 44 + 20 + 15 = 79.
    EXPECT_EQ(views.sideNavBarWidthConstraint, 44 + 20 + 15);
}

TEST(ReadingScreenViewsTest, FullScreenAnchorsThePageAndSideBarToTheSafeArea) {
    using Anchor = ReadingScreenViews::PageTopAnchor;
    ReadingScreenViews views;
    // Both constraints must change together, or the page and the side bar would start at different
    // heights. Outside full screen they hang below the custom navigation bar.
    views.setFullscreenAnchors(true);
    EXPECT_EQ(views.pageViewContainerTopConstraint, Anchor::SafeAreaTop);
    EXPECT_EQ(views.sideNavBarTopConstraint, Anchor::SafeAreaTop);
    views.setFullscreenAnchors(false);
    EXPECT_EQ(views.pageViewContainerTopConstraint, Anchor::CustomNavigationBarBottom);
    EXPECT_EQ(views.sideNavBarTopConstraint, Anchor::CustomNavigationBarBottom);
}

TEST(ReadingScreenViewsTest, StorybookProgressIsAShareOfTheTotal) {
    struct Case {
        double played;
        double total;
        float slider;
    };
    // The share is held between 0 and 1: 30 of 120 gives 0.25, 130 of 120 stops at 1, and -3 gives
    // 0. A total of 0 gives 0 instead of a division by zero. NaN needs its own row because
    // comparisons with it are false, so an ordinary range check can let it through.
    const Case cases[] = {{30, 120, 0.25f}, {0, 0, 0}, {5, 0, 0}, {130, 120, 1}, {-3, 120, 0}, {std::nan(""), 120, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.played) + " of " + std::to_string(c.total));
        ReadingScreenViews views;
        views.setStorybookProgress(c.played, c.total, u"0:30", u"2:00");
        EXPECT_FLOAT_EQ(views.imageAudioPositionSliderValue, c.slider);
        // The label joins the two given texts and does not depend on the numbers, so it is the
        // same in every row, even where the share is limited.
        EXPECT_EQ(views.imageAudioProgressText, common::String(u"0:30 / 2:00"));
    }
    ReadingScreenViews views;
    views.setStorybookProgress(30, 120, u"", u"");
    // The way back from slider to time: 0.25 of 120 is second 30. The value 0.25 is exact in a
    // float, so nothing is lost in between. A total of 0 gives second 0 wherever the slider
    // stands.
    EXPECT_DOUBLE_EQ(views.storybookSliderSecond(120), 30);
    EXPECT_DOUBLE_EQ(views.storybookSliderSecond(0), 0);
}

}  // namespace
