#pragma once

#include "ios/FileManagerIOS.h"

namespace ios {

/// The app's file manager: the platform file manager whose encrypted asset text is
/// deciphered under the build's asset-text key.
class IOSFileManager : public FileManagerIOS {
public:
    IOSFileManager() = default;

    /// The text deciphered by a new Encryption; the empty text when it cannot be.
    common::String decrypt(const common::String& text) override;
};

} // namespace ios
