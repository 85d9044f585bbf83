// The reading screen's side of the selection action bar (ReadingSelectionActions): the bar
// rebuilt for the selection's collection and shown while verses are selected, what the bar
// builder asks of the screen, Escape out of a selection, the share of the selection as audio or
// video once chosen and the progress panel while the media are made.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingSelectionActions.h"

#include "ApplicationCommon/Extensions/InterfaceExtensions.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "books/Book.h"
#include "platform/core/MainQueue.h"
#include "sharing/MediaCreationInProgressViewController.h"
#include "screenkit/ReadingScreenViews.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "ios/DisplayWriterIOS.h"
#include "webpanes/ActionOverflowTableViewController.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "platform/ui/Font.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace app {

namespace {

constexpr std::chrono::milliseconds kMediaChoiceDelay{1100};

}  // namespace

void RizezivorViewController::actionBarVisibleUpdate() {
    auto tab = selectedTab();
    hideActionBar(!(tab && tab->itemsAreSelected()));
}

bool RizezivorViewController::actionShowPlay() {
    auto ctx = context();
    auto current = book();
    return mCurrentChapterHasAudio && ctx &&
           ctx->getConfig().getFeatures().hasFeature(rizezivor::RizezivorFeatureName::TEXT_SELECT_PLAY_AUDIO) &&
           current && current->hasTimings();
}

std::int64_t RizezivorViewController::actionSelectedTabNumber() {
    return mTabPageDelegate ? mTabPageDelegate->getSelectedTabNumber() : 0;
}

bool RizezivorViewController::actionDisplayingAssistantTab() {
    return mTabPageDelegate && mTabPageDelegate->displayingAssistantTab();
}

bool RizezivorViewController::actionSelectionInOtherVersions() {
    auto tab = selectedTab();
    auto reference = tab ? tab->getSelectedReference() : std::nullopt;
    auto ctx = context();
    auto writer = ctx && ctx->getLibrary() ? ctx->getDisplayWriter() : nullptr;
    if (!reference || !writer) return false;
    // Counted on the chapters every collection's book has, as the compare page finds them: at a
    // refresh of the bar a book not read yet is read, and nothing else is loaded (the compare
    // page loads the chapters' text and annotations once it opens).
    const int chapter = reference->getChapterNumber();
    if (chapter >= 1) ctx->getBookManager().loadBooksIfNeeded_bookId(reference->getBookId());
    common::StringList ids;
    if (auto items = tab->getSelectedTextItems()) {
        for (const auto& item : *items) ids.push_back(item->getId());
    }
    return writer->countComparisonVersions(reference->getBookCollectionId(), reference->getBookId(), chapter, ids) >= 2;
}

bool RizezivorViewController::didGoBack() {
    if (presentedScreen() || slideMenuVisible()) return false;
    if (mSongbookListShown) {
        songListBack();
        return true;
    }
    // Back from the highlight colours to the selection's actions, then out of the selection.
    if (mColorBar && mColorBar->close()) return true;
    return endSelection();
}

bool RizezivorViewController::endSelection() {
    auto tab = selectedTab();
    if (!tab || !tab->itemsAreSelected()) return false;
    tab->resetSelectedText();
    hideColorBar(true);
    hideActionBar(true);
    return true;
}

void RizezivorViewController::playAudioFromSelectedText() { getAudioManager().playAudioFromSelectedText(); }

bool RizezivorViewController::actionSelectionBookmarked() {
    auto tab = selectedTab();
    return tab && tab->selectionIsBookmarked();
}

// ---- The overflow menu ----

void RizezivorViewController::updateActionBar(const std::shared_ptr<BookCollection>& bookCollection) {
    ActionBarSupport* bar = mSelectionActions->actionBarManager();
    if (!bar) return;
    if (mDisplayingContents) {
        hideActionBar(true);
        hideColorBar(true);
        return;
    }
    std::weak_ptr<RizezivorViewController> weak = weakSelf();
    bar->refreshActionBar(
        [weak](const ActionBarButtonView& button) {
            if (auto screen = weak.lock()) screen->selectionActions().actionBarButtonPressed(button);
        },
        *mSelectionActions->actionBarView(), bookCollection);
    actionBarVisibleUpdate();
}

void RizezivorViewController::hideActionBar(bool hide) {
    if (ReadingScreenViews* shown = views()) shown->hideActionBar(hide);
    mSelectionActions->setWidgetShown(!hide);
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

void RizezivorViewController::shareMedia(MediaShareTypes type) {
    // A text's share menu opens at the bar's share button, which stays; a clip is made first.
    if (type != MediaShareTypes::text) hideActionBar(true);
    // The chooser closes right after telling its choice: the share runs once it is gone.
    platform::mainQueue().postDelayed(kMediaChoiceDelay, [screen = self(), type] {
        auto tab = screen->selectedTab();
        if (!tab) return;
        switch (type) {
            case MediaShareTypes::text: tab->shareSelectedText(); break;
            case MediaShareTypes::audio: tab->shareSelectedMedia(MediaShareTypes::audio); break;
            case MediaShareTypes::video: tab->shareSelectedMedia(MediaShareTypes::video); break;
            case MediaShareTypes::singleImageVideo: break;
        }
    });
}

void RizezivorViewController::showMediaCreationInProgress() { segueTo(Constants::MediaInProgressSegue); }

void RizezivorViewController::dismissMediaCreationInProgress() {
    if (!mediaCreationInProgressVC) return;
    std::puts("DISMISSING");
    mediaCreationInProgressVC->dismiss(true);
    mediaCreationInProgressVC.reset();
}

}  // namespace app
