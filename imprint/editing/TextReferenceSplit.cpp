/*
 * Joins text and reference into one string for editing and separates them again at the last line
 * break. The last line counts as the reference only if it still resembles the previous one;
 * otherwise everything stays text.
 */
#include "imprint/editing/TextReferenceSplit.h"

namespace imprint {

bool TextReferenceSplit::isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Line breaks are not included, so trimming can keep blank lines at the edges or remove them, as
// the caller chooses.
bool TextReferenceSplit::isWhiteSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

common::String TextReferenceSplit::trimmed(const common::String& text, bool lineBreaksToo) {
    auto trims = [lineBreaksToo](char16_t c) { return isWhiteSpace(c) || (lineBreaksToo && isLineBreak(c)); };
    int begin = 0, end = text.length();
    while (begin < end && trims(text[begin])) ++begin;
    while (end > begin && trims(text[end - 1])) --end;
    return text.substring(begin, end);
}

common::String TextReferenceSplit::shownText(const common::String& text, const common::String& reference) {
    common::String shown = trimmed(text, false);
    // Without a reference no line break is added.
    if (!reference.isEmpty()) shown.append(u'\n').append(trimmed(reference, false));
    return shown;
}

// With the reference "Genesis 1:1", the probe is "Gene"; an edited "Light\nGenesis 1:2" gives the
// text "Light" and the reference "Genesis 1:2". The unsplit result is returned untrimmed with an
// empty reference.
TextReferenceSplit::Parts TextReferenceSplit::split(const common::String& edited, const common::String& currentReference,
                                                    bool referencePresent) {
    Parts whole{edited, u""};
    if (!referencePresent) return whole;
    int lastBreak = -1;
    for (int i = 0; i < edited.length(); ++i) {
        if (isLineBreak(edited[i])) lastBreak = i;
    }
    if (lastBreak < 0) return whole;
    const common::String lastLine = edited.substring(lastBreak + 1);
    // Probed as shown (trimmed): a reference that came with white space before it still finds
    // its line; one of white space alone claims none.
    const common::String shownReference = trimmed(currentReference, false);
    if (shownReference.isEmpty()) return whole;
    // Four characters at most are compared, so the rest of the reference may be edited; they may
    // stand anywhere in the last line.
    const common::String probe = shownReference.substring(0, std::min(4, shownReference.length()));
    if (!lastLine.contains(probe.view())) return whole;
    // The first part still ends with the break, which trimming removes.
    return {trimmed(edited.substring(0, lastBreak + 1), true), trimmed(lastLine, false)};
}

}  // namespace imprint
