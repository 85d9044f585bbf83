#pragma once

#include "common/text/String.h"

namespace common {
class Matcher;
class Regex;
} // namespace common

namespace rizezivor {

struct AquiferElementPattern;

/// Turns the HTML of an Aquifer article into USFM lines: paragraphs, headings, block
/// quotations, list items and table rows each give one line with a paragraph marker; bold,
/// italic, implied words, superscript, underline, footnotes, resource links and Bible
/// references become character markers or links; other tags are dropped and six entities
/// decoded. Text outside the block elements, and the items of a list nested in another (whose
/// end the outer list's search cuts short), become lines of their own instead of being dropped.
/// Regular expressions over the text, compiled once with a match time limit, since the HTML
/// comes from outside: when a search runs past it the rest of the text is kept as one plain
/// line, so nothing is lost. Resource links keep an id of digits only, else only their label.
/// Any thread.
class AquiferHtmlContentConverter {
public:
    AquiferHtmlContentConverter() = default;

    /// The USFM lines; empty for null or blank HTML.
    common::StringList convert(const common::String& html) const;

private:
    void addBlocks(common::StringList& lines, const common::String& html, const common::String& firstMarker) const;
    void addParagraphLine(common::StringList& lines, const common::String& html) const;
    void addHeadingLine(common::StringList& lines, const common::String& html) const;
    static common::String unwrapFullyBoldHeading(const common::String& html);
    void addBlockquoteLines(common::StringList& lines, const common::String& html) const;
    void addListLines(common::StringList& lines, const common::String& html, bool ordered) const;
    void addLine(common::StringList& lines, const common::String& marker, const common::String& html) const;
    void addTableRows(common::StringList& lines, const common::String& html) const;
    common::String buildTableRowLine(const common::String& html) const;
    common::String convertInlineContent(const common::String& html) const;
    static common::String convertResourceReferences(const common::String& text);
    static common::String convertBibleReferences(const common::String& text);
    static common::String decodeHtmlEntities(const common::String& text);
    static common::String convertInlineTag(const common::String& text, const AquiferElementPattern& pattern,
                                           const char16_t* open, const char16_t* close);
};

} // namespace rizezivor
