#pragma once

#include "common/text/String.h"

namespace imprint {

/// The text and its reference edited as one plain text: the text, a line break, the reference.
/// Pure functions of the text-editing screen.
class TextReferenceSplit {
public:
    struct Parts {
        common::String text;
        common::String reference;
    };

    /// The text with white space (not line breaks) trimmed from both ends; with a reference, a
    /// line break and the reference, likewise trimmed.
    static common::String shownText(const common::String& text, const common::String& reference);
    /// The edited text back as text and reference. Only with a reference present at the start:
    /// when the last of two or more lines still holds the first four characters of the reference
    /// as shown (trimmed), it becomes the reference and the lines before it the text. Otherwise
    /// the whole edit is the text, unchanged, and the reference is empty.
    static Parts split(const common::String& edited, const common::String& currentReference, bool referencePresent);

    static bool isLineBreak(char16_t c);
    /// Space separators and tabs, not line breaks.
    static bool isWhiteSpace(char16_t c);
    static common::String trimmed(const common::String& text, bool lineBreaksToo);
};

}  // namespace imprint
