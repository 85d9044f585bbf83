/*
 * Copies a pattern character by character, replacing class and boundary escapes with explicit
 * ASCII sets and lookarounds. Set depth and quoting are tracked along the way, because they decide
 * whether an escape may be replaced. For example, "\d+" becomes "[0-9]+".
 */
#include "common/writer/AsciiClasses.h"

#include <string_view>

namespace common {

namespace {

constexpr std::u16string_view kWordSet = u"[a-zA-Z0-9_]";

std::u16string_view classFor(char16_t letter) {
    switch (letter) {
        case u'd': return u"[0-9]";
        case u'D': return u"[^0-9]";
        case u'w': return kWordSet;
        case u'W': return u"[^a-zA-Z0-9_]";
        case u's': return u"[\\t\\n\\x{0B}\\f\\r ]";
        case u'S': return u"[^\\t\\n\\x{0B}\\f\\r ]";
        default: return {};
    }
}

std::u16string_view boundaryFor(char16_t letter) {
    if (letter == u'b') {
        // A boundary has a word character on exactly one side: the first branch matches the end of
        // a word, the second its start. Lookarounds consume nothing, as with the escape they
        // replace.
        return u"(?:(?<=[a-zA-Z0-9_])(?![a-zA-Z0-9_])|(?<![a-zA-Z0-9_])(?=[a-zA-Z0-9_]))";
    }
    if (letter == u'B') {
        return u"(?:(?<=[a-zA-Z0-9_])(?=[a-zA-Z0-9_])|(?<![a-zA-Z0-9_])(?![a-zA-Z0-9_]))";
    }
    return {};
}

} // namespace

String AsciiClasses::rewrite(const String& pattern) {
    if (pattern.isNull()) return pattern;
    String out;
    out.reserve(pattern.size() + 16);
    const std::u16string_view text = pattern.view();
    int classDepth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (quoted) {
            // Inside \Q...\E everything is literal.
            if (c == u'\\' && i + 1 < text.size() && text[i + 1] == u'E') quoted = false;
            // The backslash of "\E" is copied here and its "E" as an ordinary character in the
            // next round.
            out += c;
            continue;
        }
        if (c == u'\\' && i + 1 < text.size()) {
            // Taking both characters together keeps "\[" from changing the depth and leaves the
            // "d" after an escaped backslash alone.
            char16_t next = text[++i];
            std::u16string_view replacement = classFor(next);
            // Lookarounds cannot stand inside a set, so there "\b" and "\B" are copied unchanged.
            if (replacement.empty() && classDepth == 0) replacement = boundaryFor(next);
            if (!replacement.empty()) {
                out += replacement;  // a nested set is valid inside a set as well
            } else {
                out += c;
                out += next;
                if (next == u'Q') quoted = true;
            }
            continue;
        }
        if (c == u'[') ++classDepth;
        if (c == u']' && classDepth > 0) --classDepth;
        out += c;
    }
    return out;
}

} // namespace common
