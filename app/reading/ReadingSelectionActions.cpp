// The reading screen's selection action bar: made for the selection's collection, each pressed
// button's action on the selected tab's page, the colour bar's choices, the overflow menu that
// the bar's More button opens, and the chooser of text, audio and video for sharing the
// selection as audio or video.

#include "reading/ReadingSelectionActions.h"

#include "reading/RizezivorViewController.h"

#include "ApplicationCommon/Extensions/InterfaceExtensions.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "actionbar/ActionBarGtk.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "screenkit/ReadingScreenViews.h"
#include "sharing/MediaTypeTableViewController.h"
#include "webpanes/ActionOverflowTableViewController.h"
#include "webpanes/CompareVersionsViewController.h"
#include "common/config/CommonStringId.h"
#include "common/features/Features.h"
#include "common/lang/Log.h"
#include "platform/ui/Font.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <algorithm>

namespace app {

namespace {

// This test and the one for video decide whether the chooser opens, which choices it enables and
// how wide it is, so the three stay in agreement.
bool allowsShareAudio(const common::Features& features) {
    return features.hasFeature(rizezivor::RizezivorFeatureName::BC_ALLOW_SHARE_AUDIO);
}

bool allowsShareVideo(const common::Features& features) {
    return features.hasFeature(rizezivor::RizezivorFeatureName::BC_ALLOW_SHARE_VIDEO);
}

}  // namespace

// Only a reference to the screen is kept, so the screen must outlive this object.
ReadingSelectionActions::ReadingSelectionActions(RizezivorViewController& screen) : mScreen(screen) {}

ReadingSelectionActions::~ReadingSelectionActions() = default;

void ReadingSelectionActions::setWidgetShown(bool shown) {
    // Before the widget exists this does nothing, and the state is not lost: actionBarNativeWidget
    // takes it from the views' actionBarHidden flag.
    if (mActionBarWidget) mActionBarWidget->setShown(shown);
}

// Makes the bar's support object on first use. Without a context it returns null and keeps
// nothing, so a later call tries again; callers have to check the result.
ActionBarSupport* ReadingSelectionActions::actionBarManager() {
    if (mActionBar) return mActionBar.get();
    auto ctx = mScreen.context();
    if (!ctx) return nullptr;
    mActionBar = std::make_unique<ActionBarSupport>(ctx);
    // shared_from_this needs a screen that a shared_ptr already owns, so this must not be reached
    // from the screen's constructor.
    mActionBar->delegate = std::static_pointer_cast<RizezivorViewController>(mScreen.shared_from_this());
    return mActionBar.get();
}

void ReadingSelectionActions::setButtonColors() {
    // Uses the member directly instead of actionBarManager, so that a colour change does not
    // create the bar. One made later is not affected by this call.
    if (mActionBar) mActionBar->updateButtonColors();
}

void ReadingSelectionActions::actionBarButtonPressed(const ActionBarButtonView& button) {
    ActionBarSupport* bar = actionBarManager();
    // A button that maps to no action, or a bar that cannot be made, ends the press here without
    // any effect.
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
            // Hidden here as well as in showCompareVersions, because that method returns early
            // when there is no selected reference and would leave the bar up.
            mScreen.hideActionBar(true);
            showCompareVersions();
            break;
    }
}

void ReadingSelectionActions::showCompareVersions() {
    auto tab = mScreen.selectedTab();
    // The reference and the ids are collected before resetSelectedText ends the selection they
    // come from. Without a reference the selection is left alone; without items the compare page
    // still opens, with an empty id list.
    auto reference = tab ? tab->getSelectedReference() : std::nullopt;
    if (!reference) return;
    std::vector<common::String> ids;
    if (auto items = tab->getSelectedTextItems()) {
        for (const auto& item : *items) ids.push_back(item->getId());
    }
    // The verses go to the compare page: the page's selection ends with its bars, as after a
    // copy, so that coming back shows no verse selected without its bar.
    tab->resetSelectedText();
    mScreen.hideColorBar(true);
    mScreen.hideActionBar(true);
    mScreen.hideStandardToolbar(false, true);
    CompareVersionsViewController::showCompareVersions(mScreen, mScreen.self(), *reference, ids);
}

void* ReadingSelectionActions::actionBarNativeWidget() {
    // The widget is built once and later calls return the same one, but its shown state is
    // refreshed on each call.
    if (!mActionBarWidget) {
        mActionBarWidget = std::make_unique<ActionBarGtk>(mActionBarView);
        // The callback holds the screen weakly: it neither keeps the screen alive nor touches it
        // once it is gone.
        std::weak_ptr<RizezivorViewController> weak = mScreen.weakSelf();
        mActionBarWidget->onGeometry = [weak] {
            auto screen = weak.lock();
            // The widget can exist before actionBarManager has made the support object, so a
            // geometry change may arrive with nothing to update.
            if (!screen || !screen->selectionActions().mActionBar) return;
            screen->selectionActions().mActionBar->updateScrollArrowFrames();
            screen->selectionActions().mActionBar->updateScrollArrowVisibility();
        };
    }
    void* widget = mActionBarWidget->widget();
    const ReadingScreenViews* shown = mScreen.views();
    // Without views the bar counts as hidden.
    mActionBarWidget->setShown(shown && !shown->actionBarHidden);
    return widget;
}

