#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// One div, span or img tag found in an illustrated book's HTML: where it stands, whether it
/// closes, its name in lower case and the text between the name and ">". Tags are found in any
/// letter case and across lines, as a browser reads them.
struct PetalTag {
    int start = 0;
    int end = 0;
    /// Where the rest of the tag (after the name) starts.
    int restStart = 0;
    bool closing = false;
    common::String name;
    common::String rest;

    /// The value of the attribute's first occurrence (double or single quotes, name in any
    /// letter case); null when absent.
    common::String attribute(std::u16string_view attributeName) const;
    /// The "class" attribute, the empty text when absent.
    common::String classText() const;

};

/// Finds the div, span and img tags of a text in order, as the pattern
/// "<(/?)(div|span|img)(?![A-Za-z0-9_:-])([^>]*)>" would, ignoring case, without a regex run:
/// a book's pages are scanned several times.
class PetalTagScanner {
public:
    explicit PetalTagScanner(const common::String& text) : mText(text) {}
    /// The next tag; false when there is none.
    bool next(PetalTag& tag);

private:
    const common::String& mText;
    int mPosition = 0;
};

} // namespace rizezivor
