#pragma once

#include "common/text/String.h"

#include <functional>
#include <memory>

namespace platform {
class AlertController;
}

namespace app {

class AudioInfo;

/// The question before chapter audio is downloaded, on the reading screen and for a share: the
/// download's size when known, a switch to download automatically from now on, No and Yes.
class AudioDownloadAlert {
public:
    /// The kilobytes of the audio's file with the locale's grouping and " KB" ("1,500 KB");
    /// empty without a file or a whole kilobyte.
    static common::String sizeText(const AudioInfo* audio);
    /// The alert in the context's words. Yes with the switch on makes downloads automatic,
    /// then runs `onYes`; No runs `onNo`. Either may be empty.
    static std::shared_ptr<platform::AlertController> make(const AudioInfo* audio, std::function<void()> onNo,
                                                           std::function<void()> onYes);
};

}  // namespace app
