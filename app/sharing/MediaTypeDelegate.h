#pragma once

namespace app {

/// What the reader shares of a selection, in the chooser's order.
enum class MediaShareTypes { text = 0, audio = 1, video = 2, singleImageVideo = 3 };

/// The media-type chooser's callback with the reader's choice. The chooser holds it strongly
/// (a short-lived popover). Main thread only.
class MediaTypeDelegate {
public:
    virtual ~MediaTypeDelegate() = default;

    virtual void shareMedia(MediaShareTypes type) = 0;
};

}  // namespace app
