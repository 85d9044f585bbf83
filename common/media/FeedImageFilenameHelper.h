#pragma once

#include "common/text/String.h"

namespace common {

/// The names of the cached copies of feed pictures: the SHA-256 of the whole address (64
/// lower-case hexadecimal digits), "_" and the address's last path segment with everything but
/// ASCII letters, digits, ".", "_" and "-" turned into "_". The segment is cut to
/// MAX_SANITIZED_LENGTH characters (keeping its extension), so a name never passes the 255
/// bytes a file name may have.
class FeedImageFilenameHelper {
public:
    FeedImageFilenameHelper() = delete;

    /// Longest sanitised segment kept: 64 + "_" + 120 + "." + a guessed extension stays
    /// far below 255 bytes.
    static constexpr int MAX_SANITIZED_LENGTH = 120;

    /// Hash + "_" + sanitised name; "" for a blank address.
    static String getImageFilename(const String& url);
    /// As above, with "." + the extension guessed from the content type appended when the
    /// address's name has no extension.
    static String getImageFilename(const String& url, const String& contentType);
    /// True when the file name (any folder) is the address's name, or that name followed by ".".
    static bool matchesImageFilename(const String& filename, const String& url);
    /// The same test against a name getImageFilename gave before, so that a walk over many
    /// files digests the address once.
    static bool matchesCachedName(const String& filename, const String& imageName);

private:
    static String getSourceFilename(const String& url);
    static String stripQueryAndFragment(const String& url);
    static String sanitizeFilename(const String& name);
    static bool hasFileExtension(const String& name);
    static String getUrlHash(const String& url);
    static String guessExtension(const String& contentType);
};

} // namespace common