void ReadingSelectionActions::actionPlayPressed() { mScreen.playAudioFromSelectedText(); }

void ReadingSelectionActions::actionPlayRepeatPressed() {
    // The repeat mode and the copied verses are both set before playback starts. Without a context
    // the mode stays as it was and playback is still requested.
    if (auto ctx = mScreen.context()) ctx->getConfig().setAudioRepeatMode(rizezivor::AudioRepeatMode::REPEAT_SELECTION);
    // A copy: the repeated verses stay while the page's selection changes.
    auto tab = mScreen.selectedTab();
    auto items = tab ? tab->getSelectedTextItems() : nullptr;
    // With no tab or no selected items an empty set is stored, which also replaces the verses of
    // an earlier repeat.
    mScreen.mSelectedTextItemsForAudioRepeat =
        std::make_shared<rizezivor::SelectedTextItems>(items ? *items : rizezivor::SelectedTextItems{});
    mScreen.playAudioFromSelectedText();
}

void ReadingSelectionActions::actionVerseOnTextPressed() {
    mScreen.hideActionBar(true);
    if (auto tab = mScreen.selectedTab()) tab->textOnImagePressed();
    // The editor has what it needs of the verses (their marks left the page): the selection
    // ends before the editor covers the page, as under a pushed screen.
    mScreen.endSelection();
    mScreen.createTextOnImage();
}

void ReadingSelectionActions::actionHighlightPressed() {
    // The colours first: a keyboard in the action bar goes on to them.
    mScreen.hideColorBar(false);
    mScreen.hideActionBar(true);
}

void ReadingSelectionActions::actionNotePressed() {
    mScreen.hideActionBar(true);
    // A verse that has a note opens that note: a second one would hide the first.
    auto tab = mScreen.selectedTab();
    // A note can only come from a tab, so tab is used unchecked inside. The note is fetched before
    // the selection it is looked up by is reset.
    if (auto note = tab ? tab->getSelectedNoteAnnotation() : nullptr) {
        tab->resetSelectedText();
        mScreen.editNote(note);
        return;
    }
    mScreen.createNoteAnnotation();
}

void ReadingSelectionActions::actionBookmarkPressed() {
    mScreen.hideActionBar(true);
    if (auto tab = mScreen.selectedTab()) tab->bookmarkPressed();
}

void ReadingSelectionActions::actionCopyPressed() {
    mScreen.hideActionBar(true);
    if (auto tab = mScreen.selectedTab()) tab->copySelectedText();
}

void ReadingSelectionActions::actionSharePressed() {
    // The chooser, or the share menu, opens at the bar's share button: the bar stays while it
    // shows (the page hides it once the reader has chosen).
    if (shareMediaEnabled()) {
        // showMediaTypeOptions looks up the tab and its collection itself, so nothing is handed
        // over from the check.
        showMediaTypeOptions();
        return;
    }
    if (auto tab = mScreen.selectedTab()) tab->shareSelectedText();
}

void ReadingSelectionActions::colorButtonPressed(const common::String& colorIndex) {
    mScreen.hideColorBar(true);
    if (auto tab = mScreen.selectedTab()) tab->highlightSelectedText(colorIndex);
}

void ReadingSelectionActions::clearHighlightingPressed() {
    mScreen.hideColorBar(true);
    if (auto tab = mScreen.selectedTab()) tab->removeHighlightingFromSelectedText();
}

void ReadingSelectionActions::askAssistantAction() {
    // Without a delegate the press has no effect. Unlike the compare action, this one does not
    // hide the action bar itself.
    if (mScreen.mTabPageDelegate) mScreen.mTabPageDelegate->displayAssistantTab();
}

double ReadingSelectionActions::actionOverflowWidth() const {
    auto ctx = mScreen.context();
    const common::String text =
        ctx ? ctx->getString(rizezivor::RizezivorStringId::MENU_COMPARE_VERSIONS) : common::String(u"Compare Versions");
    // The label plus 10 is held to at least 143, then 60 is added. A label 120 wide gives 130,
    // raised to 143, so 203; one 200 wide gives 210, so 270. Only the compare label is measured,
    // whichever actions the menu ends up with.
    return std::max(textWidth(platform::Font::systemFont(17), text) + 10, 143.0) + 60;
}

