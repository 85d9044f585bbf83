// The reading screen's selection action bar: rebuilt for the selection's collection and shown
// while verses are selected; a pressed button runs its action (RizezivorViewControllerSelectionBar.cpp).

#include "reading/RizezivorViewController.h"

#include "actionbar/ActionBarGtk.h"
#include "context/Vedodurod.h"
#include "screenkit/ReadingScreenViews.h"
#include "interfaces/TabVCDelegate.h"
#include "webpanes/CompareVersionsViewController.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "common/lang/Log.h"

namespace app {

ActionBarSupport* RizezivorViewController::actionBarManager() {
    if (mActionBar) return mActionBar.get();
    auto ctx = context();
    if (!ctx) return nullptr;
    mActionBar = std::make_unique<ActionBarSupport>(ctx);
    mActionBar->delegate = std::static_pointer_cast<RizezivorViewController>(shared_from_this());
    return mActionBar.get();
}

void RizezivorViewController::updateActionBar(const std::shared_ptr<BookCollection>& bookCollection) {
    ActionBarSupport* bar = actionBarManager();
    if (!bar) return;
    if (mDisplayingContents) {
        hideActionBar(true);
        hideColorBar(true);
        return;
    }
    std::weak_ptr<RizezivorViewController> weak = weakSelf();
    bar->refreshActionBar(
        [weak](const ActionBarButtonView& button) {
            if (auto screen = weak.lock()) screen->actionBarButtonPressed(button);
        },
        *mActionBarView, bookCollection);
    actionBarVisibleUpdate();
}

void RizezivorViewController::hideActionBar(bool hide) {
    if (ReadingScreenViews* shown = views()) shown->hideActionBar(hide);
    if (mActionBarWidget) mActionBarWidget->setShown(!hide);
    if (!hide) {
        // The colour bar and the action bar take turns.
        hideColorBar(true);
    } else if (mDisplayingContents) {
        setToolbarHidden(true);
    } else if (audioIsOn()) {
        // The audio toolbar comes back under a closed action bar, except in full screen.
        setToolbarHidden(mFullscreen);
    }
    setEdgeViewColor();
    // A keyboard left in the bar goes back to the page.
    if (hide) keyboard().giveBack(ReadingKeyboard::Moment::BarHidden);
}

void RizezivorViewController::setButtonColors() {
    if (mActionBar) mActionBar->updateButtonColors();
}

void RizezivorViewController::actionBarButtonPressed(const ActionBarButtonView& button) {
    ActionBarSupport* bar = actionBarManager();
    auto action = bar ? bar->getMenuItemPressed(button) : std::nullopt;
    if (!action) return;
    KAV_LOG_INFO("RizezivorViewController: action bar " + actionBarActionText(*action).toUtf8());
    switch (*action) {
        case ActionBarActions::play: actionPlayPressed(); break;
        case ActionBarActions::playRepeat: actionPlayRepeatPressed(); break;
        case ActionBarActions::verseOnImage: actionVerseOnTextPressed(); break;
        case ActionBarActions::highlight: actionHighlightPressed(); break;
        case ActionBarActions::note: actionNotePressed(); break;
        case ActionBarActions::bookmark: actionBookmarkPressed(); break;
        case ActionBarActions::copy: actionCopyPressed(); break;
        case ActionBarActions::share: actionSharePressed(); break;
        case ActionBarActions::more: showActionOverflowOptions(); break;
        case ActionBarActions::askAssistant: askAssistantAction(); break;
        case ActionBarActions::compareVersions:
            hideActionBar(true);
            showCompareVersions();
            break;
    }
}

void RizezivorViewController::showCompareVersions() {
    auto tab = selectedTab();
    auto reference = tab ? tab->getSelectedReference() : std::nullopt;
    if (!reference) return;
    std::vector<common::String> ids;
    if (auto items = tab->getSelectedTextItems()) {
        for (const auto& item : *items) ids.push_back(item->getId());
    }
    // The verses go to the compare page: the page's selection ends with its bars, as after a
    // copy, so that coming back shows no verse selected without its bar.
    tab->resetSelectedText();
    hideColorBar(true);
    hideActionBar(true);
    hideStandardToolbar(false, true);
    CompareVersionsViewController::showCompareVersions(*this, self(), *reference, ids);
}

void* RizezivorViewController::actionBarNativeWidget() {
    if (!mActionBarWidget) {
        mActionBarWidget = std::make_unique<ActionBarGtk>(mActionBarView);
        std::weak_ptr<RizezivorViewController> weak = weakSelf();
        mActionBarWidget->onGeometry = [weak] {
            auto screen = weak.lock();
            if (!screen || !screen->mActionBar) return;
            screen->mActionBar->updateScrollArrowFrames();
            screen->mActionBar->updateScrollArrowVisibility();
        };
    }
    void* widget = mActionBarWidget->widget();
    const ReadingScreenViews* shown = views();
    mActionBarWidget->setShown(shown && !shown->actionBarHidden);
    return widget;
}

}  // namespace app
