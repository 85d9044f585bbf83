// Guitar chords of song books: "[G]" tokens in the lyrics become ruby annotations over the
// text that follows them.

#include "rizezivor/writer/DisplayWriter.h"

#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookSourceType.h"

#include <unicode/uchar.h>

namespace rizezivor {

using common::String;

namespace {

bool isNote(char16_t c) { return c >= u'A' && c <= u'G'; }
bool isAccidental(char16_t c) { return c == u'#' || c == u'b'; }
bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

/// White space as chords see it: Unicode separators except the no-break spaces, and the
/// ASCII control separators.
bool isChordWhiteSpace(char16_t c) { return u_isWhitespace(c) != 0; }

/// The length of a chord quality at the position ("maj", "min", "dim", "aug", "sus", "add",
/// "m"), 0 when none starts there.
int qualityLength(const String& text, int i) {
    static constexpr std::u16string_view kLong[] = {u"maj", u"min", u"dim", u"aug", u"sus", u"add"};
    for (auto quality : kLong) {
        if (text.view().substr(i, 3) == quality) return 3;
    }
    return text[i] == u'm' ? 1 : 0;
}

/// The end of a chord name that starts at `i`, or -1. A name is the no-chord sign N.C.
/// (points optional) or a root note with any run of qualities, digits and accidentals and an
/// optional "/" bass note. Scanned left to right without backtracking: each quality either
/// stands alone or is not a prefix of another token, so the first token that fits is right.
int chordNameEnd(const String& text, int i) {
    const int n = text.length();
    if (i >= n) return -1;
    if (text[i] == u'N') {
        ++i;
        if (i < n && text[i] == u'.') ++i;
        if (i >= n || text[i] != u'C') return -1;
        ++i;
        if (i < n && text[i] == u'.') ++i;
        return i;
    }
    if (!isNote(text[i])) return -1;
    ++i;
    while (i < n) {
        if (isAsciiDigit(text[i]) || isAccidental(text[i])) {
            ++i;
        } else if (int q = qualityLength(text, i); q > 0) {
            i += q;
        } else {
            break;
        }
    }
    if (i < n && text[i] == u'/') {
        if (i + 1 >= n || !isNote(text[i + 1])) return -1;
        i += 2;
        if (i < n && isAccidental(text[i])) ++i;
    }
    return i;
}

/// The end of the chord token "[name]" that starts at `start`, or -1; the name ends at
/// tokenEnd - 1.
int chordTokenEnd(const String& text, int start) {
    if (start >= text.length() || text[start] != u'[') return -1;
    const int nameEnd = chordNameEnd(text, start + 1);
    if (nameEnd < 0 || nameEnd >= text.length() || text[nameEnd] != u']') return -1;
    return nameEnd + 1;
}

} // namespace

bool DisplayWriter::isGuitarChordBook(const BookPtr& book) {
    return book && (book->isSongBook() || book->getBookSourceType() == BookSourceType::CHORDPRO);
}

bool DisplayWriter::isGuitarChordLine(const DisplayWriterInfo& info) const {
    const String& content = info.getContent();
    return isGuitarChordBook(info.getBook()) && content.contains(u'[') && content.contains(u']');
}

int DisplayWriter::getNextChordStart(const String& text, int from) {
    for (int i = text.indexOf(u'[', from < 0 ? 0 : from); i >= 0; i = text.indexOf(u'[', i + 1)) {
        if (chordTokenEnd(text, i) >= 0) return i;
    }
    return -1;
}

int DisplayWriter::getChordBaseTextEnd(const String& text, int start) {
    const int next = getNextChordStart(text, start);
    const int limit = next < 0 ? text.length() : next;
    int i = start;
    // The line already holds the markup of the earlier passes: the base text also ends where
    // a tag begins, so that a ruby never takes part of a tag.
    while (i < limit && !isChordWhiteSpace(text[i]) && text[i] != u'<') ++i;
    return i;
}

String DisplayWriter::getGuitarChordRubyHtml(const String& base, const String& chord) {
    return u"<ruby class=\"chord\">" + base + u"<rt>" + chord + u"</rt></ruby>";
}

String DisplayWriter::processGuitarChordsAsRuby(const String& text) {
    const int n = text.length();
    String result;
    result.reserve(text.size() + 64);
    int p = 0;
    for (int start = getNextChordStart(text, p); start >= 0; start = getNextChordStart(text, p)) {
        const int tokenEnd = chordTokenEnd(text, start);
        const String chord = text.substring(start + 1, tokenEnd - 1);
        result.append(text.view().substr(p, start - p));
        // Blanks after a chord stand before its ruby, so the chord sits on the next word.
        int i = tokenEnd;
        while (i < n && isChordWhiteSpace(text[i])) result += text[i++];
        const int e = getChordBaseTextEnd(text, i);
        if (i < e) {
            result += getGuitarChordRubyHtml(text.substring(i, e), chord);
            p = e;
        } else {
            result += getGuitarChordRubyHtml(mNbsp, chord);
            p = i;
        }
    }
    result.append(text.view().substr(p));
    return result;
}

} // namespace rizezivor
