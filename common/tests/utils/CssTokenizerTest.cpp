// A style sheet's tokens as CSS reads them: comments only outside strings and addresses,
// escapes decoded, a line continued in a string, and the tokens end to end over the text;
// what a sheet names read from them (another host, its imports).

#include "common/utils/CssReading.h"
#include "common/utils/CssTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

using Type = CssToken::Type;

// What a case states of each token. Offsets are left out because the loop in the first test
// derives them from the token before.
struct Expected {
    Type type;
    std::string value;
};

// Writes each token as its type's enum number and its value, such as "3[a] " for a type numbered
// 3, so that a failed check shows the whole reading at once.
std::string describe(const std::vector<CssToken>& tokens) {
    std::string text;
    for (const CssToken& token : tokens) text += std::to_string(static_cast<int>(token.type)) + "[" + token.value + "] ";
    return text;
}

TEST(CssTokenizerTest, TokensAreReadAsCssReadsThem) {
    const struct {
        // The C++ literal doubles each CSS backslash: "\\31 0px" is the CSS \31 0px, where hex 31
        // is "1" and the one space after it ends the escape, giving "10px".
        std::string css;
        // Values are decoded text without quotes or "url(" around them; white space and comments
        // have an empty value though they cover characters. Zero, a surrogate, a number past
        // 10FFFF and a stray byte each become U+FFFD.
        std::vector<Expected> tokens;
    } cases[] = {
        {"url(/*),url(http://h/a.png)", {{Type::Url, "/*"}, {Type::Comma, ","}, {Type::Url, "http://h/a.png"}}},
        {"url(\"/*\")", {{Type::Function, "url"}, {Type::String, "/*"}, {Type::CloseParen, ")"}}},
        {"URL(  'a' )", {{Type::Function, "URL"}, {Type::Whitespace, ""}, {Type::String, "a"}, {Type::Whitespace, ""},
                         {Type::CloseParen, ")"}}},
        {"'ht\\\ntp:/\\\r\n/h/c.png'", {{Type::String, "http://h/c.png"}}},
        {"url(http\\9:/\\9/h/d.png)", {{Type::Url, "http\t:/\t/h/d.png"}}},
        {"\"a/*b*/c\"/* c */d", {{Type::String, "a/*b*/c"}, {Type::Comment, ""}, {Type::Ident, "d"}}},
        {"url( a b )", {{Type::BadUrl, "ab "}}},
        {"url(a\"b)c", {{Type::BadUrl, "a\"b"}, {Type::Ident, "c"}}},
        {"\\31 0px \\68ttp", {{Type::Ident, "10px"}, {Type::Whitespace, ""}, {Type::Ident, "http"}}},
        {"1.5e3px -.5% +a --x", {{Type::Dimension, "1.5e3px"}, {Type::Whitespace, ""}, {Type::Percentage, "-.5%"},
                                 {Type::Whitespace, ""}, {Type::Delim, "+"}, {Type::Ident, "a"},
                                 {Type::Whitespace, ""}, {Type::Ident, "--x"}}},
        {"<!-- --> @import #x # ", {{Type::Cdo, "<!--"}, {Type::Whitespace, ""}, {Type::Cdc, "-->"}, {Type::Whitespace, ""},
                                    {Type::AtKeyword, "import"}, {Type::Whitespace, ""}, {Type::Hash, "x"},
                                    {Type::Whitespace, ""}, {Type::Delim, "#"}, {Type::Whitespace, ""}}},
        {"\"ab\ncd", {{Type::BadString, "ab"}, {Type::Whitespace, ""}, {Type::Ident, "cd"}}},
        {"'open", {{Type::String, "open"}}},
        {"a\\0 b\\110000 c\\d800  \xff", {{Type::Ident, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD"},
                                           {Type::Whitespace, ""}, {Type::Ident, "\xEF\xBF\xBD"}}},
        {"\\\n", {{Type::Delim, "\\"}, {Type::Whitespace, ""}}},
        {"a\\", {{Type::Ident, "a\xEF\xBF\xBD"}}},
        {"/* open", {{Type::Comment, ""}}},
        {"{;:[]}", {{Type::OpenCurly, "{"}, {Type::Semicolon, ";"}, {Type::Colon, ":"}, {Type::OpenSquare, "["},
                    {Type::CloseSquare, "]"}, {Type::CloseCurly, "}"}}},
    };
    for (const auto& c : cases) {
        const std::vector<CssToken> tokens = CssTokenizer::tokensOf(c.css);
        // Must stop the test here: the loop below indexes both lists by the same i, and a longer
        // token list would read past the expected one.
        ASSERT_EQ(tokens.size(), c.tokens.size()) << c.css << ": " << describe(tokens);
        std::size_t at = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_EQ(tokens[i].type, c.tokens[i].type) << c.css << ": " << describe(tokens);
            EXPECT_EQ(tokens[i].value, c.tokens[i].value) << c.css;
            EXPECT_EQ(tokens[i].start, at) << c.css << " token " << i << " follows the one before";
            // A token that took no characters would pass the check on its start, so it is ruled
            // out here.
            EXPECT_GT(tokens[i].end, tokens[i].start) << c.css;
            at = tokens[i].end;
        }
        // Catches text dropped after the last token, which the checks within the loop can't see;
        // an unclosed comment has to reach the end too.
        EXPECT_EQ(at, c.css.size()) << c.css << ": the tokens cover the text";
    }
}

