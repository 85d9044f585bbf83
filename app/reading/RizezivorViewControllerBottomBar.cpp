// The bottom navigation bar: the publication's bottom-bar items under the pages, hidden and
// shown again with the screen's other bars (full screen), and what a pressed item does. The
// side bar that a phone held sideways shows instead is not made: a desktop window is no phone,
// and the bottom bar serves it in every shape.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingDrawerActions.h"

#include "reading/ReadingPanels.h"

#include "CustomNavBar/BottomNavigationSupport.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "contents/Contents.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/TabPageDelegate.h"
#include "common/appdef/AppConfig.h"
#include "common/appdef/Values.h"
#include "common/config/Translations.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/contents/ContentsScreen.h"
#include "rizezivor/contents/ContentsScreens.h"

namespace app {

bool RizezivorViewController::shouldShowSideNavBar() const {
    return mTraits.userInterfaceIdiom == InterfaceIdiom::Phone && !isPortrait() && mBottomNav &&
           mBottomNav->hasBottomNavigationBar();
}

void RizezivorViewController::buildBottomNavigationBar() {
    auto ctx = context();
    if (!ctx || !ctx->getLibrary()) return;
    mBottomNav = std::make_shared<BottomNavigationSupport>();
    BottomNavigationSupport::Toolbar toolbar;
    mBottomNav->buildBottomNavigationBar(
        [weak = weakSelf()](BottomNavigationSupport::TapHandler& handler) {
            auto screen = weak.lock();
            if (!screen || !screen->mBottomNav) return;
            // A tap that belongs to no button does nothing, not even pause the audio.
            if (auto item = screen->mBottomNav->getMenuItemPressed(handler)) screen->bottomNavItemPressed(item);
        },
        toolbar);
    updateBottomBarView();
}

void RizezivorViewController::setupSideNavigationBar() {}

void RizezivorViewController::updateNavigationBarLayout() {}

void RizezivorViewController::hideBottomNavigationBar(bool hide) {
    // Never shown while in full screen; setFullscreen brings it back on leaving.
    if (!hide && mFullscreen) return;
    if (bottomBarHidden == hide) return;
    bottomBarHidden = hide;
    updateBottomBarView();
}

void RizezivorViewController::bottomNavItemPressed(const std::shared_ptr<common::NavigationMenuItem>& item) {
    pauseAudioAndMotion();
    getAudioManager().backgroundPlayerPause();
    cancelDownload(true);
    handleButtonPress(item);
}

void RizezivorViewController::handleButtonPress(const std::shared_ptr<common::NavigationMenuItem>& item) {
    if (!item || !item->getType()) return;
    using Type = common::NavigationMenuItemType;
    const Type& type = *item->getType();
    hideStandardToolbar(type == Type::CONTENTS || type == Type::BOOK, true);
    if (type == Type::PLANS) {
        planButtonPressed();
    } else if (type == Type::SETTINGS) {
        panels().displaySettingsList();
    } else if (type == Type::SEARCH) {
        drawerActions().searchButtonPressed();
    } else if (type == Type::ABOUT) {
        segueTo(Constants::About2Segue);
    } else if (type == Type::BOOK) {
        pressBookItem(*item);
    } else if (type == Type::CONTENTS) {
        pressContentsItem(*item);
    } else if (type == Type::CHAT) {
        openAssistantChat(nullptr);
    }
}

// A book item with a link goes there and keeps the place it left; one without a link goes
// back to the kept place, or reopens the book from the contents.
void RizezivorViewController::pressBookItem(const common::NavigationMenuItem& item) {
    auto ctx = context();
    if (!ctx || !ctx->getLibrary()) return;
    common::Values& values = ctx->getConfig().getRuntimeValues();
    const common::String link = item.getLink(common::Translations::DEFAULT());
    if (common::StringUtils::isNotBlank(link)) {
        auto collection = ctx->getBookManager().getCurrentBookCollection();
        common::String saved{u""};
        if (collection && collection->getLibBookCollection()) saved = collection->getLibBookCollection()->getId();
        saved += u"|";
        auto current = collection ? collection->getCurrentBook() : nullptr;
        if (current) saved += current->getBookId();
        values.putString(SavedCurrentRefKey, saved);
        gotoReference(rizezivor::Reference(link), false);
        return;
    }
    const common::String saved = values.getString(SavedCurrentRefKey, u"");
    if (common::StringUtils::isNotBlank(saved)) {
        values.remove(SavedCurrentRefKey);
        gotoReference(rizezivor::Reference(saved), false);
        return;
    }
    if (!mDisplayingContents) return;
    setDisplayingContents(false);
    forceReload = true;
    const int chapter = mChapterNumber;
    const int64_t bookNumber = mBookNumber;
    setInitialChapter = false;
    setBookNumber(bookNumber);
    setChapterNumber(chapter);
}

// A contents item with a link opens that contents screen; one without a link, or with a link
// to no screen of the contents (letter case ignored, as the contents' own links), shows the
// contents as they are (the screen stack untouched).
void RizezivorViewController::pressContentsItem(const common::NavigationMenuItem& item) {
    const common::String link = item.getLink(common::Translations::DEFAULT());
    rizezivor::Contents* model = contents ? contents->getContents() : nullptr;
    if (common::StringUtils::isBlank(link) || !model || !model->getScreens().getFromId(link)) {
        displayContents();
        return;
    }
    if (mTabPageDelegate) mTabPageDelegate->setSelectedTabNumber(0);
    setDisplayingContents(true);
    mContentsScreen = contents->moveToScreen(link);
    updateUI();
}

}  // namespace app
