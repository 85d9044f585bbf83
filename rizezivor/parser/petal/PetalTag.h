#pragma once

#include "common/regex/Regex.h"
#include "common/text/String.h"

namespace rizezivor {

/// One div, span or img tag found in an illustrated book's HTML: where it stands, whether it
/// closes, its name in lower case and the text between the name and ">". Tags are found in any
/// letter case and across lines, as a browser reads them.
struct PetalTag {
    int start = 0;
    int end = 0;
    bool closing = false;
    common::String name;
    common::String rest;

    /// The value of the attribute's first occurrence (double or single quotes, name in any
    /// letter case); null when absent.
    common::String attribute(std::u16string_view attributeName) const;
    /// The "class" attribute, the empty text when absent.
    common::String classText() const;

    /// The pattern of the tags, its match time bounded (imported text).
    static const common::Regex& pattern();
    /// The tag of the matcher's current match.
    static PetalTag fromMatch(const common::Matcher& matcher);
};

} // namespace rizezivor