TEST(CssTokenizerTest, AnotherHostIsFoundWhereverCssReadsAnAddress) {
    const char* named[] = {
        "background:url(/*),url(http://host/a.png)",
        "background:url(\"/*\"),url(\"http://host/b.png\")",
        "background:url('ht\\\ntp:/\\\n/host/c.png')",
        "background:url(http\\9:/\\9/host/d.png)",
        "background:url(\\2f\\2f host/e.png)",
        "background:url(\\\\\\\\host/f.png)",
        "background:url(\\1 //host/g.png)",
        "background:image-set(\"//host/h.png\" 1x)",
        "@import 'HTTPS:host/i.css';",
        "@font-face{src:url(/*),url(ftp://host/j.woff)}",
        "p{background:u\\72l(\"http://host/k.png\")}",
    };
    for (const char* css : named) EXPECT_TRUE(CssReading::namesOtherHost(css)) << css;
    // Slashes that name no host: in a comment, in a font's size and line height, in a relative
    // path, and in a data address.
    const char* inside[] = {
        "/* from http://example.org, see //notes */ p { color: red }",
        "p{background:url(pictures/a.png)} q{font:12px/1.5 serif;content:\"a/b\"}",
        "p{background:url(\"data:image/png;base64,AAAA\")}",
        "@font-face{src:url(fonts/f.woff)}",
    };
    for (const char* css : inside) EXPECT_FALSE(CssReading::namesOtherHost(css)) << css;
    // White space, comments and quotes go, and so does the tab that \9 decodes to, so "c\9 d"
    // reads as cd.
    EXPECT_EQ(CssReading::readAsCss("a { b : \"c\\9 d\" } /* e */ url( f )"), "a{b:cd}url(f)");
}

TEST(CssTokenizerTest, ImportsAreTheAddressesOfImportRules) {
    // The space in 'c\2e css' ends the escape; without it the hex digits would run on into the
    // "c". An import of the bare word x gives no address, and neither do the later url() of a
    // plain rule, the comment or the string. Results keep the sheet's order.
    EXPECT_EQ(CssReading::importedAddresses("@import \"a.css\"; @IMPORT url(b.css) screen; @import url( 'c\\2e css' );"
                                            "@import/**/\"d.css\"; @import x; p { background: url(e.png) }"
                                            "/* @import 'f.css'; */ q { content: \"@import 'g.css'\" }"),
              (std::vector<std::string>{"a.css", "b.css", "c.css", "d.css"}));
}

} // namespace
} // namespace common
