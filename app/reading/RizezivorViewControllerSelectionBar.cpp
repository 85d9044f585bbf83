// The selection action bar's answers and actions: when the bar shows, what the bar builder asks
// of the screen, each button's action on the selected tab's page, the colour bar's choices and
// the overflow menu that the bar's More button opens.

#include "reading/RizezivorViewController.h"

#include "ApplicationCommon/Extensions/InterfaceExtensions.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "books/Book.h"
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

namespace app {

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

void RizezivorViewController::actionPlayPressed() { playAudioFromSelectedText(); }

void RizezivorViewController::actionPlayRepeatPressed() {
    if (auto ctx = context()) ctx->getConfig().setAudioRepeatMode(rizezivor::AudioRepeatMode::REPEAT_SELECTION);
    // A copy: the repeated verses stay while the page's selection changes.
    auto tab = selectedTab();
    auto items = tab ? tab->getSelectedTextItems() : nullptr;
    mSelectedTextItemsForAudioRepeat =
        std::make_shared<rizezivor::SelectedTextItems>(items ? *items : rizezivor::SelectedTextItems{});
    playAudioFromSelectedText();
}

void RizezivorViewController::actionVerseOnTextPressed() {
    hideActionBar(true);
    if (auto tab = selectedTab()) tab->textOnImagePressed();
    // The editor has what it needs of the verses (their marks left the page): the selection
    // ends before the editor covers the page, as under a pushed screen.
    endSelection();
    createTextOnImage();
}

void RizezivorViewController::actionHighlightPressed() {
    // The colours first: a keyboard in the action bar goes on to them.
    hideColorBar(false);
    hideActionBar(true);
}

bool RizezivorViewController::actionSelectionBookmarked() {
    auto tab = selectedTab();
    return tab && tab->selectionIsBookmarked();
}

void RizezivorViewController::actionNotePressed() {
    hideActionBar(true);
    // A verse that has a note opens that note: a second one would hide the first.
    auto tab = selectedTab();
    if (auto note = tab ? tab->getSelectedNoteAnnotation() : nullptr) {
        tab->resetSelectedText();
        editNote(note);
        return;
    }
    createNoteAnnotation();
}

void RizezivorViewController::actionBookmarkPressed() {
    hideActionBar(true);
    if (auto tab = selectedTab()) tab->bookmarkPressed();
}

void RizezivorViewController::actionCopyPressed() {
    hideActionBar(true);
    if (auto tab = selectedTab()) tab->copySelectedText();
}

void RizezivorViewController::actionSharePressed() {
    // The chooser, or the share menu, opens at the bar's share button: the bar stays while it
    // shows (the page hides it once the reader has chosen).
    if (shareMediaEnabled()) {
        showMediaTypeOptions();
        return;
    }
    if (auto tab = selectedTab()) tab->shareSelectedText();
}

void RizezivorViewController::colorButtonPressed(const common::String& colorIndex) {
    hideColorBar(true);
    if (auto tab = selectedTab()) tab->highlightSelectedText(colorIndex);
}

void RizezivorViewController::clearHighlightingPressed() {
    hideColorBar(true);
    if (auto tab = selectedTab()) tab->removeHighlightingFromSelectedText();
}

void RizezivorViewController::askAssistantAction() {
    if (mTabPageDelegate) mTabPageDelegate->displayAssistantTab();
}

// ---- The overflow menu ----

double RizezivorViewController::actionOverflowWidth() const {
    auto ctx = context();
    const common::String text =
        ctx ? ctx->getString(rizezivor::RizezivorStringId::MENU_COMPARE_VERSIONS) : common::String(u"Compare Versions");
    return std::max(textWidth(platform::Font::systemFont(17), text) + 10, 143.0) + 60;
}

void RizezivorViewController::showActionOverflowOptions() {
    auto menu = std::dynamic_pointer_cast<ActionOverflowTableViewController>(
        Storyboard::instantiate(Constants::LecternStoryboard, Constants::ActionOverflowControllerID));
    if (!menu) return;
    auto ctx = context();
    if (!selectedTab() || !ctx || !ctx->getBookManager().getCurrentBookCollection()) return;
    ActionBarSupport* bar = actionBarManager();
    if (!bar) return;
    if (bar->addCompareAction()) menu->actionArray.push_back(ActionOverflowTypes::compare);
    if (bar->addAssistantAction()) menu->actionArray.push_back(ActionOverflowTypes::assistant);
    menu->delegate = std::static_pointer_cast<ActionOverflowDelegate>(self());
    menu->modalPresentationStyle = platform::PresentationStyle::Popover;
    menu->preferredContentWidth = actionOverflowWidth();
    menu->preferredContentHeight = 50 + 50 * static_cast<double>(menu->actionArray.size());
    auto popover = menu->popoverPresentationController();
    if (auto more = bar->getOverflowButton()) {
        popover->sourceView = more;
    } else {
        popover->sourceView = mActionBarView;
    }
    popover->delegate = std::static_pointer_cast<platform::PopoverPresentationDelegate>(self());
    present(menu, true);
}

}  // namespace app
