#pragma once

#include "CustomNavBar/NavRightButton.h"
#include "common/text/String.h"
#include "platform/ui/Font.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class View;
}

namespace app {

class NavBarButton;
class RizezivorViewController;
struct ReadingScreenNavBar;

/// The reading screen's own navigation bar: its buttons, made once when the view loads; the
/// button set the screen's state asks for, its left group and its right-hand actions fitted to
/// the width with the surplus in the More drop-down; the book and chapter titles; and, in its GTK
/// part (ReadingTopBarGtk.cpp), the bar drawn over the page area with the keys of its buttons.
/// One per reading screen, which it reads; main thread only.
class ReadingTopBar {
public:
    explicit ReadingTopBar(RizezivorViewController& screen);
    ~ReadingTopBar();
    ReadingTopBar(const ReadingTopBar&) = delete;
    ReadingTopBar& operator=(const ReadingTopBar&) = delete;

    /// The bar and every button it can carry; none before the view has loaded.
    const ReadingScreenNavBar* navBar() const { return mNavBar.get(); }
    ReadingScreenNavBar* navBar() { return mNavBar.get(); }
    /// The button is in the bar now (not in the More drop-down).
    bool navBarShows(const std::shared_ptr<NavBarButton>& button) const;
    /// The button is in the bar now or waits as a row of the More drop-down.
    bool navBarOffers(const std::shared_ptr<NavBarButton>& button) const;
    /// The button set the bar shows ("contents", "noAudio", "audioOn", "audioOff").
    const common::String& currentButtonSet() const { return mCurrentButtonSet; }
    /// Makes the bar (once) and puts the page area below it.
    void setupCustomNavBar();
    /// The left group's leading inset: 78 points in a multitasking window, else 8.
    void updateCustomNavBarLayout();
    /// The left group of the set (and the set kept as the current one).
    std::vector<std::shared_ptr<platform::View>> getCustomNavBarLeftViews(const common::String& buttonSet);
    /// The right group of the set for that budget; the rest become the More drop-down's rows.
    std::vector<std::shared_ptr<platform::View>> getCustomNavBarRightViews(const common::String& buttonSet,
                                                                           int maxButtons);
    std::vector<std::shared_ptr<platform::View>> addRightButtons(const std::vector<NavRightButton>& buttons,
                                                                 int maxButtons);
    /// The bar takes the colour theme's colours, and the standard bar stays hidden.
    void applyNavBarTheme();
    /// The bar's row and groups follow the layout direction.
    void setNavBarDirection(bool rightToLeft);
    /// The right group is rebuilt on a later turn of the main queue.
    void updateNavigationButtons();
    void arrangeRightBarButtons();
    /// The bar refresh: the button set for the screen's state, the left group and, later, the right.
    void updateNavBar();
    void setChapterButtonTitle(const common::String& title);
    /// The book title, shortened to the book's abbreviation when it would take more than 0.6 of
    /// the bar; also what the screen shows as the book button's and the picture book's title.
    void setBookButtonTitle(const common::String& title);
    /// The chapter title of the current chapter; empty without a book or chapter, or for an
    /// index past the book's last chapter.
    common::String getChapterString(int64_t index) const;
    /// The contents title button takes the contents screen's title.
    void showContentsTitle();
    /// How often the bar was drawn again (for tests and the benchmark of a chapter change).
    unsigned long navBarRefreshCount() const { return mNavBarRefreshes; }

    // The GTK part (ReadingTopBarGtk.cpp).
    void* makeCustomNavBarWidget();
    /// One refresh of the drawn bar per turn of the main queue, however many parts changed.
    void navBarDidChange();
    void attachNavBarKeys(void* root);

private:
    std::shared_ptr<ReadingScreenNavBar> makeNavBar();
    /// An icon button of the top bar, named `name` for assistive technology; its tooltip names
    /// the button's key.
    std::shared_ptr<NavBarButton> makeNavIconButton(const char16_t* image, const char* identifier, const char* name,
                                                    const char16_t* toolTip,
                                                    void (RizezivorViewController::*handler)());
    /// The contents screen's title for the contents title button, as the contents model gives it
    /// for the screen shown; "" before the model is set.
    common::String contentsTitle() const;
    /// The title font of the style, for the book or chapter button.
    platform::Font titleButtonFont(const common::String& fontName, const common::String& style) const;
    void refreshNavBarNow();

    RizezivorViewController& mScreen;
    std::shared_ptr<ReadingScreenNavBar> mNavBar;
    common::String mCurrentButtonSet{u""};
    unsigned long mNavBarRefreshes = 0;
    bool mNavBarRefreshPending = false;
};

}  // namespace app
