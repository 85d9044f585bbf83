#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// Turns the Markdown lines of a bundle's ingredient into the SFM lines of one book: headings
/// become title and section markers, image lines numbered pages with their picture, and text
/// lines paragraphs whose bold and italic spans become character markers. Patterns are compiled
/// once and calls keep no state, so they may run on several threads.
class BurritoMdToSfmConverter {
public:
    /// The SFM lines ("\id" first when the book id is not blank). Text before the first image
    /// is kept only for front and back matter. A picture that would leave the bundle's folder
    /// gives its page but no "\img" line. A backslash typed in a heading stays text, as in
    /// convertMarkdownFormattingToUsfm.
    static common::StringList toSfmLines(const common::StringList& lines, const common::String& bookId);
    /// "***a***", "**a**" and "*a*" as "\bdit a\bdit*", "\bd a\bd*" and "\it a\it*"; the
    /// asterisk of a closing marker is never taken for Markdown. Every backslash the author
    /// typed ("\v 3", "\P", "C:\temp") gets a word joiner after it and stays text: Markdown
    /// types no markers.
    static common::String convertMarkdownFormattingToUsfm(const common::String& text);
    /// "FRT" or "BAK" in any letter case.
    static bool isFrontOrBackIngredient(const common::String& bookId);
    /// "B" and exactly three digits.
    static bool isNumberedStoryBookId(const common::String& bookId);
};

} // namespace rizezivor
