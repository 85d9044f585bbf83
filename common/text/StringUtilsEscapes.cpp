// Escapes and markup conversion: the StringUtils functions that make texts safe for XML, JSON and
// quoted values, and decode the character codes and escapes that publishers type.

#include "common/text/StringUtils.h"

#include "common/text/AsciiChars.h"
#include "common/text/Exceptions.h"
#include "common/text/Regex.h"
#include "common/text/StringUtilsChecks.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <string>

namespace common {

namespace {

void appendCodePoint(std::u16string& out, char32_t codePoint) {
    if (codePoint > 0xFFFF) {
        out.push_back(static_cast<char16_t>(U16_LEAD(codePoint)));
        out.push_back(static_cast<char16_t>(U16_TRAIL(codePoint)));
    } else {
        out.push_back(static_cast<char16_t>(codePoint));
    }
}

// Appends the text with every '<' and '>' written as an entity.
void appendWithBracketsEscaped(std::u16string& out, std::u16string_view text) {
    for (char16_t c : text) {
        if (c == u'<') {
            out += u"&lt;";
        } else if (c == u'>') {
            out += u"&gt;";
        } else {
            out.push_back(c);
        }
    }
}

// The entity for a character that XML text must not hold as it is, or an empty view. Without
// `markup` only the ampersand is encoded.
std::u16string_view xmlEntity(char16_t c, bool markup) {
    switch (c) {
    case u'&': return u"&amp;";
    case u'"': return markup ? u"&quot;" : u"";
    case u'\'': return markup ? u"&apos;" : u"";
    case u'<': return markup ? u"&lt;" : u"";
    case u'>': return markup ? u"&gt;" : u"";
    default: return u"";
    }
}

// Appends the text with every ampersand encoded exactly once: an existing "&amp;" is kept and
// any other '&' becomes "&amp;". With `markup`, quotes and brackets become entities as well.
// The output is sized first and written in place: page text is long and escapes can be dense.
void appendXmlEncoded(std::u16string& out, std::u16string_view text, bool markup, bool keepEncodedAmp = true) {
    std::size_t encodedSize = text.size();
    for (char16_t c : text) {
        if (c <= u'>') encodedSize += xmlEntity(c, markup).size();
    }
    const std::size_t start = out.size();
    out.resize(start + encodedSize);
    char16_t* const begin = out.data() + start;
    char16_t* dest = begin;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const std::u16string_view entity = c > u'>' ? std::u16string_view() : xmlEntity(c, markup);
        if (entity.empty()) {
            *dest++ = c;
            continue;
        }
        dest = std::copy(entity.begin(), entity.end(), dest);
        if (keepEncodedAmp && c == u'&' && text.substr(i + 1, 4) == u"amp;") i += 4;  // already encoded
    }
    out.resize(start + static_cast<std::size_t>(dest - begin));  // each kept "&amp;" was counted twice
}

bool containsName(const StringList& names, const String& name) {
    for (const String& candidate : names) {
        if (candidate == name) return true;
    }
    return false;
}

// One tag-like run of convertAngleBracketsForXml and what it becomes.
struct TagRun {
    enum class Kind { Escaped, Opening, Closing, SelfClosing };
    Kind kind = Kind::Escaped;
    int start = 0;
    int end = 0;
    String name;     // lower-cased
    String escaped;  // the run as text, with the lower-cased name, for the escaped form
};

// The length of the hexadecimal digit run at the index.
std::size_t hexRunLength(std::u16string_view text, std::size_t index) {
    std::size_t end = index;
    while (end < text.size() && AsciiChars::isHexDigit(text[end])) ++end;
    return end - index;
}

char32_t hexNumber(std::u16string_view digits) {
    char32_t value = 0;
    for (char16_t c : digits) value = value * 16 + static_cast<char32_t>(AsciiChars::hexDigitValue(c));
    return value;
}

// How many digits of a U+ run form the code: the standard notation pads with zeros to four
// digits and has at most six, up to U+10FFFF. Shorter runs are read whole.
std::size_t unicodeNotationDigits(std::u16string_view run) {
    if (run.size() <= 4) return run.size();
    if (run[0] == u'0') return 4;
    std::size_t digits = std::min<std::size_t>(run.size(), 6);
    while (digits > 4 && hexNumber(run.substr(0, digits)) > 0x10FFFF) --digits;
    return digits;
}

// Backslash-u codes not preceded by another backslash, each of one to four hexadecimal digits.
String decodeBackslashUCodes(const String& text) {
    std::u16string_view in = text.view();
    std::u16string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const bool isCode = in[i] == u'\\' && i + 2 < in.size() && in[i + 1] == u'u' &&
                            (i == 0 || in[i - 1] != u'\\') && AsciiChars::isHexDigit(in[i + 2]);
        if (!isCode) {
            out.push_back(in[i++]);
            continue;
        }
        const std::size_t digits = std::min<std::size_t>(hexRunLength(in, i + 2), 4);
        out.push_back(static_cast<char16_t>(hexNumber(in.substr(i + 2, digits))));
        i += 2 + digits;
    }
    return String(std::move(out));
}

