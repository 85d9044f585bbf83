#pragma once

#include "common/config/deeplinking/UriFormatType.h"
#include "common/text/String.h"

#include <optional>

namespace common {

/// One accepted deep-link address format, split into scheme, host and path prefix.
class UriFormat {
public:
    /// Keeps the text and takes the first "scheme://host/path" found anywhere in it. The
    /// scheme must start with a small letter and holds small letters, digits, "-", "." and
    /// "+"; the host holds word characters, "-" and "."; the path runs from the "/" after the
    /// host to the end. So a port ends the host and drops the path, and a scheme in capitals
    /// is not recognised as such. The type is URL for http and https, CUSTOM_URI for any other
    /// scheme and NONE when no scheme is found.
    explicit UriFormat(const String& uri);

    /// The format as written in the app definition.
    const String& getUri() const noexcept { return mUri; }

    /// Null when the text has no scheme part.
    const String& getScheme() const noexcept { return mScheme; }
    void setScheme(const String& scheme) { mScheme = scheme; }
    bool hasScheme() const noexcept;

    /// Null when the text has no scheme part; may be empty ("myapp://").
    const String& getHost() const noexcept { return mHost; }
    bool hasHost() const noexcept;

    /// The path, always starting with "/" when not blank; null when there is none.
    String getPathPrefix() const;
    bool hasPathPrefix() const noexcept;

    /// Null only when a caller set no type.
    const std::optional<UriFormatType>& getType() const noexcept { return mType; }
    void setType(std::optional<UriFormatType> type) { mType = type; }

private:
    String mUri;
    std::optional<UriFormatType> mType;
    String mScheme;
    String mHost;
    String mPathPrefix;
};

} // namespace common
