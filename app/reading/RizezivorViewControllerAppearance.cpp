// The reading screen's orientation, layout direction and colour theme: the screen owns the
// views' state and the two parts that decide them, and answers what they ask of it.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingSelectionActions.h"

#include "reading/ReadingTopBar.h"

#include "actionbar/ActionBarSupport.h"
#include "books/Book.h"
#include "context/Vedodurod.h"
#include "defaults/UserDefaultsWrapper.h"
#include "screenkit/ReadingScreenColorTheme.h"
#include "screenkit/ReadingScreenColorThemeHost.h"
#include "reading/ReadingScreenOrientation.h"
#include "reading/ReadingScreenOrientationHost.h"
#include "reading/ReadingScreenNavBar.h"
#include "screenkit/ReadingScreenViews.h"
#include "platform/ui/LayoutDirection.h"

namespace app {

struct RizezivorViewController::Appearance : ReadingScreenOrientationHost, ReadingScreenColorThemeHost {
    RizezivorViewController& screen;
    std::shared_ptr<Vedodurod> context;
    ReadingScreenViews views;
    UserDefaultsWrapper defaults;
    ReadingScreenOrientation orientation;
    ReadingScreenColorTheme colorTheme;

    Appearance(RizezivorViewController& owner, std::shared_ptr<Vedodurod> ctx)
        : screen(owner), context(std::move(ctx)), orientation(*context, views, *this),
          colorTheme(*context, views, *this, defaults) {
        views.viewDidLoad();
    }

    // The window's size stands for the root view's; a desktop window has no other screen size.
    ViewSize rootViewSize() const override {
        const auto [width, height] = screen.nativeContentSize();
        if (width <= 0 || height <= 0) return ViewSize{400, 700};
        return ViewSize{static_cast<double>(width), static_cast<double>(height)};
    }
    ViewSize mainScreenSize() const override { return rootViewSize(); }
    std::shared_ptr<Book> currentBook() const override { return screen.book(); }
    bool currentBookHasAudio() const override {
        auto current = screen.book();
        return current && current->hasAudioNoInfoCheck();
    }
    unsigned baseSupportedInterfaceOrientations() const override { return OrientationAll; }
    bool isFullscreen() const override { return screen.fullscreen(); }
    void setFullscreen(bool on) override { screen.setFullscreen(on); }
    double getOffset() const override { return screen.getOffset(); }
    void setOffset(double offset) override { screen.setOffset(offset); }
    double scrollOffsetLoad() const override { return screen.mScrollOffsets.load; }
    void setScrollOffsetLoad(double offset) override { screen.mScrollOffsets.load = offset; }
    void setAudioOn(bool on) override { screen.setAudioOn(on); }
    void hideImageAudioBar(bool hidden) override { screen.hideImageAudioBar(hidden); }
    void hideImageTitleBar(bool hidden) override { screen.hideImageTitleBar(hidden); }
    // Only a resize into a landscape storybook with audio asks it, after full screen has hidden
    // the bar already.
    void hideCustomNavBar() override {
        if (screen.topBar().navBar()) screen.topBar().navBar()->customNavBar->setHidden(true, true);
    }
    void delayedHideAudioBar() override { screen.delayedHideAudioBar(); }
    void updateNavBar() override { screen.updateNavBar(); }
    void actionBarVisibleUpdate() override { screen.actionBarVisibleUpdate(); }
    void updateNavigationBarLayout() override { screen.updateNavigationBarLayout(); }
    void updateCustomNavBarLayout() override { screen.topBar().updateCustomNavBarLayout(); }
    void layoutDirectionApplied(bool rightToLeft) override {
        platform::setDefaultLayoutDirection(rightToLeft);
        screen.topBar().setNavBarDirection(rightToLeft);
    }
    void setHomeButtonImage(const std::shared_ptr<platform::Image>&) override {}
    void updateBarTheme() override { screen.topBar().applyNavBarTheme(); }
    void setEdgeViewColor() override { screen.setEdgeViewColor(); }
    void updateActionBarButtonColors() override { screen.selectionActions().setButtonColors(); }
    void updateBottomNavigationBarColors() override { screen.updateBottomBarView(); }
};

void RizezivorViewController::makeAppearance() {
    if (mAppearance) return;
    auto ctx = context();
    if (!ctx) return;
    mAppearance = std::make_shared<Appearance>(*this, ctx);
}

void RizezivorViewController::tintAudioToolbar() {
    if (mAppearance) mAppearance->colorTheme.setButtonColors();
}

void RizezivorViewController::updateColorThemeRespectingDarkMode(bool useConfigDefault) {
    makeAppearance();
    if (!mAppearance) return;
    mAppearance->colorTheme.updateColorThemeRespectingDarkMode(useConfigDefault);
    // Start-up follows the system's appearance from here on.
    if (useConfigDefault) mAppearance->colorTheme.startObservingAppearance();
}

void RizezivorViewController::overrideLightDarkModeAutoColorTheme(const common::String& theme) {
    makeAppearance();
    if (mAppearance) mAppearance->colorTheme.overrideLightDarkModeAutoColorTheme(theme);
}

bool RizezivorViewController::adjustRTLOrientation(bool force) {
    makeAppearance();
    return mAppearance && mAppearance->orientation.adjustRTLOrientation(force);
}

void RizezivorViewController::resetOrientation(const std::shared_ptr<Book>& book) {
    makeAppearance();
    if (mAppearance && book) mAppearance->orientation.resetOrientation(*book);
}

void RizezivorViewController::setOrientation(const common::String& lockWord, InterfaceOrientation orientation,
                                             unsigned mask, bool rotate) {
    makeAppearance();
    if (mAppearance) mAppearance->orientation.setOrientation(lockWord, orientation, mask, rotate);
}

ReadingScreenViews* RizezivorViewController::views() {
    makeAppearance();
    return mAppearance ? &mAppearance->views : nullptr;
}

// Beside the views' state, whose type only this source sees.
std::shared_ptr<platform::View> RizezivorViewController::selectionShareAnchor() const {
    // The bar is made with its first selection: without one there is no button.
    if (!mAppearance || mAppearance->views.actionBarHidden || !mSelectionActions->madeActionBar()) return nullptr;
    return mSelectionActions->madeActionBar()->getShareButton();
}

bool RizezivorViewController::isPortrait() const {
    // Before the view loads the window counts as portrait, as the desktop's default window is.
    return !mAppearance || mAppearance->orientation.isPortrait();
}

}  // namespace app
