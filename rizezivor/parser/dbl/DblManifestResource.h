#pragma once

#include "common/text/StringUtils.h"
#include "common/text/String.h"

namespace rizezivor {

/// One file of a bundle's manifest: its MIME type and its path inside the bundle (stored as
/// written; a caller joins it to the bundle folder with common::ContainedPath).
class DblManifestResource {
public:
    DblManifestResource() = default;

    const common::String& getMimeType() const noexcept { return mMimeType; }
    void setMimeType(const common::String& value) { mMimeType = value; }
    const common::String& getUri() const noexcept { return mUri; }
    void setUri(const common::String& value) { mUri = value; }
    bool hasUri() const noexcept { return common::StringUtils::isNotBlank(mUri); }

private:
    common::String mMimeType;
    common::String mUri;
};

} // namespace rizezivor
