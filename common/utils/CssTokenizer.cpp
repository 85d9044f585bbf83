#include "common/utils/CssTokenizer.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace common {

namespace {

/// The end of the text: no code point of it after preprocessing is U+0000.
constexpr char32_t kCssEnd = 0;
constexpr char32_t kCssReplacement = 0xFFFD;

bool cssIsNewline(char32_t c) { return c == U'\n'; }
bool cssIsWhitespace(char32_t c) { return c == U'\n' || c == U'\t' || c == U' '; }
bool cssIsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool cssIsHexDigit(char32_t c) { return cssIsDigit(c) || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F'); }
bool cssIsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool cssIsIdentStart(char32_t c) { return cssIsLetter(c) || c >= 0x80 || c == U'_'; }
bool cssIsIdentCodePoint(char32_t c) { return cssIsIdentStart(c) || cssIsDigit(c) || c == U'-'; }
bool cssIsNonPrintable(char32_t c) { return c <= 0x08 || c == 0x0B || (c >= 0x0E && c <= 0x1F) || c == 0x7F; }

int cssHexValue(char32_t c) {
    if (cssIsDigit(c)) return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    return static_cast<int>(c - U'A') + 10;
}

void cssAppendUtf8(std::string& out, char32_t c) {
    char bytes[U8_MAX_LENGTH];
    std::size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(c));
    out.append(bytes, length);
}

bool cssEqualsIgnoringAsciiCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

CssToken::Type cssSingleCharacterType(char32_t c) {
    switch (c) {
        case U'(': return CssToken::Type::OpenParen;
        case U')': return CssToken::Type::CloseParen;
        case U',': return CssToken::Type::Comma;
        case U':': return CssToken::Type::Colon;
        case U';': return CssToken::Type::Semicolon;
        case U'[': return CssToken::Type::OpenSquare;
        case U']': return CssToken::Type::CloseSquare;
        case U'{': return CssToken::Type::OpenCurly;
        case U'}': return CssToken::Type::CloseCurly;
        default: return CssToken::Type::Delim;
    }
}

} // namespace

CssTokenizer::CssTokenizer(std::string_view css) : mLength(css.size()) {
    mText.reserve(css.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(css.data());
    const auto length = static_cast<std::int32_t>(css.size());
    std::int32_t i = 0;
    while (i < length) {
        const auto at = static_cast<std::size_t>(i);
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c == U'\r') {
            if (i < length && bytes[i] == '\n') ++i;
            c = U'\n';
        } else if (c == U'\f') {
            c = U'\n';
        } else if (c <= 0) {
            c = kCssReplacement;  // U+0000, or a byte that begins no code point
        }
        mText.push_back(CodePoint{static_cast<char32_t>(c), at});
    }
}

std::vector<CssToken> CssTokenizer::tokensOf(std::string_view css) {
    std::vector<CssToken> tokens;
    CssTokenizer tokenizer(css);
    CssToken token;
    while (tokenizer.next(token)) tokens.push_back(token);
    return tokens;
}

char32_t CssTokenizer::peek(std::size_t ahead) const {
    return mPosition + ahead < mText.size() ? mText[mPosition + ahead].value : kCssEnd;
}

char32_t CssTokenizer::take() {
    const char32_t c = peek();
    if (mPosition < mText.size()) ++mPosition;
    return c;
}

bool CssTokenizer::isValidEscape(std::size_t ahead) const {
    return peek(ahead) == U'\\' && !cssIsNewline(peek(ahead + 1));
}

bool CssTokenizer::startsIdentSequence(std::size_t ahead) const {
    const char32_t first = peek(ahead);
    if (first == U'-') return cssIsIdentStart(peek(ahead + 1)) || peek(ahead + 1) == U'-' || isValidEscape(ahead + 1);
    return cssIsIdentStart(first) || isValidEscape(ahead);
}

bool CssTokenizer::startsNumber(std::size_t ahead) const {
    char32_t first = peek(ahead);
    if (first == U'+' || first == U'-') first = peek(++ahead);
    if (cssIsDigit(first)) return true;
    return first == U'.' && cssIsDigit(peek(ahead + 1));
}

bool CssTokenizer::next(CssToken& token) {
    if (mPosition >= mText.size()) return false;
    token = CssToken{};
    token.start = mText[mPosition].at;
    const char32_t c = peek();
    if (c == U'/' && peek(1) == U'*') {
        takeComment();
        token.type = CssToken::Type::Comment;
    } else if (cssIsWhitespace(c)) {
        takeWhitespace();
        token.type = CssToken::Type::Whitespace;
    } else if (c == U'"' || c == U'\'') {
        take();
        takeString(token, c);
    } else if (startsNumber(0)) {
        takeNumeric(token);
    } else if (c == U'-' && peek(1) == U'-' && peek(2) == U'>') {
        takeFixed(token, CssToken::Type::Cdc, 3);
    } else if (startsIdentSequence(0)) {
        takeIdentLike(token);
    } else if (c == U'<' && peek(1) == U'!' && peek(2) == U'-' && peek(3) == U'-') {
        takeFixed(token, CssToken::Type::Cdo, 4);
    } else if (c == U'#' && (cssIsIdentCodePoint(peek(1)) || isValidEscape(1))) {
        take();
        token.type = CssToken::Type::Hash;
        token.value = takeIdentSequence();
    } else if (c == U'@' && startsIdentSequence(1)) {
        take();
        token.type = CssToken::Type::AtKeyword;
        token.value = takeIdentSequence();
    } else {
        take();
        token.type = cssSingleCharacterType(c);
        cssAppendUtf8(token.value, c);
    }
    token.end = mPosition < mText.size() ? mText[mPosition].at : mLength;
    return true;
}

