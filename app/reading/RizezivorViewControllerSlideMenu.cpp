// The actions of the drawer's rows, by their function names: the app's own screens, the
// launchers (search, the tour), sharing the app and the publication's own menu items (documents,
// pictures, social links, the store rating and any address). Screens pushed over the reading
// screen show the platform's navigation bar; the actions that stay on the reading screen keep it
// hidden.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingPanels.h"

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
    return functionName.isEmpty() || functionName == Constants::DisplayContents ||
           functionName == Constants::LayoutSegue || functionName == Constants::TextSize2Seque;
}

/// The store's page where the reader rates the app; the web form, which a desktop can open.
common::String slideMenuRatingAddress(const common::String& appId) {
    return u"https://apps.apple.com/app/id" + appId + u"?action=write-review";
}

}  // namespace

void RizezivorViewController::performMenuAction(const common::String& functionName, std::int64_t menuIndex) {
    hideStandardToolbar(slideMenuActionStaysHere(functionName), true);
    if (functionName.isEmpty()) return;
    using Action = void (*)(RizezivorViewController&);
    static const std::pair<const common::String*, Action> actions[] = {
        {&Constants::SearchRequest, [](RizezivorViewController& s) { s.searchButtonPressed(); }},
        {&Constants::DownloadsSegue, [](RizezivorViewController& s) { s.downloadsButtonPressed(); }},
        {&Constants::PlanSegue, [](RizezivorViewController& s) { s.planButtonPressed(); }},
        {&Constants::OnboardingSegue, [](RizezivorViewController& s) { s.tourAppButtonPressed(); }},
        {&Constants::BookmarkListSegue, [](RizezivorViewController& s) { s.panels().displayBookmarkList(); }},
        {&Constants::NoteListSegue, [](RizezivorViewController& s) { s.panels().displayNoteList(); }},
        {&Constants::HighlightListSegue, [](RizezivorViewController& s) { s.panels().displayHighlightList(); }},
        {&Constants::HistorySegue, [](RizezivorViewController& s) { s.panels().displayHistoryList(); }},
        {&Constants::SettingsSeque, [](RizezivorViewController& s) { s.panels().displaySettingsList(); }},
        {&Constants::ResetSegue, [](RizezivorViewController& s) { s.resetApp(); }},
        {&Constants::UserAccountsSegue, [](RizezivorViewController& s) { s.panels().displayUserAccounts(); }},
        {&Constants::TextSize2Seque, [](RizezivorViewController& s) { s.panels().displayTextSizePopover(); }},
        {&Constants::DisplayContents, [](RizezivorViewController& s) { s.displayContents(); }},
    };
    for (const auto& [name, action] : actions) {
        if (*name == functionName) {
            action(*this);
            return;
        }
    }
    if (functionName == Constants::LayoutSegue) {
        if (auto tab = selectedTab()) tab->layoutButtonPressed();
        return;
    }
    if (functionName == Constants::UserMenuSegue) {
        handleUserMenuItem(functionName, menuIndex);
        return;
    }
    if (functionName == Constants::ShareAppRequest) {
        shareAppButtonPressed();
        return;
    }
    // Any other name is a segue of its own (the about box among them).
    segueTo(functionName);
}

// The recommendation and the app's store address offered in the share menu (copy, e-mail).
void RizezivorViewController::shareAppButtonPressed() {
    hideStandardToolbar(true, true);
    auto ctx = context();
    if (!ctx || !ctx->getLibrary()) return;
    AnalyticsSupport::sharedInstance().trackShare();
    ShareRequest request;
    request.items.push_back(ctx->getString(common::CommonStringId::SHARE_APP_LINK_RECOMMEND) + u"\n\n" +
                            u"https://apps.apple.com/app/id" + ctx->getAppIdString() + u"\n\n");
    ShareSheetBridge::present(request);
}

void RizezivorViewController::handleUserMenuItem(const common::String&, std::int64_t menuIndex) {
    auto ctx = context();
    if (!ctx || !ctx->getLibrary()) return;
    const auto items = ctx->getConfig().getMenuItems().items();
    if (menuIndex < 0 || menuIndex >= static_cast<std::int64_t>(items.size())) return;
    const auto& item = items[static_cast<std::size_t>(menuIndex)];
    if (!item) return;
    using Type = common::NavigationMenuItemType;
    if (!item->getType()) return;
    const Type& type = *item->getType();
    const common::String defaultLink = item->getLink(common::Translations::DEFAULT());
    if (type == Type::DOCUMENT) {
        if (!defaultLink.isEmpty()) documentButtonPressed(defaultLink);
        return;
    }
    if (type == Type::IMAGE) {
        if (!defaultLink.isEmpty()) imageButtonPressed(defaultLink);
        return;
    }
    if (type == Type::APP_RATING) {
        hideStandardToolbar(true, true);
        const common::String appId = ctx->getAppIdString();
        if (appId.isEmpty()) return;
        openUrl(slideMenuRatingAddress(appId));
        return;
    }
    // Every other item (the social links among them) opens its link for the interface language.
    auto language = ctx->getConfig().getCurrentInterfaceLanguage();
    const common::String link = item->getLink(language ? language->getCode() : common::Translations::DEFAULT());
    if (link.isEmpty()) return;
    hideStandardToolbar(true, true);
    openUrl(link);
}

// ---- Launchers ----

void RizezivorViewController::searchButtonPressed() {
    auto ctx = context();
    auto collection = ctx ? ctx->getBookManager().getCurrentBookCollection() : nullptr;
    auto current = collection ? collection->getCurrentBook() : nullptr;
    if ((collection && collection->isFromUserAddedYouVersion()) || (current && current->isQuizBook())) {
        hideStandardToolbar(true, true);
        return;
    }
    showSearch();
}

// The audio downloads page, pushed over the reading screen; its back button takes it away.
void RizezivorViewController::downloadsButtonPressed() {
    auto downloads = std::dynamic_pointer_cast<DownloadsManagerViewController>(
        Storyboard::instantiate(Constants::DownloadsStoryboard, Constants::DownloadsMgrVC));
    if (!downloads) {
        KAV_LOG_ERROR("RizezivorViewController: the downloads scene is not the downloads screen");
        return;
    }
    downloads->rizezivorPageDelegate = self();
    downloads->modalPresentationStyle = platform::PresentationStyle::FullScreen;
    pushOnNavigation(downloads, false);
}

void RizezivorViewController::tourAppButtonPressed() {
    auto tour = std::make_shared<OnboardingScreenPageViewController>(platform::PageViewController::TransitionStyle::Scroll);
    tour->tourStart = true;
    tour->modalPresentationStyle = platform::PresentationStyle::FullScreen;
    present(tour, false);
}

// ---- The drawer's settings row ----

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