void ReadingSelectionActions::showActionOverflowOptions() {
    auto menu = std::dynamic_pointer_cast<ActionOverflowTableViewController>(
        Storyboard::instantiate(Constants::LecternStoryboard, Constants::ActionOverflowControllerID));
    if (!menu) return;
    auto ctx = mScreen.context();
    // All the checks come before anything is presented, so a return here or above just drops the
    // new menu.
    if (!mScreen.selectedTab() || !ctx || !ctx->getBookManager().getCurrentBookCollection()) return;
    ActionBarSupport* bar = actionBarManager();
    if (!bar) return;
    // The order of these two lines is the order of the actions in the menu: compare, then
    // assistant. Either may be left out.
    if (bar->addCompareAction()) menu->actionArray.push_back(ActionOverflowTypes::compare);
    if (bar->addAssistantAction()) menu->actionArray.push_back(ActionOverflowTypes::assistant);
    menu->delegate = std::static_pointer_cast<ActionOverflowDelegate>(mScreen.self());
    menu->modalPresentationStyle = platform::PresentationStyle::Popover;
    menu->preferredContentWidth = actionOverflowWidth();
    // 50 for each action and 50 on top: one action gives 100, two give 150. The array must be
    // filled before this line.
    menu->preferredContentHeight = 50 + 50 * static_cast<double>(menu->actionArray.size());
    auto popover = menu->popoverPresentationController();
    // The popover is anchored at the More button; if the bar has none, the whole bar view serves
    // instead.
    if (auto more = bar->getOverflowButton()) {
        popover->sourceView = more;
    } else {
        popover->sourceView = mActionBarView;
    }
    popover->delegate = std::static_pointer_cast<platform::PopoverPresentationDelegate>(mScreen.self());
    mScreen.present(menu, true);
}

// Decides between the chooser and plain text sharing. Audio or video must be allowed by the
// selected collection, the chapter needs audio and the book needs timings. One failed condition
// makes actionSharePressed share text directly.
bool ReadingSelectionActions::shareMediaEnabled() const {
    auto tab = mScreen.selectedTab();
    if (!tab || !mScreen.book()) return false;
    auto collection = tab->getSelectedBookCollection();
    if (!collection) return false;
    const common::Features& features = collection->getFeatures();
    if (!allowsShareAudio(features) && !allowsShareVideo(features)) return false;
    if (!mScreen.mCurrentChapterHasAudio) return false;
    if (!mScreen.book()->hasTimings()) return false;
    // The audio and timing checks above read the screen's own state, not the tab's, so a selection
    // outside pane 1 is turned down.
    return tab->isPane1Selected();
}

// Takes the widest label on offer, at least 143, and adds 60. The text label always counts; the
// others count only if their feature is on. With text measuring 100 and audio 180, the result is
// 250 with audio allowed and 203 with neither allowed.
double ReadingSelectionActions::shareMediaWidth(const common::Features& features) const {
    auto ctx = mScreen.context();
    const platform::Font font = platform::Font::systemFont(17);
    auto measured = [&](const common::String& id) { return textWidth(font, ctx ? ctx->getString(id) : common::String(u"")) + 10; };
    double width = std::max(143.0, measured(common::CommonStringId::SHARE_TEXT));
    if (allowsShareAudio(features)) width = std::max(width, measured(common::CommonStringId::SHARE_AUDIO));
    if (allowsShareVideo(features)) width = std::max(width, measured(common::CommonStringId::SHARE_VIDEO));
    return width + 60;
}

void ReadingSelectionActions::showMediaTypeOptions() {
    auto chooser = std::dynamic_pointer_cast<MediaTypeTableViewController>(
        Storyboard::instantiate(Constants::LecternStoryboard, Constants::MediaTypeControllerID));
    if (!chooser) return;
    auto tab = mScreen.selectedTab();
    auto collection = tab ? tab->getSelectedBookCollection() : nullptr;
    if (!collection) return;
    // The features are a reference obtained from the collection, so the local collection pointer
    // has to stay in place while they are read below.
    const common::Features& features = collection->getFeatures();
    chooser->shareAudioEnabled = allowsShareAudio(features);
    chooser->shareVideoEnabled = allowsShareVideo(features);
    chooser->mediaTypeDelegate = std::static_pointer_cast<MediaTypeDelegate>(mScreen.self());
    chooser->modalPresentationStyle = platform::PresentationStyle::Popover;
    chooser->preferredContentWidth = shareMediaWidth(features);
    // Text sharing plus both media choices gives 150, text plus one gives 100. The case with
    // neither does not arise through actionSharePressed, since shareMediaEnabled requires at least
    // one.
    chooser->preferredContentHeight = chooser->shareAudioEnabled && chooser->shareVideoEnabled ? 150 : 100;
    auto popover = chooser->popoverPresentationController();
    ActionBarSupport* bar = actionBarManager();
    // Both a missing bar and a bar without a share button lead to the fallback, which anchors the
    // chooser at the bar view.
    if (auto share = bar ? bar->getShareButton() : nullptr) {
        popover->sourceView = share;
    } else {
        popover->sourceView = mActionBarView;
    }
    popover->delegate = std::static_pointer_cast<platform::PopoverPresentationDelegate>(mScreen.self());
    mScreen.present(chooser, true);
}

}  // namespace app
