// The reading screen's ways to other places: the drawer (made when the view loads, shown from
// the navigation bar's menu button, F9 or a drag from the leading edge, and the actions of its
// rows), the book selector (the header bar's book button, Ctrl+B) and the choices it hands back,
// and the song selector laid over the page area while the current book is a song book.

#include "reading/ReadingScreenNavigation.h"
#include "reading/ReadingDrawerActions.h"

#include "ApplicationCommon/Views/Storyboard.h"
#include "bookselector/BookCollectionViewController.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "context/RizezivorSettings.h"
#include "rizezivor/config/Config.h"
#include "interfaces/TabVCDelegate.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "platform/ui/NavigationController.h"

#include <utility>

namespace app {

RizezivorViewController::Navigation& RizezivorViewController::navigation() {
    if (!mNavigation) mNavigation = std::make_shared<Navigation>();
    return *mNavigation;
}

std::shared_ptr<platform::Screen> RizezivorViewController::shownChildScreen() const {
    if (mNavigation && mNavigation->drawerVisible && mNavigation->drawer) return mNavigation->drawer;
    return mTabScreen;
}

// ---- The drawer ----

std::shared_ptr<SlideMenuViewController> RizezivorViewController::slideMenu() const {
    return mNavigation ? mNavigation->drawer : nullptr;
}

bool RizezivorViewController::slideMenuVisible() const { return mNavigation && mNavigation->drawerVisible; }

void RizezivorViewController::slideMenuButtonPressed() { showSlideMenu(); }

bool RizezivorViewController::didEdgePan() {
    showSlideMenu();
    return true;
}

void RizezivorViewController::showSlideMenu() {
    auto ctx = context();
    if (!ctx || !ctx->getLibrary() || presentedScreen()) return;
    Navigation& parts = navigation();
    if (!parts.drawer) {
        auto drawer = std::dynamic_pointer_cast<SlideMenuViewController>(
            Storyboard::instantiate(Constants::SlideViewDrawerStorybook, Constants::SlideMenuControllerID));
        parts.background = std::dynamic_pointer_cast<SlideBackgroundViewController>(
            Storyboard::instantiate(Constants::SlideViewDrawerStorybook, Constants::SlideBackgroundControllerID));
        if (!drawer) return;
        drawer->setDelegate(std::static_pointer_cast<SlideMenuDelegate>(self()));
        drawer->setParent(self());
        drawer->loadViewIfNeeded();
        parts.drawer = drawer;
    }
    pauseAudioAndMotion();
    if (parts.closing) {
        // Opened again while it was leaving: it stays.
        platform::mainQueue().cancel(parts.closing);
        parts.closing = 0;
    }
    parts.drawer->swipeDirection = ctx->rightToLeftInterface ? platform::SwipeDirection::Right
                                                             : platform::SwipeDirection::Left;
    parts.drawer->viewWillAppear(false);
    parts.drawer->viewDidAppear(false);
    parts.drawerShown = true;
    parts.drawerVisible = true;
    parts.dimOpacity = Navigation::DimOpacity;
    navigationWidgetsDidChange();
    // A reader without a mouse reaches its rows; its closing gives the keyboard back to the page.
    parts.drawer->takeKeyboard();
}

void RizezivorViewController::hideSlideMenu() { hideSlideMenu({}); }

void RizezivorViewController::hideSlideMenu(std::function<void()> completion) {
    if (!mNavigation || !mNavigation->drawerShown) {
        if (completion) completion();
        return;
    }
    Navigation& parts = *mNavigation;
    parts.drawerVisible = false;
    parts.dimOpacity = 0;
    if (parts.closing) platform::mainQueue().cancel(parts.closing);
    navigationWidgetsDidChange();
    // The drawer's rows had the keyboard: a key pressed while it slides out is the page's.
    keyboard().giveBack(ReadingKeyboard::Moment::DrawerClosed);
    parts.closing = platform::mainQueue().postDelayed(Navigation::SlideDuration, [weak = weakSelf(), completion] {
        auto screen = weak.lock();
        if (!screen || !screen->mNavigation) return;
        Navigation& shown = *screen->mNavigation;
        shown.closing = 0;
        shown.drawerShown = false;
        if (shown.drawer) {
            shown.drawer->viewWillDisappear(false);
            shown.drawer->viewDidDisappear(false);
        }
        screen->navigationWidgetsDidChange();
        screen->keyboard().giveBack(ReadingKeyboard::Moment::DrawerClosed);
        // The chosen action starts once the drawer has left the screen.
        if (completion) completion();
    });
}

void RizezivorViewController::menuButtonPressed(const common::String& functionName, std::int64_t menuIndex) {
    hideSlideMenu([weak = weakSelf(), functionName, menuIndex] {
        if (auto screen = weak.lock()) screen->drawerActions().performMenuAction(functionName, menuIndex);
    });
}

// The chosen row's action: RizezivorViewControllerSlideMenu.cpp.

// ---- The book selector ----

void RizezivorViewController::navBookButtonPressed() {
    auto ctx = context();
    if (!ctx || !ctx->getLibrary() || ctx->disableBookList() || presentedScreen()) return;
    auto navigation =
        std::dynamic_pointer_cast<platform::NavigationController>(
            Storyboard::instantiate(Constants::LecternStoryboard, Constants::BookCollectionNavControllerID));
    auto selector = navigation ? std::dynamic_pointer_cast<BookCollectionViewController>(navigation->topViewController())
                               : nullptr;
    if (!selector) return;
    const bool popover = getTraitCollection().isRegularInBoth();
    selector->setIsPopover(popover);
    navigation->modalPresentationStyle = platform::PresentationStyle::Popover;
    navigation->preferredContentWidth = 360;
    navigation->preferredContentHeight = 520;
    navigation->popoverPresentationController()->delegate =
        std::static_pointer_cast<platform::PopoverPresentationDelegate>(self());
    present(navigation, true);
}

// ---- The song selector ----

std::shared_ptr<SongListViewController> RizezivorViewController::songbookList() const {
    return mNavigation ? mNavigation->songList : nullptr;
}

void RizezivorViewController::createSongbookIndexView(bool overSongRead) {
    removeSongbookView();
    // The way back: the last place made current outside this song book (a book change has made
    // the song book's first chapter current already), unless the reader read the song under it.
    mSongListReturn.reset();
    auto ctx = context();
    auto collection = ctx ? ctx->getBookManager().getCurrentBookCollection() : nullptr;
    auto songBook = collection ? collection->getCurrentBook() : nullptr;
    const auto outsideSongBook = [&](const std::optional<rizezivor::Reference>& place) {
        return place && songBook &&
               (place->getBookCollectionId().toLowerCase() != collection->getBCId().toLowerCase() ||
                place->getBookId() != songBook->getBookId());
    };
    if (!overSongRead) {
        if (outsideSongBook(mPlaceShown)) {
            mSongListReturn = mPlaceShown;
        } else if (outsideSongBook(mPlaceShownBefore)) {
            mSongListReturn = mPlaceShownBefore;
        }
    }
    auto list = std::dynamic_pointer_cast<SongListViewController>(
        Storyboard::instantiate(Constants::SongbookListStoryboard, Constants::SongListViewControllerID));
    if (!list) return;
    list->sbDelegate = std::static_pointer_cast<SongBookIndexDelegate>(self());
    list->setParent(self());
    list->loadViewIfNeeded();
    navigation().songList = list;
    mSongbookListShown = true;
    navigationWidgetsDidChange();
    updateNavBar();
}

void RizezivorViewController::songListBack() {
    if (!mSongbookListShown) return;
    const std::optional<rizezivor::Reference> place = std::exchange(mSongListReturn, std::nullopt);
    auto ctx = context();
    if (!place || !ctx) {
        // The song under the list is the one the reader read: it shows again.
        removeSongbookView();
        updateNavBar();
        return;
    }
    if (place->hasBookCollectionId()) ctx->resetBookCollection(place->getBookCollectionId());
    forceReload = true;
    gotoReference(*place, false);
    // A place that can no longer be shown leaves the list as the way to a song.
}

void RizezivorViewController::removeSongbookView() {
    mSongbookListShown = false;
    if (!mNavigation || !mNavigation->songList) return;
    mNavigation->songList.reset();
    navigationWidgetsDidChange();
}

// The settings entry belongs to the scripture edition, and only when it has settings to offer.
bool RizezivorViewController::settingsNeeded() {
    auto ctx = context();
    if (!ctx || !ctx->getLibrary() || !ctx->getConfig().isQelmo()) return false;
    const Settings& settings = ctx->getUserPreferenceSettings();
    int count = 0;
    for (int category = 0; category < settings.numberOfCategories(); ++category) {
        count += settings.numberOfSettingsInCategory(category);
    }
    return count >= 1;
}

}  // namespace app
