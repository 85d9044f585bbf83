#pragma once

#include "common/media/PlayPauseButtonSize.h"
#include "common/media/PlayPauseButtonStyle.h"
#include "common/text/String.h"
#include "platform/ui/Color.h"

#include <optional>
#include <vector>

namespace app {

/// The state of every view and layout constraint of the reading screen, as plain values: the
/// screen's operations change it, its logic reads it back (the safe-area colour reads the
/// hidden flags, an image tap reads the storybook bar's bottom constant) and the GTK binding
/// draws from it. A bar is hidden by its flag and its constraint's hidden constant together,
/// so the neighbours close the gap. Lengths are in points. Main thread only.
class ReadingScreenViews {
public:
    // ---- Layout constants ----
    static constexpr double kAudioDividerHeight = 1;
    static constexpr double kAudioButtonRowHeightNormal = 50;
    static constexpr double kAudioButtonRowHeightLarge = 75;
    static constexpr double kPlayPauseSizeNormal = 29;
    static constexpr double kPlayPauseSizeLarge = 45;
    static constexpr double kPrevNextSpacingWithPhrases = 16;
    static constexpr double kPositionBarHeight = 30;
    static constexpr double kStorybookBarHeight = 30;
    static constexpr double kStorybookBarVisible = 0;
    static constexpr double kStorybookBarOutOfView = -40;
    static constexpr double kActionBarHeight = 44;
    static constexpr double kColorBarHeight = 44;
    static constexpr double kBottomNavigationBarOutOfView = -52;
    static constexpr double kCustomNavigationBarHeight = 44;
    static constexpr double kSideNavigationBarContentWidth = 44;
    static constexpr double kSideNavigationBarExtraWidth = 15;
    static constexpr int kErrorBannerTag = 9001;
    static constexpr double kErrorBannerCornerRadius = 8;

    /// Where the page container's top edge is anchored.
    enum class PageTopAnchor { CustomNavigationBarBottom, SafeAreaTop };
    /// How a view lays out its children, whatever the default direction.
    enum class SemanticContent { Unspecified, ForceLeftToRight, ForceRightToLeft };
    enum class Edge { Left, Right };

    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        friend bool operator==(const Rect&, const Rect&) = default;
    };

    // ---- 1. Page area ----
    bool pageViewContainerHidden = false;
    PageTopAnchor pageViewContainerTopConstraint = PageTopAnchor::CustomNavigationBarBottom;
    std::vector<double> pageViewContainerLeadingConstraints;
    std::vector<double> pageViewContainerLeadingOriginalConstants;

    // ---- 2. Top bar ----
    bool customNavBarHidden = false;
    /// The back item's title of screens pushed from the reading screen.
    common::String closeButtonTitle{u""};

    // ---- 3. Audio toolbar ----
    bool vwAudioButtonHidden = true;
    bool audioDividerLineHidden = true;
    double audioDividerHeightConstraint = 0;
    double btnViewHeightConstraint = 0;
    double btnPlayPauseSizeConstraint = kPlayPauseSizeNormal;
    bool btnPrevHidden = false;
    bool btnRewindHidden = false;
    bool btnRewind10Hidden = true;
    bool btnPlayHidden = false;
    bool btnPauseHidden = true;
    bool btnForward10Hidden = true;
    bool btnForwardHidden = false;
    bool btnNextHidden = false;
    bool btnRepeatAudioHidden = true;
    bool btnMoreHidden = true;
    double btnPrevHorizontalConstraint = kPrevNextSpacingWithPhrases;
    double btnNextHorizontalConstraint = kPrevNextSpacingWithPhrases;
    bool audioRepeatHintHidden = true;
    /// Previous, rewind, play, forward, next, repeat and the 10-second buttons (not pause, not More).
    bool audioButtonsEnabled = true;
    common::String btnPlayImage{u"ic_action_play"};
    common::String btnPauseImage{u"ic_action_pause"};

    // ---- 4. Audio position bar ----
    bool positionViewHidden = true;
    double posViewHeightConstraint = 0;
    float positionSliderValue = 0;
    common::String posPlayedText{u""};
    common::String posAudioLengthText{u""};

    // ---- 5. Storybook audio bar and title bar ----
    bool imageAudioViewHidden = true;
    double imageAudioViewHeight = 0;
    double imageAudioViewBottomConstraint = 0;
    bool imageAudioPlayHidden = false;
    bool imageAudioPauseHidden = true;
    float imageAudioPositionSliderValue = 0;
    common::String imageAudioProgressText{u""};
    bool imageTitleViewHidden = true;
    common::String imageTitleText{u""};
    double imageTitleViewHeightConstraint = 0;
    double imageTitleViewTopConstraint = 0;

