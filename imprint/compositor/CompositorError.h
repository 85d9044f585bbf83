#pragma once

#include <stdexcept>
#include <string>

namespace imprint {

/// Why the headless compositor made no picture. The message is for the log; the kind is what a
/// caller decides on.
class CompositorError : public std::runtime_error {
public:
    enum class Kind { saveFailed, noImagesConfigured, imageLoadFailed, renderingFailed };

    CompositorError(Kind kind, const std::string& message, std::string underlying = {});

    Kind kind() const { return mKind; }
    /// For saveFailed: the file write's own error.
    const std::string& underlying() const { return mUnderlying; }

private:
    Kind mKind;
    std::string mUnderlying;
};

}  // namespace imprint
