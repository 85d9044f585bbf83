/*
 * Checks the functions of PageEscapes that prepare text for one place in a page each, and those
 * that judge URLs. Every test runs a table of inputs and expected results, and the checks do not
 * stop at a failing row, so one run shows all rows that fail. The tests share no state. The tables
 * also show that the forms cannot be exchanged: a single quote becomes \' in a script string and
 * \27 in CSS, and stays as it is in JSON.
 */
#include "common/writer/PageEscapes.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(PageEscapesTest, ScriptStringsCannotBeLeftOrClosed) {
    struct Case {
        const char16_t* text;
        const char16_t* escaped;
    };
    // Quotes and backslashes get a backslash, so the string cannot end early. Angle brackets
    // become \x3C and \x3E because the HTML parser ends a script element at its end tag even
    // inside a quoted string. U+2028 and U+2029 count as line ends in older JavaScript, where they
    // would break the string.
    const Case cases[] = {
        {u"plain", u"plain"},
        {u"it's", u"it\\'s"},
        {u"say \"hi\"", u"say \\\"hi\\\""},
        {u"back\\slash", u"back\\\\slash"},
        {u"</script><script>", u"\\x3C/script\\x3E\\x3Cscript\\x3E"},
        {u"a&b", u"a\\x26b"},
        {u"line\nend\r", u"line\\nend\\r"},
        {u"sep\u2028para\u2029", u"sep\\u2028para\\u2029"},
        {u"nul\u0001", u"nul\\x01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageEscapes::escapeJsString(c.text), String(c.escaped)) << String(c.text);
    }
    // The literal form adds the single quotes around the escaped text.
    EXPECT_EQ(PageEscapes::jsStringLiteral(u"a'b"), u"'a\\'b'");
}