// U+ codes (capital U), one to six hexadecimal digits as the notation allows.
String decodeUnicodeNotation(const String& text) {
    std::u16string_view in = text.view();
    std::u16string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const bool isCode =
            in[i] == u'U' && i + 2 < in.size() && in[i + 1] == u'+' && AsciiChars::isHexDigit(in[i + 2]);
        if (!isCode) {
            out.push_back(in[i++]);
            continue;
        }
        const std::size_t digits = unicodeNotationDigits(in.substr(i + 2, hexRunLength(in, i + 2)));
        appendCodePoint(out, hexNumber(in.substr(i + 2, digits)));
        i += 2 + digits;
    }
    return String(std::move(out));
}

const Regex& tagPattern() {
    static const Regex pattern = Regex::compile(u"\\<.*?>");
    return pattern;
}

const Regex& tagLikeRunPattern() {
    static const Regex pattern = Regex::compile(u"<(/?)(\\w+)(\\s*)(.*?)(\\s*)(/?)>");
    return pattern;
}

} // namespace

// One pass does what turning every "&amp;" back into '&' and then every '&' into "&amp;" does.
String StringUtils::encodeAmpForXml(const String& text) {
    std::u16string out;
    appendXmlEncoded(out, text.view(), false);
    return String(std::move(out));
}

String StringUtils::encodeForXml(const String& text) {
    std::u16string out;
    appendXmlEncoded(out, text.view(), true);
    return String(std::move(out));
}

String StringUtils::escapeForXml(const String& text) {
    std::u16string out;
    appendXmlEncoded(out, text.view(), true, false);
    return String(std::move(out));
}

String StringUtils::escapeAmpForXml(const String& text) {
    std::u16string out;
    appendXmlEncoded(out, text.view(), false, false);
    return String(std::move(out));
}

bool StringUtils::isXmlCharacter(char32_t codePoint) {
    return codePoint == 0x9 || codePoint == 0xA || codePoint == 0xD || (codePoint >= 0x20 && codePoint <= 0xD7FF) ||
           (codePoint >= 0xE000 && codePoint <= 0xFFFD) || (codePoint >= 0x10000 && codePoint <= 0x10FFFF);
}

String StringUtils::removeNonXmlCharacters(const String& text) {
    const std::u16string_view in = text.view();
    auto allowedAt = [&in](std::size_t i, std::size_t& length) {
        length = 1;
        if (U16_IS_LEAD(in[i])) {
            if (i + 1 < in.size() && U16_IS_TRAIL(in[i + 1])) {
                length = 2;
                return true;
            }
            return false;
        }
        return isXmlCharacter(in[i]);
    };
    std::size_t length = 0;
    std::size_t i = 0;
    while (i < in.size() && allowedAt(i, length)) i += length;
    if (i == in.size()) return text; // the common case: nothing to remove
    std::u16string out(in.substr(0, i));
    for (; i < in.size(); i += length) {
        if (allowedAt(i, length)) out.append(in.substr(i, length));
    }
    return String(std::move(out));
}

String StringUtils::encodeForJson(const String& text) {
    if (text.isNull()) return text;
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    std::u16string out;
    out.reserve(text.size() + 8);
    for (char16_t c : text) {
        const char16_t letter = (c == u'"' || c == u'/' || c == u'\\') ? c : AsciiChars::escapeLetterOf(c);
        if (letter != 0) {
            out.push_back(u'\\');
            out.push_back(letter);
        } else if (c < 0x80) {
            out.push_back(c);
        } else {
            out += u"\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(c >> shift) & 0xF]);
        }
    }
    return String(std::move(out));
}

// Doubles apostrophes for an SQL string literal. Nothing in the libraries builds SQL from text:
// the database layer binds every value as a parameter, and this must not replace that.
String StringUtils::encodeForSql(const String& text) {
    StringUtilsChecks::requireText(text, "encodeForSql");
    return text.replace(u"'", u"''");
}

String StringUtils::quoteString(const String& text) {
    StringUtilsChecks::requireText(text, "quoteString");
    if (text.startsWith(u"\"") && text.endsWith(u"\"")) return text;
    return u"\"" + text + u"\"";
}

String StringUtils::convertLtGtToAngleBrackets(const String& text) {
    if (isBlank(text)) return text;
    return text.replace(u"&lt;", u"<").replace(u"&gt;", u">");
}

