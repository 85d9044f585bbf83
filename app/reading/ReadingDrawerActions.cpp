// The actions of the drawer's rows.

#include "reading/ReadingDrawerActions.h"

#include "reading/ReadingPanels.h"
#include "reading/RizezivorViewController.h"

#include "reading/ReadingPageFunctions.h"

#include "ApplicationCommon/Views/Storyboard.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "downloadscreens/DownloadsManagerViewController.h"
#include "analytics/AnalyticsSupport.h"
#include "interfaces/ShareRequest.h"
#include "sharing/ShareSheetBridge.h"
#include "onboarding/OnboardingScreenPageViewController.h"
#include "context/RizezivorSettings.h"
#include "interfaces/TabVCDelegate.h"
#include "common/appdef/AppConfig.h"
#include "common/config/CommonStringId.h"
#include "common/config/Translations.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/config/menuitem/NavigationMenuItems.h"
#include "common/lang/Log.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/config/Config.h"

namespace app {

namespace {

/// The names whose action stays on the reading screen: the platform's bar stays hidden.
bool slideMenuActionStaysHere(const common::String& functionName) {
    // An empty name counts as staying, so a row without an action leaves the platform's bar
    // hidden.
    return functionName.isEmpty() || functionName == Constants::DisplayContents ||
           functionName == Constants::LayoutSegue || functionName == Constants::TextSize2Seque;
}

/// The store's page where the reader rates the app; the web form, which a desktop can open.
common::String slideMenuRatingAddress(const common::String& appId) {
    // An id of 123 makes the path end in "id123?action=write-review". The id goes in unchecked, so
    // the caller has to rule out an empty one.
    return u"https://apps.apple.com/app/id" + appId + u"?action=write-review";
}

}  // namespace

// Only a reference is kept, so the screen has to outlive this object.
ReadingDrawerActions::ReadingDrawerActions(RizezivorViewController& screen) : mScreen(screen) {}

// Settles the platform's bar first, then looks for the name in the table, then among the names
// that need more than a plain call, and last takes it as a segue.
void ReadingDrawerActions::performMenuAction(const common::String& functionName, std::int64_t menuIndex) {
    // This comes before the action, so an action that turns out to open nothing over the page,
    // such as a refused search, can hide the bar again afterwards.
    mScreen.hideStandardToolbar(slideMenuActionStaysHere(functionName), true);
    if (functionName.isEmpty()) return;
    using Action = void (*)(ReadingDrawerActions&);
    // Built once and shared by all instances, which is why each entry captures nothing and is
    // handed the object to act on. The names are held by address, so the constants are not copied.
    static const std::pair<const common::String*, Action> actions[] = {
        {&Constants::SearchRequest, [](ReadingDrawerActions& a) { a.searchButtonPressed(); }},
        {&Constants::DownloadsSegue, [](ReadingDrawerActions& a) { a.downloadsButtonPressed(); }},
        {&Constants::PlanSegue, [](ReadingDrawerActions& a) { a.mScreen.planButtonPressed(); }},
        {&Constants::OnboardingSegue, [](ReadingDrawerActions& a) { a.tourAppButtonPressed(); }},
        {&Constants::BookmarkListSegue, [](ReadingDrawerActions& a) { a.mScreen.panels().displayBookmarkList(); }},
        {&Constants::NoteListSegue, [](ReadingDrawerActions& a) { a.mScreen.panels().displayNoteList(); }},
        {&Constants::HighlightListSegue, [](ReadingDrawerActions& a) { a.mScreen.panels().displayHighlightList(); }},
        {&Constants::HistorySegue, [](ReadingDrawerActions& a) { a.mScreen.panels().displayHistoryList(); }},
        {&Constants::SettingsSeque, [](ReadingDrawerActions& a) { a.mScreen.panels().displaySettingsList(); }},
        {&Constants::ResetSegue, [](ReadingDrawerActions& a) { a.mScreen.resetApp(); }},
        {&Constants::UserAccountsSegue, [](ReadingDrawerActions& a) { a.mScreen.panels().displayUserAccounts(); }},
        {&Constants::TextSize2Seque, [](ReadingDrawerActions& a) { a.mScreen.panels().displayTextSizePopover(); }},
        {&Constants::DisplayContents, [](ReadingDrawerActions& a) { a.mScreen.displayContents(); }},
    };
    // The first match ends the call; without that return the name would go on to the segue at the
    // end as well.
    for (const auto& [name, action] : actions) {
        if (*name == functionName) {
            action(*this);
            return;
        }
    }
    // Kept out of the table because it needs a selected tab. With none, the row does nothing, but
    // still returns so that the name is not tried as a segue.
    if (functionName == Constants::LayoutSegue) {
        if (auto tab = mScreen.selectedTab()) tab->layoutButtonPressed();
        return;
    }
    // The one name for which menuIndex matters; the other actions ignore it.
    if (functionName == Constants::UserMenuSegue) {
        handleUserMenuItem(functionName, menuIndex);
        return;
    }
    if (functionName == Constants::ShareAppRequest) {
        shareAppButtonPressed();
        return;
    }
    // Any other name is a segue of its own (the about box among them).
    mScreen.segueTo(functionName);
}

// The recommendation and the app's store address offered in the share menu (copy, e-mail).
void ReadingDrawerActions::shareAppButtonPressed() {
    // The name for sharing is not among those that stay here, so performMenuAction has just asked
    // for the bar to be shown. This takes that back, and comes before the check below so that the
    // bar is hidden even when nothing is shared.
    mScreen.hideStandardToolbar(true, true);
    auto ctx = mScreen.context();
    // Leaving here, before the tracking, keeps a share that never opens out of the count.
    if (!ctx || !ctx->getLibrary()) return;
    AnalyticsSupport::sharedInstance().trackShare();
    ShareRequest request;
    // One text item: the recommendation, an empty line, then the store address with the app's id.
    request.items.push_back(ctx->getString(common::CommonStringId::SHARE_APP_LINK_RECOMMEND) + u"\n\n" +
                            u"https://apps.apple.com/app/id" + ctx->getAppIdString() + u"\n\n");
    ShareSheetBridge::present(request);
}

// The position alone picks the item; the function name is the same for the whole menu and is not
// read.
void ReadingDrawerActions::handleUserMenuItem(const common::String&, std::int64_t menuIndex) {
    auto ctx = mScreen.context();
    if (!ctx || !ctx->getLibrary()) return;
    const auto items = ctx->getConfig().getMenuItems().items();
    // The sign is tested before the cast, since -1 as a size_t would become a huge index. With
    // three items, 0 to 2 pass; an empty menu lets nothing through.
    if (menuIndex < 0 || menuIndex >= static_cast<std::int64_t>(items.size())) return;
    const auto& item = items[static_cast<std::size_t>(menuIndex)];
    if (!item) return;
    using Type = common::NavigationMenuItemType;
    // The type may be absent, and has to be tested before it is dereferenced below.
    if (!item->getType()) return;
    const Type& type = *item->getType();
    // Documents and pictures use this link whatever the interface language is; other addresses are
    // looked up by language further down.
    const common::String defaultLink = item->getLink(common::Translations::DEFAULT());
    if (type == Type::DOCUMENT) {
        if (!defaultLink.isEmpty()) mScreen.pageFunctions().documentButtonPressed(defaultLink);
        return;
    }
    if (type == Type::IMAGE) {
        if (!defaultLink.isEmpty()) mScreen.pageFunctions().imageButtonPressed(defaultLink);
        return;
    }
    if (type == Type::APP_RATING) {
        // As for sharing, the bar is hidden again because the address opens without a screen being
        // pushed here. It happens even when the id is empty.
        mScreen.hideStandardToolbar(true, true);
        const common::String appId = ctx->getAppIdString();
        if (appId.isEmpty()) return;
        mScreen.pageFunctions().openUrl(slideMenuRatingAddress(appId));
        return;
    }
    // Every other item (the social links among them) opens its link for the interface language.
    auto language = ctx->getConfig().getCurrentInterfaceLanguage();
    // Without a current interface language the default link is used.
    const common::String link = item->getLink(language ? language->getCode() : common::Translations::DEFAULT());
    if (link.isEmpty()) return;
    mScreen.hideStandardToolbar(true, true);
    mScreen.pageFunctions().openUrl(link);
}

// ---- Launchers ----

void ReadingDrawerActions::searchButtonPressed() {
    auto ctx = mScreen.context();
    auto collection = ctx ? ctx->getBookManager().getCurrentBookCollection() : nullptr;
    // Each step allows for null: with no context, collection or book, neither test below can hold
    // and the search screen is still asked for.
    auto current = collection ? collection->getCurrentBook() : nullptr;
    // Two cases refuse the search: a collection the user added from YouVersion, and a quiz book as
    // the current book. Either is enough, and the bar shown for the coming screen is hidden again.
    if ((collection && collection->isFromUserAddedYouVersion()) || (current && current->isQuizBook())) {
        mScreen.hideStandardToolbar(true, true);
        return;
    }
    mScreen.showSearch();
}

// The audio downloads page, pushed over the reading screen; its back button takes it away.
void ReadingDrawerActions::downloadsButtonPressed() {
    auto downloads = std::dynamic_pointer_cast<DownloadsManagerViewController>(
        Storyboard::instantiate(Constants::DownloadsStoryboard, Constants::DownloadsMgrVC));
    // The cast gives null both for no scene and for one of another class; it is logged and nothing
    // is pushed.
    if (!downloads) {
        KAV_LOG_ERROR("RizezivorViewController: the downloads scene is not the downloads screen");
        return;
    }
    // The page gets its way back to the reading screen before it is pushed, so that it is in place
    // from the start.
    downloads->rizezivorPageDelegate = mScreen.self();
    downloads->modalPresentationStyle = platform::PresentationStyle::FullScreen;
    mScreen.pushOnNavigation(downloads, false);
}

// The tour is presented over the reading screen, not pushed as the downloads page is. A new one is
// made each time, with tourStart set before it is presented.
void ReadingDrawerActions::tourAppButtonPressed() {
    auto tour = std::make_shared<OnboardingScreenPageViewController>(platform::PageViewController::TransitionStyle::Scroll);
    tour->tourStart = true;
    tour->modalPresentationStyle = platform::PresentationStyle::FullScreen;
    mScreen.present(tour, false);
}

// The settings entry belongs to the scripture edition, and only when it has settings to offer.

}  // namespace app
