#pragma once

#include "common/text/String.h"

#include <string_view>
#include <vector>

namespace app {

/// Text operations of the app on top of common::String. Unless a function says otherwise,
/// positions and lengths count user-perceived characters (grapheme clusters), and comparisons
/// treat canonically equivalent sequences (composed and decomposed "é") as equal.
class StringExtensions {
public:
    /// True when the first occurrence of s starts at 0; false for an empty s.
    static bool beginsWith(const common::String& text, const common::String& s);
    /// True when the last occurrence of s ends at the end; false for an empty s.
    static bool endsWith(const common::String& text, const common::String& s);
    /// Non-overlapping occurrences of s, ignoring diacritics but not case; 0 for an empty s.
    static int countInstances(const common::String& text, const common::String& s);
    /// The part before the first occurrence of s; empty when s is empty or absent.
    static common::String startToChar(const common::String& text, const common::String& s);
    /// True when the text is present and not empty (white space counts as content).
    static bool isNotBlank(const common::String& text) noexcept { return !text.isNull() && !text.isEmpty(); }

    /// The number of user-perceived characters.
    static int characterCount(const common::String& text);
    /// The character at the position, as a text. Throws common::IndexOutOfBoundsException for
    /// a position outside the text.
    static common::String characterAt(const common::String& text, int index);
    /// The characters from start up to, not including, end. Throws
    /// common::IndexOutOfBoundsException unless 0 <= start <= end <= length.
    static common::String substring(const common::String& text, int start, int end);

    /// Percent-encodes, as UTF-8, every character outside the query characters of an address
    /// (letters, digits and - . _ ~ ! $ & ' ( ) * + , ; = : @ / ?). "%" is encoded too.
    static common::String encodeUrl(const common::String& text);
    /// Replaces each "%" and two hexadecimal digits by that byte and reads the bytes as UTF-8;
    /// "+" stays. Null (none) when a "%" is not followed by two hexadecimal digits or the bytes
    /// are not UTF-8.
    static common::String decodeUrl(const common::String& text);

    /// Without the leading characters matching the prefix; unchanged when it does not match.
    static common::String deletingPrefix(const common::String& text, const common::String& prefix);
    /// Without the trailing characters matching the suffix; unchanged when it does not match.
    static common::String deletingSuffix(const common::String& text, const common::String& suffix);

    /// The text from the first code point not in the set; empty when every one is.
    static common::String trimmingLeadingCharacters(const common::String& text, std::u16string_view set);
    /// The text up to the last code point not in the set; empty when every one is.
    static common::String trimmingTrailingCharacters(const common::String& text, std::u16string_view set);
    /// Both of the above with the same set.
    static common::String trim(const common::String& text, std::u16string_view set);
    /// The code-unit offsets at which user-perceived characters start, followed by the length.
    static std::vector<int> graphemeBoundaries(const common::String& text);

    /// Blank, tab, line ends and the other Unicode white-space characters of the Basic Plane.
    static std::u16string_view whitespaceAndNewlines();
};

} // namespace app
