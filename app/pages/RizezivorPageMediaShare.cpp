// The question before the chapter audio of a share is downloaded.
#include "pages/RizezivorPageViewController.h"

#include "Downloads/AudioDownloadAlert.h"
#include "Downloads/AudioDownloadItem.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "sharing/AudioVideoFileManager.h"
#include "platform/ui/AlertController.h"

namespace app {

// Asks before downloading a chapter's audio for a share: everything the share needs is gathered
// into a selection first, and the download starts only from the alert's yes handler. Without an
// item, audio info or reference no question appears; a missing collection is let through.
void RizezivorPageViewController::showDownloadAlert(const std::shared_ptr<AudioDownloadItem>& item, const common::String&,
                                                    const common::String& outputFileName,
                                                    const std::shared_ptr<AudioInfo>& audioInfo,
                                                    const std::shared_ptr<BookCollection>& bookCollection,
                                                    const std::shared_ptr<rizezivor::Reference>& reference,
                                                    MediaShareTypes action) {
    if (!item || !audioInfo || !reference) return;
    // Held weakly, so that an open question does not keep the page alive; a yes after the page has
    // gone does nothing.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    SelectionMedia selection;
    selection.collection = bookCollection;
    // Copied by value: later changes to the caller's reference do not reach the pending share.
    selection.reference = *reference;
    selection.audio = audioInfo;
    selection.action = action;
    selection.clipExtension = outputFileName;
    // Item and selection are captured by copy, since this method has returned by the time the
    // reader answers.
    auto onYes = [weak, item, selection] {
        auto page = std::dynamic_pointer_cast<RizezivorPageViewController>(weak.lock());
        if (!page) return;
        AudioVideoFileManager& maker = AudioVideoFileManager::sharedInstance();
        if (auto reader = page->reader()) maker.rizezivorPageDelegate = reader;
        maker.downloadThenShare(item, selection, std::dynamic_pointer_cast<AudioVideoFileManagerDelegate>(page));
    };
    present(AudioDownloadAlert::make(audioInfo.get(), {}, onYes), true);
}

}  // namespace app