// Keeps the permitted tags that are well nested and escapes every other bracket. The result is
// built directly, without placeholder markers, so nothing in the input can turn into a bracket,
// and permitted tags are written bare (name only, no attributes): the text cannot carry
// attributes such as event handlers into a page.
String StringUtils::convertAngleBracketsForXml(const String& text, const StringList& pairedTagNames,
                                               const StringList& selfClosingTagNames) {
    StringUtilsChecks::requireText(text, "convertAngleBracketsForXml");
    std::vector<TagRun> runs;
    std::vector<std::size_t> openRuns;  // indexes into runs, most recent last
    Matcher matcher = tagLikeRunPattern().matcher(text);
    while (matcher.find()) {
        TagRun run;
        run.start = matcher.start();
        run.end = matcher.end();
        run.name = matcher.group(2).toLowerCase();
        const bool closing = !matcher.group(1).isEmpty();
        const bool selfClosing = !matcher.group(6).isEmpty();
        run.escaped = matcher.group(1) + run.name + matcher.group(3) + matcher.group(4) + matcher.group(5) +
                      matcher.group(6);

        if (selfClosing) {
            if (containsName(selfClosingTagNames, run.name)) run.kind = TagRun::Kind::SelfClosing;
        } else if (containsName(pairedTagNames, run.name)) {
            if (!closing) {
                run.kind = TagRun::Kind::Opening;
                openRuns.push_back(runs.size());
            } else if (!openRuns.empty() && runs[openRuns.back()].name == run.name) {
                run.kind = TagRun::Kind::Closing;
                openRuns.pop_back();
            }
        }
        runs.push_back(std::move(run));
    }
    // An opening tag that was never closed is text.
    for (std::size_t index : openRuns) runs[index].kind = TagRun::Kind::Escaped;

    std::u16string out;
    out.reserve(text.size() + 16);
    int position = 0;
    for (const TagRun& run : runs) {
        appendWithBracketsEscaped(out, text.view().substr(position, run.start - position));
        switch (run.kind) {
        case TagRun::Kind::Escaped:
            out += u"&lt;";
            appendWithBracketsEscaped(out, run.escaped.view());
            out += u"&gt;";
            break;
        case TagRun::Kind::Opening: out += u"<" + run.name.str() + u">"; break;
        case TagRun::Kind::Closing: out += u"</" + run.name.str() + u">"; break;
        case TagRun::Kind::SelfClosing: out += u"<" + run.name.str() + u"/>"; break;
        }
        position = run.end;
    }
    appendWithBracketsEscaped(out, text.view().substr(position));
    return String(std::move(out));
}

// Removes tag-like runs for display only. This is not a sanitiser: a '<' without a '>' later on
// its line stays, so the result must still be escaped wherever markup would be read.
String StringUtils::stripTags(const String& text) {
    if (text.isNull()) return String(u"");
    return tagPattern().replaceAll(text, u"");
}

// A backslash quotes the character after it when that is none of the known escapes, so JSON's
// "\/" gives '/' and no character is lost.
String StringUtils::unescapeBackslashString(const String& text) {
    StringUtilsChecks::requireText(text, "unescapeBackslashString");
    std::u16string_view in = text.view();
    std::u16string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        if (in[i] != u'\\') {
            out.push_back(in[i++]);
            continue;
        }
        if (i + 1 == in.size()) {  // a trailing lone backslash stays
            out.push_back(u'\\');
            ++i;
            continue;
        }
        const char16_t next = in[i + 1];
        if (AsciiChars::isOctalDigit(next)) {
            std::size_t end = i + 1;
            int value = 0;  // at most three digits: octal 777
            while (end < in.size() && end < i + 4 && AsciiChars::isOctalDigit(in[end])) {
                value = value * 8 + (in[end++] - u'0');
            }
            out.push_back(static_cast<char16_t>(value));
            i = end;
            continue;
        }
        if (next == u'u') {
            if (in.size() - i - 1 < 5) {  // too short for a code: the backslash is dropped
                out.push_back(u'u');
                i += 2;
                continue;
            }
            const std::u16string_view digits = in.substr(i + 2, 4);
            if (hexRunLength(digits, 0) != 4) {
                throw NumberFormatException("StringUtils::unescapeBackslashString: \\u" + toUtf8(digits) +
                                            " is not a hexadecimal character code");
            }
            out.push_back(static_cast<char16_t>(hexNumber(digits)));
            i += 6;
            continue;
        }
        // Backslash, quotes, '/' and any other character that is no escape letter stand for themselves.
        const char16_t control = AsciiChars::controlOfEscapeLetter(next);
        out.push_back(control != 0 ? control : next);
        i += 2;
    }
    return String(std::move(out));
}

// Backslash-u codes take at most four digits and U+ codes follow the Unicode notation (four to
// six digits, supplementary characters included), so letters and digits that follow a code stay
// text. Nothing here raises an error: a malformed code is left as it stands.
String StringUtils::convertCharCodesToString(const String& text) {
    StringUtilsChecks::requireText(text, "convertCharCodesToString");
    String decoded = decodeBackslashUCodes(text);
    if (!decoded.contains(u"U+")) return decoded;
    return decodeUnicodeNotation(decoded);
}

String StringUtils::bytesToHex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
    std::u16string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        out.push_back(kHexDigits[byte >> 4]);
        out.push_back(kHexDigits[byte & 0xF]);
    }
    return String(std::move(out));
}

} // namespace common
