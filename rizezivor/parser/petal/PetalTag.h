#pragma once

#include "common/text/String.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace rizezivor {

/// One tag found in an HTML text (an illustrated book's div, span or img, a chapter's link or
/// script): where it stands, whether it closes, its name in lower case and the text between the
/// name and ">". Tags are found in any letter case and across lines, as a browser reads them.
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

/// Finds the tags of some elements (div, span and img unless named) of a text in order, as the
/// pattern "<(/?)(div|span|img)(?![A-Za-z0-9_:-])([^>]*)>" would, ignoring case, in one pass
/// without a regex run: a book's pages are scanned several times, and a chapter on one line
/// holds tens of thousands of tags.
class PetalTagScanner {
public:
    explicit PetalTagScanner(const common::String& text) : mText(text) {}
    /// The tags of the named elements (names in lower case, which the scanner keeps no copy of).
    PetalTagScanner(const common::String& text, std::initializer_list<std::u16string_view> names)
        : mText(text), mNames(names) {}
    /// The next tag; false when there is none.
    bool next(PetalTag& tag);

private:
    const common::String& mText;
    std::vector<std::u16string_view> mNames{u"div", u"span", u"img"};
    int mPosition = 0;
};

} // namespace rizezivor
