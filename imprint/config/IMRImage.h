#pragma once

#include "imprint/config/IMRTextArea.h"

#include "common/text/String.h"

#include <optional>

namespace imprint {

/// A picture the editor offers: its file address and where the text block first goes on it.
class IMRImage {
public:
    IMRImage(common::String imageURL, std::optional<IMRTextArea> textArea = std::nullopt);

    /// A local file's path as an address ("file://" and the percent-encoded path).
    static IMRImage fromFile(const std::string& path, std::optional<IMRTextArea> textArea = std::nullopt);

    const common::String& imageURL() const { return mImageURL; }
    const std::optional<IMRTextArea>& textArea() const { return mTextArea; }

    friend bool operator==(const IMRImage&, const IMRImage&) = default;

private:
    common::String mImageURL;
    std::optional<IMRTextArea> mTextArea;
};

}  // namespace imprint
