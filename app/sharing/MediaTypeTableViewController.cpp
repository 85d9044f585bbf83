/*
 * Builds one ordered list of share types from the two flags, and reads both the row titles and the
 * chosen type from it.
 */
#include "sharing/MediaTypeTableViewController.h"

#include "context/Vedodurod.h"
#include "sharing/MediaTypeDelegate.h"
#include "common/config/CommonStringId.h"

namespace app {

MediaTypeTableViewController::MediaTypeTableViewController() { navigationItem().title = u"Share"; }

// Row numbers depend on the flags: with audio off and video on, video is row 1, not 2. The list is
// rebuilt on each call, so changing a flag while the rows are shown would shift what a row means.
std::vector<MediaShareTypes> MediaTypeTableViewController::rows() const {
    std::vector<MediaShareTypes> offered{MediaShareTypes::text};
    if (shareAudioEnabled) offered.push_back(MediaShareTypes::audio);
    if (shareVideoEnabled) offered.push_back(MediaShareTypes::video);
    return offered;
}

common::String MediaTypeTableViewController::titleForRow(int row) const {
    const auto offered = rows();
    if (row < 0 || static_cast<std::size_t>(row) >= offered.size()) return u"";
    switch (offered[static_cast<std::size_t>(row)]) {
        case MediaShareTypes::audio: return rizezivor->getString(common::CommonStringId::SHARE_AUDIO);
        case MediaShareTypes::video: return rizezivor->getString(common::CommonStringId::SHARE_VIDEO);
        default: return rizezivor->getString(common::CommonStringId::SHARE_TEXT);
    }
}

void MediaTypeTableViewController::didSelectRow(int row) {
    const auto offered = rows();
    // The lock keeps the delegate alive during the call; when it is gone already, the chooser
    // still closes.
    auto owner = mediaTypeDelegate.lock();
    if (owner && row >= 0 && static_cast<std::size_t>(row) < offered.size()) {
        owner->shareMedia(offered[static_cast<std::size_t>(row)]);
    }
    dismiss(true);
}

}  // namespace app
