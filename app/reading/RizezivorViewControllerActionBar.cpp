// The reading screen's selection action bar: shown while verses are selected, rebuilt for the
// selection's collection, and the actions of its buttons run on the selected tab's page (the
// compare action opens the compare-versions page over the screen). The screen's other bars and
// menus are not built: the actions that would open them (the colour bar, the overflow menu,
// the audio of the selection) take their least form.

#include "reading/RizezivorViewController.h"

#include "actionbar/ActionBarGtk.h"
#include "context/Vedodurod.h"
#include "reading/ReadingScreenViews.h"
#include "tabs/TabVCDelegate.h"
#include "webpanes/CompareVersionsViewController.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "common/lang/Log.h"

namespace app {

namespace {

/// The colour bar is not built: highlighting takes its first pen.
const common::String kFirstHighlightPen{u"0"};

}  // namespace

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
}

void RizezivorViewController::setButtonColors() {
    if (mActionBar) mActionBar->updateButtonColors();
}

void RizezivorViewController::actionBarButtonPressed(const ActionBarButtonView& button) {
    ActionBarSupport* bar = actionBarManager();
    auto action = bar ? bar->getMenuItemPressed(button) : std::nullopt;
    if (!action) return;
    KAV_LOG_INFO("RizezivorViewController: action bar " + actionBarActionText(*action).toUtf8());
    auto tab = selectedTab();
    switch (*action) {
        case ActionBarActions::copy:
            if (tab) tab->copySelectedText();
            break;
        case ActionBarActions::share:
            if (tab) tab->shareSelectedText();
            break;
        case ActionBarActions::highlight:
            if (tab) tab->highlightSelectedText(kFirstHighlightPen);
            break;
        case ActionBarActions::bookmark:
            if (tab) tab->bookmarkPressed();
            break;
        case ActionBarActions::note: createNoteAnnotation(); return;
        case ActionBarActions::verseOnImage:
            if (tab) tab->textOnImagePressed();
            createTextOnImage();
            break;
        case ActionBarActions::compareVersions: showCompareVersions(); break;
        case ActionBarActions::askAssistant: openAssistantChat(nullptr); break;
        case ActionBarActions::play:
        case ActionBarActions::playRepeat:
        case ActionBarActions::more:
            KAV_LOG_INFO("RizezivorViewController: the action bar's " + actionBarActionText(*action).toUtf8() +
                         " is not built");
            return;
    }
    // The action has used the selection up: the bar goes with it.
    hideActionBar(true);
}

void RizezivorViewController::showCompareVersions() {
    auto tab = selectedTab();
    auto reference = tab ? tab->getSelectedReference() : std::nullopt;
    if (!reference) return;
    std::vector<common::String> ids;
    if (auto items = tab->getSelectedTextItems()) {
        for (const auto& item : *items) ids.push_back(item->getId());
    }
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
