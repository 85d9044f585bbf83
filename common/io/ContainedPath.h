#pragma once

#include "common/text/String.h"

#include <string_view>

namespace common {

/// The one rule for names from publication data, page links and the network that become
/// paths: such a name is joined to its folder only when the result stays inside it.
class ContainedPath {
public:
    /// True for a relative name that stays inside the folder it is joined to, subfolders
    /// allowed: not empty, not absolute ("/", "\\" or a drive letter first), no ".." part
    /// (between "/" or "\\"), no NUL or other control character.
    static bool isInside(const String& name);
    /// True for one plain file name, also for ids that become parts of file names: inside,
    /// and no "/", "\\" and not ".".
    static bool isPlainName(const String& name);

    /// folder + "/" + name when the name is inside; null otherwise (logged under `where`).
    static String join(const String& folder, const String& name, std::string_view where);
    /// folder + "/" + name when the name is a plain name; null otherwise (logged under `where`).
    static String joinPlain(const String& folder, const String& name, std::string_view where);
};

}  // namespace common