void CssTokenizer::takeFixed(CssToken& token, CssToken::Type type, std::size_t length) {
    token.type = type;
    for (std::size_t i = 0; i < length; ++i) cssAppendUtf8(token.value, take());
}

void CssTokenizer::takeWhitespace() {
    while (cssIsWhitespace(peek())) take();
}

void CssTokenizer::takeComment() {
    mPosition += 2;
    while (mPosition < mText.size() && !(peek() == U'*' && peek(1) == U'/')) take();
    if (mPosition < mText.size()) mPosition += 2;
}

char32_t CssTokenizer::takeEscaped() {
    // The backslash is taken; a line feed after it is no escape, and never reaches here.
    const char32_t c = take();
    if (c == kCssEnd) return kCssReplacement;
    if (!cssIsHexDigit(c)) return c;
    std::uint32_t value = static_cast<std::uint32_t>(cssHexValue(c));
    for (int digits = 1; digits < 6 && cssIsHexDigit(peek()); ++digits) {
        value = value * 16 + static_cast<std::uint32_t>(cssHexValue(take()));
    }
    if (cssIsWhitespace(peek())) take();
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return kCssReplacement;
    return static_cast<char32_t>(value);
}

std::string CssTokenizer::takeIdentSequence() {
    std::string name;
    while (true) {
        if (cssIsIdentCodePoint(peek())) {
            cssAppendUtf8(name, take());
        } else if (isValidEscape(0)) {
            take();
            cssAppendUtf8(name, takeEscaped());
        } else {
            return name;
        }
    }
}

std::string CssTokenizer::takeNumber() {
    std::string number;
    const auto digits = [&] {
        while (cssIsDigit(peek())) cssAppendUtf8(number, take());
    };
    if (peek() == U'+' || peek() == U'-') cssAppendUtf8(number, take());
    digits();
    if (peek() == U'.' && cssIsDigit(peek(1))) {
        cssAppendUtf8(number, take());
        digits();
    }
    const char32_t e = peek();
    if ((e == U'e' || e == U'E') && (cssIsDigit(peek(1)) || ((peek(1) == U'+' || peek(1) == U'-') && cssIsDigit(peek(2))))) {
        cssAppendUtf8(number, take());
        if (!cssIsDigit(peek())) cssAppendUtf8(number, take());
        digits();
    }
    return number;
}

void CssTokenizer::takeNumeric(CssToken& token) {
    token.value = takeNumber();
    if (startsIdentSequence(0)) {
        token.type = CssToken::Type::Dimension;
        token.value += takeIdentSequence();
    } else if (peek() == U'%') {
        take();
        token.type = CssToken::Type::Percentage;
        token.value += '%';
    } else {
        token.type = CssToken::Type::Number;
    }
}

void CssTokenizer::takeString(CssToken& token, char32_t ending) {
    token.type = CssToken::Type::String;
    while (true) {
        const char32_t c = peek();
        if (c == kCssEnd) return;
        if (c == ending) {
            take();
            return;
        }
        if (cssIsNewline(c)) {
            token.type = CssToken::Type::BadString;
            return;
        }
        take();
        if (c != U'\\') {
            cssAppendUtf8(token.value, c);
        } else if (cssIsNewline(peek())) {
            take();  // a line continued: neither character is read
        } else if (peek() != kCssEnd) {
            cssAppendUtf8(token.value, takeEscaped());
        }
    }
}

void CssTokenizer::takeIdentLike(CssToken& token) {
    token.value = takeIdentSequence();
    if (peek() != U'(') {
        token.type = CssToken::Type::Ident;
        return;
    }
    take();
    if (cssEqualsIgnoringAsciiCase(token.value, "url")) {
        while (cssIsWhitespace(peek()) && cssIsWhitespace(peek(1))) take();
        const char32_t next = cssIsWhitespace(peek()) ? peek(1) : peek();
        if (next != U'"' && next != U'\'') {
            takeUrl(token);
            return;
        }
    }
    token.type = CssToken::Type::Function;
}

void CssTokenizer::takeUrl(CssToken& token) {
    token.type = CssToken::Type::Url;
    token.value.clear();
    takeWhitespace();
    while (true) {
        const char32_t c = take();
        if (c == U')' || c == kCssEnd) return;
        if (cssIsWhitespace(c)) {
            takeWhitespace();
            if (peek() == U')' || peek() == kCssEnd) {
                take();
                return;
            }
            takeBadUrlRest(token);
            return;
        }
        if (c == U'"' || c == U'\'' || c == U'(' || cssIsNonPrintable(c)) {
            cssAppendUtf8(token.value, c);
            takeBadUrlRest(token);
            return;
        }
        if (c == U'\\') {
            if (cssIsNewline(peek())) {
                cssAppendUtf8(token.value, c);
                takeBadUrlRest(token);
                return;
            }
            cssAppendUtf8(token.value, takeEscaped());
        } else {
            cssAppendUtf8(token.value, c);
        }
    }
}

void CssTokenizer::takeBadUrlRest(CssToken& token) {
    // What a bad address holds is kept too (escapes decoded), for readers that look for hosts.
    token.type = CssToken::Type::BadUrl;
    while (true) {
        const char32_t c = take();
        if (c == U')' || c == kCssEnd) return;
        if (c == U'\\' && !cssIsNewline(peek())) {
            cssAppendUtf8(token.value, takeEscaped());
        } else {
            cssAppendUtf8(token.value, c);
        }
    }
}

} // namespace common
