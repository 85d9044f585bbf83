// The lists and panels the reading screen opens over itself.

#include "reading/ReadingPanels.h"

#include "reading/ReadingScreenNavBar.h"
#include "reading/ReadingTopBar.h"
#include "reading/RizezivorViewController.h"

#include "ApplicationCommon/Views/Storyboard.h"
#include "accountscreens/UserAccountContainerViewController.h"
#include "annotations/AnnotationListViewController.h"
#include "context/Constants.h"
#include "history/HistoryViewController.h"
#include "settings/SettingsViewController.h"
#include "settings/TextSizeViewController.h"
#include "common/lang/Log.h"

#include <algorithm>

namespace app {

namespace {

template <typename T>
std::shared_ptr<T> makePanel(const common::String& storyboard, const common::String& identifier) {
    auto screen = std::dynamic_pointer_cast<T>(Storyboard::instantiate(storyboard, identifier));
    if (!screen) {
        KAV_LOG_ERROR("RizezivorViewController: the scene " + identifier.toUtf8() + " is not the expected screen");
    }
    return screen;
}

}  // namespace

ReadingPanels::ReadingPanels(RizezivorViewController& screen) : mScreen(screen) {}

void ReadingPanels::displayAnnotationList(const common::String& annotationType) {
    auto list = makePanel<AnnotationListViewController>(Constants::BookmarkNoteHighlightStorybook,
                                                   Constants::BookmarkNoteHighlightListControllerID);
    if (!list) return;
    list->annotationType = annotationType;
    list->rizezivorController = mScreen.self();
    list->readingScreen = mScreen.self();
    if (annotationType == Constants::ANNOTATION_BOOKMARK) {
        list->modalPresentationStyle = platform::PresentationStyle::FullScreen;
    }
    mScreen.pushOnNavigation(list, true);
}

void ReadingPanels::displayBookmarkList() { displayAnnotationList(Constants::ANNOTATION_BOOKMARK); }

void ReadingPanels::displayNoteList() { displayAnnotationList(Constants::ANNOTATION_NOTE); }

void ReadingPanels::displayHighlightList() { displayAnnotationList(Constants::ANNOTATION_HIGHLIGHT); }

void ReadingPanels::displayHistoryList() {
    auto history = makePanel<HistoryViewController>(Constants::HistoryStoryboard, Constants::HistoryViewControllerID);
    if (!history) return;
    history->rizezivorController = mScreen.self();
    mScreen.pushOnNavigation(history, true);
}

void ReadingPanels::displaySettingsList() {
    mScreen.getAudioManager().resetAudioIfNeeded();
    auto settings = makePanel<SettingsViewController>(Constants::SettingsStoryboard, Constants::SettingsViewControllerID);
    if (!settings) return;
    // One settings window at a time: a second request leaves the open one as it is.
    if (mSettingsScreen && !mSettingsScreen->closed()) return;
    settings->rizezivorView = mScreen.self();
    mSettingsScreen = settings;
    settings->loadViewIfNeeded();
    settings->presentWindow(mScreen.drawnRootWidget());
}

void ReadingPanels::displayUserAccounts() {
    auto accounts = std::dynamic_pointer_cast<UserAccountContainerViewController>(
        Storyboard::instantiate(Constants::UserSignInStoryboard, Constants::UserContainerID));
    if (!accounts) return;
    // Pages drawn before a sign-in or sign-out are made again when the reader comes back.
    std::weak_ptr<RizezivorViewController> weak = mScreen.self();
    accounts->onLeave = [weak] {
        if (auto reading = weak.lock()) reading->signInComplete();
    };
    mScreen.pushOnNavigation(accounts, true);
}

void ReadingPanels::displayTextSizePopover() {
    auto panel = std::dynamic_pointer_cast<TextSizeViewController>(
        Storyboard::instantiate(Constants::TextSizeStoryboard, Constants::TextSizeID));
    if (!panel) return;
    panel->modalPresentationStyle = platform::PresentationStyle::Popover;
    panel->preferredContentWidth = 300;
    panel->preferredContentHeight = 100;
    panel->rootViewController = mScreen.self();
    panel->tabPageDelegate = mScreen.mTabPageDelegate;
    auto settings = panel->popoverPresentationController();
    // At the text-size button while the bar shows it, else at the More button it went into.
    settings->sourceView = mScreen.anchorLabel;
    if (!mScreen.anchorLabel && mScreen.topBar().navBar()) {
        const auto& shown = mScreen.topBar().navBar()->customNavBar->rightItems();
        const bool inBar = std::find(shown.begin(), shown.end(), mScreen.topBar().navBar()->navFontButtonView) != shown.end();
        settings->sourceView = inBar ? mScreen.topBar().navBar()->navFontButtonView : mScreen.topBar().navBar()->navMoreButton;
    }
    settings->delegate = std::static_pointer_cast<platform::PopoverPresentationDelegate>(mScreen.self());
    mScreen.present(panel, true);
}

}  // namespace app