TEST(PageEscapesTest, CssStringsCannotBeLeft) {
    struct Case {
        const char16_t* text;
        const char16_t* escaped;
    };
    // The space after each hex escape belongs to the escape and ends it. Without it, a'b would
    // become \27b, which CSS reads as the one character U+027B.
    const Case cases[] = {
        {u"fonts/DejaVuSans.ttf", u"fonts/DejaVuSans.ttf"},
        {u"a'b", u"a\\27 b"},
        {u"a\"b", u"a\\22 b"},
        {u"x);}", u"x\\29 \\3B \\7D "},
        {u"</style>", u"\\3C /style\\3E "},
        {u"back\\", u"back\\5C "},
        {u"new\nline", u"new\\0A line"},
        {u"\u2028", u"\\2028 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageEscapes::escapeCssString(c.text), String(c.escaped)) << String(c.text);
    }
}

TEST(PageEscapesTest, UriPathsKeepUnreservedCharactersAndEncodeEveryOtherUtf8Byte) {
    struct Case {
        const char16_t* path;
        const char16_t* encoded;
    };
    // The slash is kept because it separates the parts of the path. Other characters are encoded
    // byte by byte in UTF-8, so é becomes %C3%A9. A percent sign is encoded too, so a path that is
    // already encoded would be encoded twice.
    const Case cases[] = {
        {u"", u""},
        {u"illustrations/a-b_c.d~e.jpg", u"illustrations/a-b_c.d~e.jpg"},
        {u"my picture (1).png", u"my%20picture%20%281%29.png"},
        {u"a?b#c&d%e+f", u"a%3Fb%23c%26d%25e%2Bf"},
        {u"\"<tab>\t", u"%22%3Ctab%3E%09"},
        {u"caf\u00E9.png", u"caf%C3%A9.png"},
        {u"\u6587/\U0001F600.png", u"%E6%96%87/%F0%9F%98%80.png"},
        {u"\u007F\u0080", u"%7F%C2%80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageEscapes::uriPath(String(c.path)), String(c.encoded)) << String(c.path).toUtf8();
    }
    // An absent string gives an empty path here, whereas jsonString below turns it into null.
    EXPECT_EQ(PageEscapes::uriPath(String()), String(u""));
}

TEST(PageEscapesTest, SchemesAreFoundAsBrowsersFindThem) {
    struct Case {
        const char16_t* url;
        // A null pointer stands for a URL without a scheme.
        const char16_t* scheme;
        bool http;
        bool absolute;
    };
    // Leading spaces and inner tabs are dropped and the scheme is put in lower case, so "
    // java\tscript:x" is found as javascript. A colon after a slash, as in dir/a:b, starts no
    // scheme, nor does one with nothing before it. /root/f.ttf is absolute although it has no
    // scheme.
    const Case cases[] = {
        {u"https://h", u"https", true, true},
        {u"HTTP://h", u"http", true, true},
        {u" java\tscript:x", u"javascript", false, true},
        {u"page.html", nullptr, false, false},
        {u"dir/a:b", nullptr, false, false},
        {u"/root/f.ttf", nullptr, false, true},
        {u":x", nullptr, false, false},
        {u"mailto:a@b", u"mailto", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageEscapes::getUrlScheme(c.url), String(c.scheme)) << String(c.url);
        EXPECT_EQ(PageEscapes::isHttpUrl(c.url), c.http) << String(c.url);
        EXPECT_EQ(PageEscapes::isAbsoluteUrl(c.url), c.absolute) << String(c.url);
    }
}

TEST(PageEscapesTest, JsonStringsStayInsideTheirQuotesAndTheScriptElement) {
    struct Case {
        const char16_t* text;
        const char16_t* literal;
    };
    const Case cases[] = {
        {u"", u"\"\""},
        {u"Gen 1:1", u"\"Gen 1:1\""},
        {u"it's", u"\"it's\""},
        {u"say \"hi\"", u"\"say \\\"hi\\\"\""},
        {u"a\\b", u"\"a\\\\b\""},
        {u"</script><!--", u"\"\\u003C/script\\u003E\\u003C!--\""},
        {u"x&y", u"\"x\\u0026y\""},
        {u"l1\nl2\r\t", u"\"l1\\nl2\\r\\t\""},
        {u"\u0001\u001F\u007F", u"\"\\u0001\\u001F\\u007F\""},
        {u"p\u2028q\u2029", u"\"p\\u2028q\\u2029\""},
        {u"\u05D0\u00E9", u"\"\u05D0\u00E9\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageEscapes::jsonString(c.text), String(c.literal)) << String(c.text);
    }
    // An absent string becomes the bare word null, so the script can tell it from the empty
    // string, which is a pair of quotes.
    EXPECT_EQ(PageEscapes::jsonString(String()), u"null");
}

TEST(PageEscapesTest, FramesOnlyForKnownVideoPlayersOverHttps) {
    struct Case {
        const char16_t* url;
        bool allowed;
    };
    // The scheme and host must match exactly, and the host has to end at a slash or at the end of
    // the URL. A longer host, a user part before @, a port, capitals and a leading space are
    // therefore all refused, even where a browser would reach the same player.
    const Case cases[] = {
        {u"https://www.youtube.com/embed/abc", true},
        {u"https://player.vimeo.com/video/1?autoplay=1", true},
        {u"https://www.dailymotion.com/embed/video/x1", true},
        {u"https://api.arclight.org/videoPlayerUrl?refId=1", true},
        {u"https://www.youtube.com", true},
        {u"http://www.youtube.com/embed/abc", false},
        {u"https://www.youtube.com.evil.example/embed", false},
        {u"https://www.youtube.com@evil.example/embed", false},
        {u"https://www.youtube.com:444/embed", false},
        {u"https://WWW.YOUTUBE.COM/embed", false},
        {u"https://evil.example/?www.youtube.com", false},
        {u" https://www.youtube.com/embed", false},
        {u"javascript://www.youtube.com/%0Aalert(1)", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        // The null row is caught before a String is made from it for the message.
        EXPECT_EQ(PageEscapes::isAllowedFrameUrl(c.url), c.allowed) << (c.url ? String(c.url).toUtf8() : "null");
    }
}

} // namespace
} // namespace common
