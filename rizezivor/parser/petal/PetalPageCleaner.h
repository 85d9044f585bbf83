#pragma once

#include "common/text/String.h"

#include <vector>

namespace rizezivor {

/// Cleans the HTML of one page of an illustrated book for the reader: text blocks that the
/// book does not show are removed, editor attributes and class names dropped, and anything
/// that could run in the app's page (scripts, frames, plug-ins, event attributes, script
/// addresses) taken out, the last by an HTML5 parser. Patterns run with a match time limit.
class PetalPageCleaner {
public:
    /// A stretch of text to cut out: first position and the position after its last character.
    struct Section {
        int start;
        int end;
    };

    /// The page with every hidden div removed (with its nested divs), exactly from its "<" to
    /// the end of its closing tag, and the lines left empty removed. An unclosed hidden div
    /// runs to the end of the page; a stray closing tag is passed over.
    static common::String removeHiddenElements(const common::String& html);
    /// The page without the editor's attributes and class names, empty class attributes and
    /// divs left empty.
    static common::String removeUnwantedAttributesAndClassNames(const common::String& html);
    /// The part of a page's body read by an HTML5 parser and written back without anything
    /// that could run (PetalActiveContent::cleanBodyPart); null when it nests too deep.
    static common::String removeActiveContent(const common::String& html);

    /// The text with the "src" of every img that names no file inside the book's folder (an
    /// address with a scheme, an absolute path, a ".." part, also when percent-encoded) removed.
    static common::String removeEscapingSources(const common::String& html);

    /// True for a relative address that stays inside the book's folder once percent-decoded.
    static bool isContainedSource(const common::String& source);
    static bool isDivHidden(const common::String& classText);
    static bool isClassNameHidden(const common::String& className);
    static bool isAttrHidden(const common::String& attributeName);

    /// The text without the sections (in order, not overlapping).
    static common::String cut(const common::String& text, const std::vector<Section>& sections);
};

} // namespace rizezivor
