#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common {

/// One token of a style sheet's text as CSS reads it (CSS Syntax Level 3), and the comments
/// between them, so that the tokens of a text lie end to end over all of it.
struct CssToken {
    enum class Type {
        Comment,  // not a token to CSS, which passes over it
        Whitespace,
        String,
        BadString,  // a string cut short by a line feed
        Url,        // an unquoted url(...)
        BadUrl,     // an unquoted url(...) that CSS throws away (a quotation mark, a space inside ...)
        Ident,
        Function,  // a name and "("
        AtKeyword,
        Hash,
        Delim,
        Number,
        Percentage,
        Dimension,
        Cdo,  // "<!--"
        Cdc,  // "-->"
        Colon,
        Semicolon,
        Comma,
        OpenSquare,
        CloseSquare,
        OpenParen,
        CloseParen,
        OpenCurly,
        CloseCurly,
    };

    Type type = Type::Delim;
    /// What CSS reads, in UTF-8, escapes decoded: a name's, a string's and an address's code
    /// points (a bad address's up to its end), a number as written (and a dimension's unit),
    /// a delimiter's or a bracket's character; empty for comments and white space.
    std::string value;
    /// Where it starts and ends in the text, in bytes.
    std::size_t start = 0;
    std::size_t end = 0;
};

/// Splits a style sheet's text (UTF-8; any byte that is none reads as U+FFFD) into its tokens
/// as CSS Syntax Level 3 does: comments only outside strings and addresses, escapes decoded
/// (an escaped line feed in a string continues its line, a hexadecimal escape takes one white
/// space after it), a quotation mark or a space inside an unquoted address makes it a bad one.
class CssTokenizer {
public:
    explicit CssTokenizer(std::string_view css);

    /// The next token; false at the end of the text.
    bool next(CssToken& token);
    /// Every token of the text.
    static std::vector<CssToken> tokensOf(std::string_view css);

private:
    struct CodePoint {
        char32_t value;
        std::size_t at;
    };

    char32_t peek(std::size_t ahead = 0) const;
    char32_t take();
    bool isValidEscape(std::size_t ahead) const;
    bool startsIdentSequence(std::size_t ahead) const;
    bool startsNumber(std::size_t ahead) const;
    void takeWhitespace();
    void takeComment();
    char32_t takeEscaped();
    std::string takeIdentSequence();
    std::string takeNumber();
    void takeString(CssToken& token, char32_t ending);
    void takeNumeric(CssToken& token);
    void takeIdentLike(CssToken& token);
    void takeUrl(CssToken& token);
    void takeBadUrlRest(CssToken& token);
    void takeFixed(CssToken& token, CssToken::Type type, std::size_t length);

    /// The text's code points after CSS's preprocessing (CR LF, CR and FF as LF, U+0000 as
    /// U+FFFD), each with where it starts in the text.
    std::vector<CodePoint> mText;
    std::size_t mPosition = 0;
    std::size_t mLength = 0;
};

} // namespace common
