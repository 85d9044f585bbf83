#pragma once

#include "common/text/String.h"

#include <filesystem>
#include <optional>
#include <string>

namespace app::downloadnames {

/// The one way a name from a publication or a server becomes a file in a folder: the name as
/// one plain child (UTF-8), or none when it is empty, ".", "..", or holds "/", "\" or NUL.
std::optional<std::filesystem::path> safeChildName(const common::String& name);
/// The name percent-encoded as one path segment of an address: letters, digits and "-._~"
/// stay, every other byte of its UTF-8 becomes "%" and two upper-case hexadecimal digits.
std::string encodePathSegment(const common::String& name);

}  // namespace app::downloadnames
