#pragma once

#include "common/text/String.h"

#include <optional>
#include <vector>

namespace platform {

/// One name=value piece of a URL query; a piece without "=" has no value.
struct QueryItem {
    common::String name;
    std::optional<common::String> value;
    friend bool operator==(const QueryItem&, const QueryItem&) = default;
};

/// An absolute URL taken apart (RFC 3986, as GLib reads it).
struct Url {
    /// As written (not case-folded).
    common::String scheme;
    common::String host;
    /// The port written in the address; -1 when none is written.
    int port = -1;
    common::String path;
    /// The query as written (still percent-encoded), none without "?".
    std::optional<common::String> query;

    /// None for a text that is not an absolute URL (relative, blank, bad escapes, spaces).
    static std::optional<Url> parse(const common::String& text);
    /// The file: URL of an absolute path, escaped as URLs need ("/a b" gives "file:///a%20b");
    /// the empty text for a relative path.
    static common::String fromFilePath(const std::string& path);
    /// The query split at "&" and each piece at its first "=", names and values
    /// percent-decoded ("+" stays a plus sign); none when an escape is bad.
    std::optional<std::vector<QueryItem>> queryItems() const;
};

}  // namespace platform
