#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

namespace app {

/// The content of the prompt before an audio download: the size to download and the reader's
/// choice to download automatically from now on. Its least form holds the two values; the
/// prompt shows the size as its message.
class DownloadAlertViewController : public CommonViewController {
public:
    /// The size text, such as "1,234 KB"; empty when unknown.
    common::String fileSize{u""};
    /// Download automatically from now on.
    bool autoDownloadSwitch = false;
};

}  // namespace app
