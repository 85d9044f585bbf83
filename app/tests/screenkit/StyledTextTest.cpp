// The styled text of captions: the allow-listed markup as runs, everything else as text or
// nothing, and its Pango markup read back by Pango's own parser to the same text.
#include "screenkit/StyledText.h"

#include <gtest/gtest.h>
#include <pango/pango.h>

namespace {

using app::StyledText;
using common::String;
using StyledRun = StyledText::Run;

/// The text Pango reads from the markup; nothing when Pango refuses it.
std::optional<std::string> pangoText(const std::string& markup) {
    char* text = nullptr;
    if (!pango_parse_markup(markup.c_str(), -1, 0, nullptr, &text, nullptr, nullptr)) return std::nullopt;
    std::string read(text);
    g_free(text);
    return read;
}

TEST(StyledTextTest, AllowListedMarkupBecomesRunsAndEverythingElseTextOrNothing) {
    struct Case {
        const char16_t* markup;
        std::vector<StyledRun> runs;
    };
    const Case cases[] = {
        {u"plain", {{u"plain"}}},
        {u"a <b>bold</b> and <i>slanted</i> word", {{u"a "}, {u"bold", true}, {u" and "}, {u"slanted", false, true}, {u" word"}}},
        {u"<STRONG>loud</STRONG><em>soft</em><u>lined</u>", {{u"loud", true}, {u"soft", false, true}, {u"lined", false, false, true}}},
        {u"<b><i>both</i></b>", {{u"both", true, true}}},
        {u"one<br>two<br/>three", {{u"one\ntwo\nthree"}}},
        {u"<p>first</p><p>second</p>", {{u"first\nsecond\n"}}},
        // Attributes are never read: no style, font or address from the text.
        {u"<span style=\"font-family: 'x'; font-weight: 900\">kept</span>", {{u"kept"}}},
        {u"<img src=\"http://127.0.0.1/x.png\">after", {{u"after"}}},
        {u"<a href=\"javascript:alert(1)\">link</a>", {{u"link"}}},
        {u"before<script>alert('x')</script>after", {{u"beforeafter"}}},
        {u"<style>b { color: red }</style>text", {{u"text"}}},
        {u"&amp; &lt;b&gt; &#233;&#xE9; &quot;&apos;&nbsp;", {{u"& <b> \u00e9\u00e9 \"'\u00a0"}}},
        {u"&unknown; &#0; &#xD800; &", {{u"&unknown; &#0; &#xD800; &"}}},
        {u"</b>closed first", {{u"closed first"}}},
        {u"<b>never closed", {{u"never closed", true}}},
        // Carriage returns stay themselves through Pango's reader (found by the fuzzer).
        {u"\r\r\r\ufffd\n", {{u"\r\r\r\ufffd\n"}}},
        {u"a\r\nb", {{u"a\r\nb"}}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.markup).toUtf8());
        auto styled = StyledText::parse(c.markup);
        ASSERT_TRUE(styled);
        EXPECT_EQ(styled->runs(), c.runs);
        // Pango reads the markup written from the runs back to the same text.
        EXPECT_EQ(pangoText(styled->pangoMarkup()), styled->plainText().toUtf8());
    }
}

TEST(StyledTextTest, UnreadableInputGivesNothing) {
    EXPECT_FALSE(StyledText::parse(u"a <b unclosed"));
    EXPECT_FALSE(StyledText::parse(u"<"));
    EXPECT_FALSE(StyledText::parse(String(std::u16string(StyledText::MaxLength + 1, u'a'))));
    EXPECT_TRUE(StyledText::parse(String(std::u16string(StyledText::MaxLength, u'a'))));
}

}  // namespace