    // ---- 6. Selection action bar and highlight colour bar ----
    bool actionBarHidden = true;
    double actionBarHeightConstraint = 0;
    bool colorBarHidden = true;
    double colorBarHeightConstraint = 0;

    // ---- 7. Bottom navigation bar ----
    bool bottomNavigationBarViewHidden = false;
    std::optional<double> bottomNavigationBarHeightConstraint;
    double bottomNavigationBarBottomConstraint = 0;

    // ---- 8. Side navigation bar ----
    bool sideNavBarHidden = true;
    double sideNavBarWidthConstraint = 0;
    double sideNavBarTrailingConstraint = 0;
    PageTopAnchor sideNavBarTopConstraint = PageTopAnchor::CustomNavigationBarBottom;

    // ---- Layout direction (set by the right-to-left step) ----
    /// What views made from now on take.
    SemanticContent appearanceSemanticContent = SemanticContent::Unspecified;
    SemanticContent customNavBarSemanticContent = SemanticContent::Unspecified;
    /// The audio controls stay left to right in a right-to-left layout.
    SemanticContent audioControlsSemanticContent = SemanticContent::Unspecified;
    Edge edgePanEdge = Edge::Left;
    Rect slideMenuFrame;
    /// The direction of the swipe that closes the slide-in menu.
    Edge slideMenuCloseSwipe = Edge::Left;

    // ---- Colours (set by the colour theme) ----
    std::optional<platform::Color> rootViewBackground;
    std::optional<platform::Color> positionViewBackground;
    std::optional<platform::Color> vwAudioButtonBackground;
    std::optional<platform::Color> vwAudioButtonTint;
    std::optional<platform::Color> audioDividerLineBackground;
    std::optional<platform::Color> actionBarBackground;
    std::optional<platform::Color> actionBarTint;
    std::optional<platform::Color> safeAreaViewBackground;
    /// Tints of btnPlay and btnPause.
    std::optional<platform::Color> playPauseTint;
    /// Tints of More, rewind, forward, the 10-second buttons, next, previous and repeat.
    std::optional<platform::Color> audioButtonTint;
    /// The storybook play and pause buttons are white on their dark bar.
    std::optional<platform::Color> imageAudioPlayPauseTint;

    // ---- What the screen's loading step sets ----
    void viewDidLoad();

    // ---- Bar states ----
    void hideAudioToolbar(bool hidden, const common::PlayPauseButtonSize& size);
    void hideAudioPositionBar(bool hidden);
    void hidePlay(bool hidePlay);
    void hideTimingPosition(bool hidden);
    void hideImageAudioBar(bool hidden);
    void hideImageTitleBar(bool hidden);
    /// The delayed hide of the storybook audio bar: out past the bottom edge, and in full
    /// screen the title bar out past the top edge with it.
    void moveStorybookBarsOutOfView(bool fullscreen);
    /// The storybook audio bar back in view (and in full screen the title bar with it).
    void moveStorybookBarsIntoView(bool fullscreen);
    bool isImageAudioBarInView() const { return imageAudioViewBottomConstraint == kStorybookBarVisible; }
    /// Showing the action bar also hides the colour bar.
    void hideActionBar(bool hidden);
    void hideColorBar(bool hidden);
    /// The bottom bar slides out (-52) or in (0).
    void slideBottomNavigationBar(bool hide);
    /// An app without bottom navigation items gets a bar of height 0.
    void setBottomNavigationBarItemsPresent(bool present);

    void setPlayPauseButtonSize(const common::PlayPauseButtonSize& size);
    void setPlayPauseButtonStyle(const common::PlayPauseButtonStyle& style);
    void enableAudioButtons(bool enabled) { audioButtonsEnabled = enabled; }
    /// The safe-area edge takes the page background when neither the audio button row nor the
    /// action bar shows, else the audio bar's background.
    bool safeAreaTakesPageBackground() const { return vwAudioButtonHidden && actionBarHidden; }

    // ---- Storybook audio progress ----
    /// The slider at the played share of the total (0 when the total is 0 or not a number) and
    /// the text "played / total".
    void setStorybookProgress(double playedSeconds, double totalSeconds, const common::String& playedText,
                              const common::String& totalText);
    /// The second a released storybook slider asks for: its fraction of the total.
    double storybookSliderSecond(double totalSeconds) const;

    // ---- Page container and side bar ----
    void setFullscreenAnchors(bool fullscreen);
    /// Records the page container's leading constants the first time the side bar is built.
    void recordPageLeadingConstants(const std::vector<double>& constants);
    /// The leading constants beside the side bar (first-found + content width) or back.
    void adjustPageViewContainerLeading(bool besideSideBar);
    void setSideNavBarWidth(double leadingSafeAreaInset);

};

}  // namespace app
