#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "interfaces/MediaShareTypes.h"

#include <memory>
#include <vector>

namespace app {

class MediaTypeDelegate;

/// The chooser of what to share, shown as a popover at the share button: text first, then
/// audio and video when offered. A chosen row is told to the delegate, then the chooser
/// closes. Arrow keys move between the rows, Enter chooses, Escape closes. Main thread only.
class MediaTypeTableViewController : public CommonViewController {
public:
    MediaTypeTableViewController();

    bool shareAudioEnabled = false;
    bool shareVideoEnabled = false;
    /// Told of the chosen type; held weakly (the reading screen presents the chooser).
    std::weak_ptr<MediaTypeDelegate> mediaTypeDelegate;

    /// The offered types in row order.
    std::vector<MediaShareTypes> rows() const;
    /// The row's title: the interface string "Share_Text", "Share_Audio" or "Share_Video".
    common::String titleForRow(int row) const;
    /// Tells the delegate of the row's type (a row beyond the list tells nothing), then closes.
    void didSelectRow(int row);

    void* nativeContentWidget() override;

private:
    /// The GTK part (MediaTypeTableViewControllerGtk.cpp).
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
