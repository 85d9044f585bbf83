/*
 * Holds the reading screen's view state as plain values: hidden flags, constraint constants,
 * tints, image names and slider position. The methods turn one decision, such as hiding a bar,
 * into the set of fields that have to change together. Hiding a bar usually sets both its flag and
 * a zero height, so that it gives up its space as well. The page's leading constants work from a
 * remembered original, which has to be recorded before it is adjusted.
 */
#include "screenkit/ReadingScreenViews.h"

#include <algorithm>
#include <cmath>

namespace app {

// Sets the starting state; the colour bar starts hidden, with no height.
void ReadingScreenViews::viewDidLoad() {
    imageAudioViewHeight = 0;
    imageAudioPlayPauseTint = platform::Color::white();
    closeButtonTitle = u"";
    hideColorBar(true);
}

void ReadingScreenViews::hideAudioToolbar(bool hidden, const common::PlayPauseButtonSize& size) {
    audioDividerLineHidden = hidden;
    vwAudioButtonHidden = hidden;
    // Any size other than NORMAL gets the large row.
    const double shown =
        size == common::PlayPauseButtonSize::NORMAL ? kAudioButtonRowHeightNormal : kAudioButtonRowHeightLarge;
    btnViewHeightConstraint = hidden ? 0 : shown;
    audioDividerHeightConstraint = hidden ? 0 : kAudioDividerHeight;
}

void ReadingScreenViews::hideAudioPositionBar(bool hidden) {
    positionViewHidden = hidden;
    posViewHeightConstraint = hidden ? 0 : kPositionBarHeight;
}

// Play and pause are exact opposites, in the audio bar and the storybook bar alike, so one of each
// pair is showing after every call.
void ReadingScreenViews::hidePlay(bool hide) {
    btnPlayHidden = hide;
    imageAudioPlayHidden = hide;
    btnPauseHidden = !hide;
    imageAudioPauseHidden = !hide;
}

// Swaps two pairs of buttons: with hidden true, rewind and forward go and the 10 variants appear.
// Previous and next stay visible in both cases, but lose their extra spacing when the first pair
// is hidden.
void ReadingScreenViews::hideTimingPosition(bool hidden) {
    btnRewindHidden = hidden;
    btnForwardHidden = hidden;
    btnRewind10Hidden = !hidden;
    btnForward10Hidden = !hidden;
    btnPrevHidden = false;
    btnNextHidden = false;
    const double spacing = hidden ? 0 : kPrevNextSpacingWithPhrases;
    btnPrevHorizontalConstraint = spacing;
    btnNextHorizontalConstraint = spacing;
}

void ReadingScreenViews::hideImageAudioBar(bool hidden) {
    // Also reset when hiding: a bar that had been slid out of view is back in place the next time
    // it is shown.
    imageAudioViewBottomConstraint = kStorybookBarVisible;
    imageAudioViewHeight = hidden ? 0 : kStorybookBarHeight;
    imageAudioViewHidden = hidden;
}

void ReadingScreenViews::hideImageTitleBar(bool hidden) {
    imageTitleViewTopConstraint = 0;
    imageTitleViewHeightConstraint = hidden ? 0 : kStorybookBarHeight;
    imageTitleViewHidden = hidden;
}

void ReadingScreenViews::moveStorybookBarsOutOfView(bool fullscreen) {
    imageAudioViewBottomConstraint = kStorybookBarOutOfView;
    // Outside fullscreen the title bar stays where it is and only the audio bar moves.
    if (fullscreen) imageTitleViewTopConstraint = kStorybookBarOutOfView;
}

void ReadingScreenViews::moveStorybookBarsIntoView(bool fullscreen) {
    imageAudioViewBottomConstraint = kStorybookBarVisible;
    if (fullscreen) imageTitleViewTopConstraint = kStorybookBarVisible;
}

void ReadingScreenViews::hideActionBar(bool hidden) {
    actionBarHidden = hidden;
    actionBarHeightConstraint = hidden ? 0 : kActionBarHeight;
    // Showing the action bar closes the colour bar. Hiding it leaves the colour bar as it was, so
    // a caller that wants both gone hides both.
    if (!hidden) hideColorBar(true);
}

void ReadingScreenViews::hideColorBar(bool hidden) {
    colorBarHidden = hidden;
    colorBarHeightConstraint = hidden ? 0 : kColorBarHeight;
}

// Moves the bar by its bottom constant alone; its height stays, so sliding back needs no other
// value.
void ReadingScreenViews::slideBottomNavigationBar(bool hide) {
    bottomNavigationBarBottomConstraint = hide ? kBottomNavigationBarOutOfView : 0;
}

void ReadingScreenViews::setBottomNavigationBarItemsPresent(bool present) {
    // Having items changes nothing here: the height keeps the value it has.
    if (!present) bottomNavigationBarHeightConstraint = 0;
}

void ReadingScreenViews::setPlayPauseButtonSize(const common::PlayPauseButtonSize& size) {
    btnPlayPauseSizeConstraint = size == common::PlayPauseButtonSize::NORMAL ? kPlayPauseSizeNormal : kPlayPauseSizeLarge;
}

void ReadingScreenViews::setPlayPauseButtonStyle(const common::PlayPauseButtonStyle& style) {
    if (style == common::PlayPauseButtonStyle::OUTLINE_CIRCLE) {
        btnPlayImage = u"ic_action_play_circle_outline";
        btnPauseImage = u"ic_action_pause_circle_outline";
    } else if (style == common::PlayPauseButtonStyle::FILLED_CIRCLE) {
        btnPlayImage = u"ic_action_play_circle_filled";
        btnPauseImage = u"ic_action_pause_circle_filled";
    } else {
        // Any other style gets the plain icons, so both image names are set whatever the style.
        btnPlayImage = u"ic_action_play";
        btnPauseImage = u"ic_action_pause";
    }
}

void ReadingScreenViews::setStorybookProgress(double playedSeconds, double totalSeconds, const common::String& playedText,
                                              const common::String& totalText) {
    // 30 of 120 seconds gives 0.25, and 130 of 120 is clamped to 1. A total of zero, a negative
    // one or NaN gives 0 without dividing.
    double fraction = totalSeconds > 0 ? playedSeconds / totalSeconds : 0;
    // An infinite played time would pass the test above, and clamp does not remove NaN, so both
    // become 0 here.
    if (!std::isfinite(fraction)) fraction = 0;
    imageAudioPositionSliderValue = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    imageAudioProgressText = playedText + u" / " + totalText;
}

// The reverse of setStorybookProgress: a slider at 0.25 of 120 seconds gives second 30. An unknown
// length gives 0, so a drag before the length is known goes to the start.
double ReadingScreenViews::storybookSliderSecond(double totalSeconds) const {
    if (!std::isfinite(totalSeconds) || totalSeconds <= 0) return 0;
    return static_cast<double>(imageAudioPositionSliderValue) * totalSeconds;
}

// The page container and the side bar share one anchor, so their top edges stay level.
void ReadingScreenViews::setFullscreenAnchors(bool fullscreen) {
    const PageTopAnchor anchor = fullscreen ? PageTopAnchor::SafeAreaTop : PageTopAnchor::CustomNavigationBarBottom;
    pageViewContainerTopConstraint = anchor;
    sideNavBarTopConstraint = anchor;
}

void ReadingScreenViews::recordPageLeadingConstants(const std::vector<double>& constants) {
    pageViewContainerLeadingConstraints = constants;
    // The first non-empty list is kept as the original. Later calls replace the current constants
    // only, so values already shifted for the side bar cannot become the new base.
    if (pageViewContainerLeadingOriginalConstants.empty()) pageViewContainerLeadingOriginalConstants = constants;
}

// Starts from the originals each time, so repeated calls do not add up: with originals 0 and 8 and
// a side bar width of 50, two calls still give 50 and 58. Passing false restores 0 and 8. If
// nothing was recorded, the list ends up empty.
void ReadingScreenViews::adjustPageViewContainerLeading(bool besideSideBar) {
    pageViewContainerLeadingConstraints = pageViewContainerLeadingOriginalConstants;
    if (!besideSideBar) return;
    for (double& constant : pageViewContainerLeadingConstraints) constant += kSideNavigationBarContentWidth;
}

// The inset widens the bar itself, so its content keeps its full width beside the unsafe edge: an
// inset of 44 makes the bar 44 points wider.
void ReadingScreenViews::setSideNavBarWidth(double leadingSafeAreaInset) {
    sideNavBarWidthConstraint = kSideNavigationBarContentWidth + leadingSafeAreaInset + kSideNavigationBarExtraWidth;
}

}  // namespace app
