// Sharing the selection as audio or video: whether it is offered, the chooser of text, audio
// and video at the share button, the hand-over of the choice to the selected tab's page and the
// progress panel while the media are made.

#include "reading/RizezivorViewController.h"

#include "ApplicationCommon/Extensions/InterfaceExtensions.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "actionbar/ActionBarSupport.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "sharing/MediaCreationInProgressViewController.h"
#include "sharing/MediaTypeTableViewController.h"
#include "interfaces/TabVCDelegate.h"
#include "common/config/CommonStringId.h"
#include "common/features/Features.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/Font.h"
#include "rizezivor/config/RizezivorFeatureName.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

// The wait is counted from the call of shareMedia and is the same for each media type, text
// included.
constexpr std::chrono::milliseconds kMediaChoiceDelay{1100};

// The offer, the chooser's flags and its width all read the features through this function and
// allowsShareVideo, so a change here reaches all three together.
bool allowsShareAudio(const common::Features& features) {
    return features.hasFeature(rizezivor::RizezivorFeatureName::BC_ALLOW_SHARE_AUDIO);
}

bool allowsShareVideo(const common::Features& features) {
    return features.hasFeature(rizezivor::RizezivorFeatureName::BC_ALLOW_SHARE_VIDEO);
}

}  // namespace

// Every condition must hold, and one failing is enough for false. Either feature will do, but the
// chapter's audio and the book's timings are needed for video as well: with only video allowed and
// no audio in the chapter, the answer is still false. The tab, book and collection are tested
// first because the later checks use them.
bool RizezivorViewController::shareMediaEnabled() const {
    auto tab = selectedTab();
    if (!tab || !book()) return false;
    auto collection = tab->getSelectedBookCollection();
    if (!collection) return false;
    const common::Features& features = collection->getFeatures();
    if (!allowsShareAudio(features) && !allowsShareVideo(features)) return false;
    if (!mCurrentChapterHasAudio) return false;
    if (!book()->hasTimings()) return false;
    return tab->isPane1Selected();
}

// The widest offered label decides, each with 10 added, and never less than 143 before the final
// 60. For example, labels measuring 120 and 150 give 130 and 160, so the result is 220; short
// labels alone give 203.
double RizezivorViewController::shareMediaWidth(const common::Features& features) const {
    auto ctx = context();
    const platform::Font font = platform::Font::systemFont(17);
    auto measured = [&](const common::String& id) { return textWidth(font, ctx ? ctx->getString(id) : common::String(u"")) + 10; };
    double width = std::max(143.0, measured(common::CommonStringId::SHARE_TEXT));
    if (allowsShareAudio(features)) width = std::max(width, measured(common::CommonStringId::SHARE_AUDIO));
    if (allowsShareVideo(features)) width = std::max(width, measured(common::CommonStringId::SHARE_VIDEO));
    return width + 60;
}

// Nothing is presented when the storyboard gives no chooser of the expected type, or when there is
// no selected tab or collection.
void RizezivorViewController::showMediaTypeOptions() {
    auto chooser = std::dynamic_pointer_cast<MediaTypeTableViewController>(
        Storyboard::instantiate(Constants::LecternStoryboard, Constants::MediaTypeControllerID));
    if (!chooser) return;
    auto tab = selectedTab();
    auto collection = tab ? tab->getSelectedBookCollection() : nullptr;
    if (!collection) return;
    const common::Features& features = collection->getFeatures();
    chooser->shareAudioEnabled = allowsShareAudio(features);
    chooser->shareVideoEnabled = allowsShareVideo(features);
    chooser->mediaTypeDelegate = std::static_pointer_cast<MediaTypeDelegate>(self());
    chooser->modalPresentationStyle = platform::PresentationStyle::Popover;
    // The width is measured from the same features as the two flags above, so a label that is not
    // offered does not widen the chooser.
    chooser->preferredContentWidth = shareMediaWidth(features);
    // With audio and video both offered the height is 150; with audio alone it is 100.
    chooser->preferredContentHeight = chooser->shareAudioEnabled && chooser->shareVideoEnabled ? 150 : 100;
    auto popover = chooser->popoverPresentationController();
    ActionBarSupport* bar = actionBarManager();
    // Without a bar or a share button, the popover is anchored to the whole action bar view
    // instead.
    if (auto share = bar ? bar->getShareButton() : nullptr) {
        popover->sourceView = share;
    } else {
        popover->sourceView = mActionBarView;
    }
    popover->delegate = std::static_pointer_cast<platform::PopoverPresentationDelegate>(self());
    present(chooser, true);
}

// The delayed task holds the screen itself, not a weak reference, so the screen lives at least
// until the task has run.
void RizezivorViewController::shareMedia(MediaShareTypes type) {
    // A text's share menu opens at the bar's share button, which stays; a clip is made first.
    if (type != MediaShareTypes::text) hideActionBar(true);
    // The chooser closes right after telling its choice: the share runs once it is gone.
    platform::mainQueue().postDelayed(kMediaChoiceDelay, [screen = self(), type] {
        // The tab is looked up after the wait: if the selection moved meanwhile, the newly
        // selected tab gets the share, and with no tab nothing is shared.
        auto tab = screen->selectedTab();
        if (!tab) return;
        switch (type) {
            case MediaShareTypes::text: tab->shareSelectedText(); break;
            case MediaShareTypes::audio: tab->shareSelectedMedia(MediaShareTypes::audio); break;
            case MediaShareTypes::video: tab->shareSelectedMedia(MediaShareTypes::video); break;
            // This type is not passed to the tab, although the action bar has been hidden for it
            // by now.
            case MediaShareTypes::singleImageVideo: break;
        }
    });
}

void RizezivorViewController::showMediaCreationInProgress() { segueTo(Constants::MediaInProgressSegue); }

// This works from mediaCreationInProgressVC, which must hold the panel by then. Clearing it after
// the dismissal makes a repeated call return at once.
void RizezivorViewController::dismissMediaCreationInProgress() {
    if (!mediaCreationInProgressVC) return;
    std::puts("DISMISSING");
    mediaCreationInProgressVC->dismiss(true);
    mediaCreationInProgressVC.reset();
}

}  // namespace app
