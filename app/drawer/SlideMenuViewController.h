#pragma once

#include "drawer/SlideMenuTableDataSource.h"
#include "common/text/String.h"
#include "platform/core/NotificationObservation.h"
#include "platform/ui/Color.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/Screen.h"

#include <functional>
#include <memory>
#include <optional>

namespace app {

class SlideMenuDelegate;

/// The drawer: the menu table along the leading edge over the dimmed reading screen, and the
/// empty space beside it. A tap on the empty space or a swipe towards the leading edge asks the
/// delegate to hide it; a chosen row reaches the delegate through the menu's data source.
///
/// The menu is built when the view loads and again every time the drawer is put on screen, so
/// that what changed meanwhile (the interface language, collections, plans, the about text)
/// shows at once; the table is reloaded then and on every colour theme change. The drawer is
/// made once per reading screen and kept between openings. Decisions here, drawing in
/// SlideMenuViewControllerGtk.cpp. Main thread only.
class SlideMenuViewController : public platform::Screen {
public:
    inline static const common::String ColorThemeChangedNotification{u"RizezivorColorThemeChanged"};

    SlideMenuViewController();
    ~SlideMenuViewController() override;

    /// Held weakly (the reading screen owns the drawer); passed on to the menu.
    void setDelegate(const std::shared_ptr<SlideMenuDelegate>& delegate);
    std::shared_ptr<SlideMenuDelegate> delegate() const { return mDelegate.lock(); }

    SlideMenuTableDataSource& slideMenuDataSource() { return *mDataSource; }
    const SlideMenuTableDataSource& slideMenuDataSource() const { return *mDataSource; }
    /// The swipe that closes the drawer: left in a left-to-right layout, right in the other.
    platform::SwipeDirection swipeDirection = platform::SwipeDirection::Left;
    /// The interface language the menu was last built for; empty when none.
    const common::String& lastLanguageCode() const { return mLastLanguageCode; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void emptySpaceTap();
    void swipeLeftHandler();
    /// The drawer's close swipe hides it; other swipes do nothing while it shows.
    bool didSwipe(platform::SwipeDirection direction) override;
    /// Scroll indicators white in the "Dark" theme, the table's empty area in the page colour,
    /// the rows re-themed.
    void applyTheme();

    bool scrollIndicatorsWhite() const { return mScrollIndicatorsWhite; }
    const std::optional<platform::Color>& tableBackgroundColor() const { return mTableBackground; }
    /// How many times the table was reloaded (the drawing follows it).
    int reloadCount() const { return mReloads; }

    void* nativeContentWidget() override;
    /// The drawer's first row takes the keyboard (once it is drawn), as the drawer opens and as
    /// what covered it goes: the arrows, Home and End move between the rows and Return or Space
    /// opens one, as in a sidebar. False when it has no row.
    bool takeKeyboard() override;

private:
    void reloadData();
    static common::String currentLanguageCode();

    std::unique_ptr<SlideMenuTableDataSource> mDataSource;
    std::weak_ptr<SlideMenuDelegate> mDelegate;
    common::String mLastLanguageCode{u""};
    platform::NotificationObservation mThemeObservation;
    bool mScrollIndicatorsWhite = false;
    std::optional<platform::Color> mTableBackground;
    int mReloads = 0;
    struct Native;
    std::shared_ptr<Native> mNative;
    void redraw();
};

}  // namespace app
