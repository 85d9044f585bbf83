#pragma once

#include <string>
#include <utility>
#include <vector>

namespace common::testing {

/// Reads a page with an HTML5 parser (gumbo) and reports what a balanced page must not have:
/// an element that needs an end tag but was closed by the end of the document or by the end
/// tag of another element, an element the parser had to make up, move or re-open, and an end
/// tag that closes nothing. Elements whose end tag HTML allows to be left out (p, li, td, ...)
/// and void elements are not held to it. Each problem names the tag and its line.
std::vector<std::string> findUnbalancedMarkup(const std::string& utf8Html);

/// The same for a fragment (the body of a page, a popup's text): it is read inside a body.
std::vector<std::string> findUnbalancedMarkupInFragment(const std::string& utf8Fragment);

/// What the parser built from a page, for tests that look for things that must not be there.
struct HtmlInventory {
    std::vector<std::string> elements;                            ///< tag names in document order
    std::vector<std::pair<std::string, std::string>> attributes;  ///< name and value, every element
    std::vector<std::string> scripts;                             ///< text of every script element
    std::vector<std::string> texts;                               ///< every text node outside scripts and styles
};

HtmlInventory readHtmlInventory(const std::string& utf8Html);

/// Both of the above from one parse, for the tests that look at every page of a corpus.
struct HtmlReading {
    std::vector<std::string> unbalanced;  ///< as findUnbalancedMarkup
    HtmlInventory inventory;              ///< as readHtmlInventory
};

HtmlReading readHtml(const std::string& utf8Html);

} // namespace common::testing
