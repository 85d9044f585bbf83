#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// The outcome of loading the contents menu: a success flag and, for some failures, a message.
class LoadContentsResult {
public:
    LoadContentsResult(bool success, const common::String& errorMessage)
        : mSuccess(success), mErrorMessage(errorMessage) {}

    bool getSuccess() const noexcept { return mSuccess; }
    /// Null when there is no message.
    const common::String& getErrorMessage() const noexcept { return mErrorMessage; }

private:
    bool mSuccess;
    common::String mErrorMessage;
};

} // namespace rizezivor
