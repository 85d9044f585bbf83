#include "common/utils/HtmlUtils.h"

#include "common/tests/xml/WellFormed.h"
#include "common/io/InputLimits.h"
#include "common/utils/HtmlParsedTree.h"

#include <gtest/gtest.h>
#include <gumbo.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using common::HtmlUtils;
using common::String;

namespace {

struct Case {
    const char16_t* input;
    const char16_t* expected;
};

template <typename Function>
void expectAll(const std::vector<Case>& cases, Function function) {
    for (const Case& c : cases) EXPECT_EQ(function(String(c.input)), String(c.expected)) << String(c.input);
}

TEST(HtmlUtilsTest, EscapeHtml) {
    EXPECT_TRUE(HtmlUtils::escapeHtml(String()).isNull());
    EXPECT_EQ(HtmlUtils::escapeHtml(u""), String(u""));
    EXPECT_EQ(HtmlUtils::escapeHtml(u"<a href=\"x\">'&'</a>\u00E9\n"),
              String(u"&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;\u00E9\n"));
}

TEST(HtmlUtilsTest, EscapePlainTextDecodesFirst) {
    const std::vector<Case> cases = {
        {u"  ", u"  "},
        {u"a &lt; b", u"a &lt; b"},
        {u"Tom &amp; Jerry", u"Tom &amp; Jerry"},
        {u"&AMP;", u"&amp;AMP;"},
        {u"&copy;", u"&amp;copy;"},
        {u"&a;", u"&amp;a;"},
        {u"&hellip;&nbsp;&quot;&apos;", u"\u2026\u00A0&quot;&#39;"},
    };
    expectAll(cases, [](const String& s) { return HtmlUtils::escapePlainTextForHtml(s); });
    EXPECT_TRUE(HtmlUtils::escapePlainTextForHtml(String()).isNull());
}

TEST(HtmlUtilsTest, DecodeEntities) {
    const std::vector<Case> cases = {
        {u"&#65;&#x62;", u"Ab"},
        {u"&#x1F600;", u"\U0001F600"},
        {u"&#x110000;", u""},
        {u"&#1F;", u""},
        {u"&#X41;", u"&#X41;"},
        {u"&#99999999999;", u""},
        {u"&unknown; &lt;", u"&unknown; <"},
        {u"a $1 &amp; \\0", u"a $1 & \\0"},
    };
    expectAll(cases, [](const String& s) { return HtmlUtils::decodeHtmlEntities(s); });
    EXPECT_EQ(HtmlUtils::parseInt(u"7fffffff", 16), 0x7fffffff);
    EXPECT_EQ(HtmlUtils::parseInt(u"80000000", 16), -1);
    EXPECT_EQ(HtmlUtils::parseInt(u"-2147483648", 10), -2147483647 - 1);
    EXPECT_EQ(HtmlUtils::parseInt(u"", 10), -1);
}

// Fragments as feeds write them: a safe one stays as it was written, an unsafe part goes.
TEST(HtmlUtilsTest, SanitizeKeepsSafeResults) {
    const std::vector<Case> cases = {
        {u"5 > 3", u"5 &gt; 3"},
        {u"a<b>b</b><script>x()</script>", u"a<b>b</b>"},
        {u"<p>a<!-- <script>x()</script> -->b</p>", u"<p>ab</p>"},
        {u"<p onclick=\"x()\">", u"<p></p>"},
        {u"<a href=\" JavaScript:x()\">t</a>", u"<a>t</a>"},
        {u"<img src=\"data:image/png;base64,AAAA\">", u"<img src=\"data:image/png;base64,AAAA\">"},
        {u"<p>x</p><iframe src=\"about:blank\">  </iframe>", u"<p>x</p>"},
        {u"<iframe src=\"https://v.example/e/1\"></iframe>", u"<iframe src=\"https://v.example/e/1\"></iframe>"},
        {u"<form><input></form><p>after</p>", u"<p>after</p>"},
        {u"<B>Tom &amp; Jerry</B> <a href='http://x.example/?a=1&amp;b=2'>l</a>",
         u"<B>Tom &amp; Jerry</B> <a href='http://x.example/?a=1&amp;b=2'>l</a>"},
    };
    expectAll(cases, [](const String& s) { return HtmlUtils::sanitizeHtmlFragment(s); });
    EXPECT_TRUE(HtmlUtils::sanitizeHtmlFragment(String()).isNull());
    EXPECT_EQ(HtmlUtils::sanitizeHtmlFragment(u""), String(u""));
}

// Hostile fragments, rebuilt from the allowed parts of the tree a browser would read.
TEST(HtmlUtilsTest, SanitizeRebuildsHostileFragments) {
    const std::vector<Case> cases = {
        {u"<b>x</b><script>alert(1)", u"<b>x</b>"},
        {u"<img/src=\"x\"/onerror=alert(1)>", u"<img src=\"x\">"},
        // An unquoted value runs to the ">", so the handler here is part of the address.
        {u"<img/src=x/onerror=alert(1)>", u"<img/src=x/onerror=alert(1)>"},
        {u"<a href=\"jav&#x61;script:alert(1)\">t</a>", u"<a>t</a>"},
        {u"<a href=\"java\tscript:alert(1)\">t</a>", u"<a>t</a>"},
        {u"<a href=\"java&#10;script:alert(1)\">t</a>", u"<a>t</a>"},
        {u"<a href=\"&#1;javascript:alert(1)\">t</a>", u"<a>t</a>"},
        {u"<img src=\"data:image/svg+xml;base64,PHN2Zz4=\">", u"<img>"},
        {u"<iframe src=\"data:text/html;base64,AAAA\"></iframe>", u"<iframe></iframe>"},
        {u"<p style=\"background:url(javascript:x)\">t</p>", u"<p>t</p>"},
        {u"<b>a</b><a title='", u"<b>a</b>"},
        {u"<b>a</b><!-- open", u"<b>a</b>"},
        {u"<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\"></noscript>", u""},
        {u"<math><mtext><table><mglyph><style><img src=x onerror=alert(1)>", u""},
        {u"<div><textarea><img src=x onerror=alert(1)></textarea></div>", u"<div></div>"},
        {u"<a href=\"http://x.example\">unclosed link", u"<a href=\"http://x.example\">unclosed link</a>"},
        {u"<p>x</p></div></body><p>y</p>", u"<p>x</p><p>y</p>"},
        {u"<custom-tag data-x=1>kept text</custom-tag>", u"kept text"},
        // A tag named "scr<script", then text, as a browser reads them.
        {u"<scr<script>ipt>alert(1)</script>", u"ipt&gt;alert(1)"},
        // An end tag that closes nothing is dropped, not kept inside the text around it.
        {u"a </script> b", u"a  b"},
        {u"x</div>y <b>z</b>", u"xy <b>z</b>"},
    };
    expectAll(cases, [](const String& s) { return HtmlUtils::sanitizeHtmlFragment(s); });
}

// Text outside tags is the fragment's, whatever it reads like: words that look like an
// attribute, a handler or an address, and the tags around them, stay as written.
TEST(HtmlUtilsTest, SanitizeKeepsTextOutsideTags) {
    const String unchanged[] = {
        u"<p>Let x be one = two and y be only = three.</p>",
        u"<code>var onload = init;</code>",
        u"<p>Copy src = file:///etc/hosts or href = javascript:void(0) by hand.</p>",
        u"<p>Set data = x, srcdoc = \"y\" and style = z; then script = 1.</p>",
        u"<i>a onclick = b</i> and <b>c onerror=d</b>",
        u"<p>Write &lt;script&gt; or &lt;!-- in the text, not a tag.</p>",
        u"<p>It\u2019s \"quoted\" and 'single' = true</p>",
        u"<ul><li>on = off</li><li>src=file:x</li></ul>",
    };
    for (const String& fragment : unchanged) {
        EXPECT_EQ(HtmlUtils::sanitizeHtmlFragment(fragment), fragment);
        EXPECT_EQ(HtmlUtils::sanitizeHtmlFragmentWithoutIds(fragment), fragment);
    }
    // Rebuilt around a part that goes, the text reads the same.
    EXPECT_EQ(HtmlUtils::sanitizeHtmlFragment(u"<p onclick=\"x()\">one = two, src = file:a</p><script>x()</script>"),
              String(u"<p>one = two, src = file:a</p>"));
    EXPECT_EQ(HtmlUtils::sanitizeXhtmlFragment(u"<code>var onload = init;</code>"),
              String(u"<code>var onload = init;</code>"));
}

// A cleaned fragment is what its cleaning keeps: cleaned again, it stays as it is, in both forms.
TEST(HtmlUtilsTest, SanitizeAgainChangesNothing) {
    std::vector<String> fragments = {
        // An entity the first cleaning decodes into text that reads like a handler.
        u"<p>a onx&#61;y</p><script>x()</script>",
        // Quotes of a text written back with no tag left, then read as plain text.
        u"<custom-tag>it's \"so\"</custom-tag>",
        // Lines at the start of a pre, of which the parser drops the first.
        u"<pre>\n\nx</pre><b>open",
        // What an iframe holds is text that is never shown.
        u"<iframe src=\"https://v.example/e\">&lt;b&gt;</iframe><b>open",
        u"<p>Footer &copy; <a href=\"https://x.example/?a=1&amp;b=2\" onclick=\"x()\">site</a></p>",
        u"<table>x<tr><td>a</table><a><p>b</a>c",
        // An element left out but for its content changes what a later tag closes: a scope's
        // bound, one between a heading and the next, a list within a list item.
        u"<p>a<marquee>b</p>c</marquee>d",
        u"<h1><x-y><h2>z</h2></x-y></h1>",
        u"<ul><li>a<menu><li>b</menu></ul>",
        u"<scr<script>ipt>alert(1)</script>",
        u"<p>x</p><!-- open",
        u"5 > 3 & 'so'",
    };
    // More paragraphs than the bound on tags once their end tags are written.
    String paragraphs;
    for (int i = 0; i < 10001; ++i) paragraphs += u"<p>x";
    fragments.push_back(paragraphs + u"<b>open");
    // Past the bound on tags, shown as text: as XHTML, with the characters the parser reads
    // otherwise (line ends, control characters, noncharacters) as it reads them.
    String tags;
    for (int i = 0; i < 20001; ++i) tags += u"<i>";
    fragments.push_back(tags + u"a\u007F\u0085b\rc\r\nd\u0001\uFDD0\U0001FFFEe");
    for (const String& fragment : fragments) {
        const String html = HtmlUtils::sanitizeHtmlFragment(fragment);
        EXPECT_EQ(HtmlUtils::sanitizeHtmlFragment(html), html) << fragment.toUtf8().substr(0, 80);
        const String xhtml = HtmlUtils::sanitizeXhtmlFragment(fragment);
        EXPECT_EQ(HtmlUtils::sanitizeXhtmlFragment(xhtml), xhtml) << fragment.toUtf8().substr(0, 80);
    }
}

// A link inside a link, which the parser builds around a table or inside an element left out
// (marquee), is never read back from its tags: the parser ends the outer link there and copies
// it into the blocks between, so the form written changed at each cleaning, more with each
// level, and the fragment showed as text once two more passes had not settled it. It is written
// as the parser reads it: the outer link ends before the inner one. After a table's cell, a link
// is no link's inner one.
TEST(HtmlUtilsTest, SanitizeWritesNoLinkInsideALink) {
    const std::vector<Case> cases = {
        // A link holding a video's poster, inside a link around a table.
        {u"<h2><a href=\"https://a.example/\">Watch<table><h2><a href=\"https://b.example/\"><video "
         u"poster=\"poster.png\" controls></video></a></h2></table></a></h2>",
         u"<h2><a href=\"https://a.example/\">Watch<h2></h2></a></h2><h2><a href=\"https://b.example/\">"
         u"<video poster=\"poster.png\" controls=\"\"></video></a></h2><table></table>"},
        // A link around a table inside a link.
        {u"<h1><a href=\"https://a.example/\">News<h1><table><a href=\"https://b.example/\">more</a></table></h1></a></h1>",
         u"<h1><a href=\"https://a.example/\">News<h1></h1></a></h1><h1><a href=\"https://b.example/\">more</a>"
         u"<table></table></h1>"},
        {u"<a href=\"https://a.example/\">a<marquee><a href=\"https://b.example/\">b</a></marquee>c</a>",
         u"<a href=\"https://a.example/\">a</a><a href=\"https://b.example/\">b</a>c"},
        {u"<a href=\"https://a.example/\">a<table><tr><td><a href=\"https://b.example/\">b</a></td></tr></table></a>",
         u"<a href=\"https://a.example/\">a<table><tbody><tr><td><a href=\"https://b.example/\">b</a></td></tr>"
         u"</tbody></table></a>"},
    };
    expectAll(cases, [](const String& s) { return HtmlUtils::sanitizeHtmlFragment(s); });
    for (const Case& c : cases) EXPECT_EQ(HtmlUtils::sanitizeHtmlFragment(c.expected), String(c.expected));
    // However deep they nest, the fragment is cleaned as markup, each link around its own text,
    // and stays so.
    const auto linkOf = [](int n) {
        return u"<a href=\"https://a.example/" + String::number(n) + u"\">" + String::number(n) + u" ";
    };
    String nested;
    for (int depth = 1; depth <= 32; ++depth) {
        SCOPED_TRACE(depth);
        nested += u"<h1>" + linkOf(depth) + u"<h1><table>";
        for (const String& cleaned : {HtmlUtils::sanitizeHtmlFragment(nested), HtmlUtils::sanitizeXhtmlFragment(nested)}) {
            for (int n = 1; n <= depth; ++n) ASSERT_TRUE(cleaned.contains(linkOf(n))) << cleaned.toUtf8();
        }
        const String html = HtmlUtils::sanitizeHtmlFragment(nested);
        EXPECT_EQ(HtmlUtils::sanitizeHtmlFragment(html), html);
        const String xhtml = HtmlUtils::sanitizeXhtmlFragment(nested);
        EXPECT_EQ(HtmlUtils::sanitizeXhtmlFragment(xhtml), xhtml);
    }
}

/// The elements around the text "after" in a page that holds the fragment in a div and then a
/// div of its own, as the feed pages hold an item and then their own button: empty when the
/// page's div stands alone, as written.
std::string aroundTheTextAfter(const String& fragment) {
    const std::string page = "<div>" + fragment.toUtf8() + "</div><div>after</div>";
    const common::HtmlParsedTree tree(page, false);
    if (!tree.isRead()) return "(not read)";
    std::vector<const GumboNode*> pending = {&tree.root()};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type == GUMBO_NODE_TEXT && std::string_view(node->v.text.text) == "after") {
            std::string around;
            for (const GumboNode* up = node->parent; up->type == GUMBO_NODE_ELEMENT; up = up->parent) {
                const GumboTag tag = up->v.element.tag;
                if (tag == GUMBO_TAG_HTML || tag == GUMBO_TAG_BODY || tag == GUMBO_TAG_DIV) continue;
                // Named by its start tag, or by its number where the parser made it itself.
                const GumboStringPiece& start = up->v.element.original_tag;
                around += start.length > 0 ? std::string(start.data, start.length)
                                           : std::string("<#").append(std::to_string(tag)).append(">");
            }
            return around;
        }
        if (node->type != GUMBO_NODE_ELEMENT) continue;
        for (unsigned int i = 0; i < node->v.element.children.length; ++i) {
            pending.push_back(static_cast<const GumboNode*>(node->v.element.children.data[i]));
        }
    }
    return "(lost)";
}

// A formatting element that another element's end tag ended ("</ul>", "</li>", "</div>") was
// kept as written: the parser gives it that end tag, but keeps it among its formatting elements
// and opens it again around what the page holds after the fragment, so the next feed item or
// the page's own button became the publisher's link. Such a fragment is written with its own
// end tags; one whose end tags HTML lets it leave out stays as it was written.
TEST(HtmlUtilsTest, SanitizeLeavesNoLinkOrFormattingOpenForThePageAfterTheFragment) {
    const std::vector<Case> cases = {
        {u"<li>a<li>b", u"<li>a<li>b"},
        {u"<li><a href=x>a<li>b</a>", u"<li><a href=\"x\">a</a></li><li><a href=\"x\">b</a></li>"},
        {u"<ul><li>a<li><a href=\"x\">b</ul>", u"<ul><li>a</li><li><a href=\"x\">b</a></li></ul>"},
        {u"<ul><li><a href=\"x\">a</li></ul>", u"<ul><li><a href=\"x\">a</a></li></ul>"},
        {u"<UL><LI><A HREF=\"x\">a</UL >", u"<ul><li><a href=\"x\">a</a></li></ul>"},
        {u"<div>a<b>b</div>", u"<div>a<b>b</b></div>"},
        {u"<a href=\"x\"><b>a</a>", u"<a href=\"x\"><b>a</b></a>"},
        {u"<span><i>a</span>", u"<span><i>a</i></span>"},
        {u"<ul><li><a href=\"x\">a</a><li>b</ul>", u"<ul><li><a href=\"x\">a</a><li>b</ul>"},
        {u"<B>a</B >", u"<B>a</B >"},
    };
    expectAll(cases, [](const String& s) { return HtmlUtils::sanitizeHtmlFragment(s); });
    expectAll(cases, [](const String& s) { return HtmlUtils::sanitizeHtmlFragmentWithoutIds(s); });
    for (const Case& c : cases) {
        for (const String& cleaned : {HtmlUtils::sanitizeHtmlFragment(c.input), HtmlUtils::sanitizeXhtmlFragment(c.input)}) {
            EXPECT_EQ(aroundTheTextAfter(cleaned), "") << cleaned.toUtf8();
        }
        EXPECT_EQ(HtmlUtils::sanitizeXhtmlFragment(HtmlUtils::sanitizeXhtmlFragment(c.input)),
                  HtmlUtils::sanitizeXhtmlFragment(c.input));
    }
}

// Fragments drawn at random from list items, lists, links, formatting, blocks, tables and
// elements the cleaner leaves out but for their content: cleaned, each stays as it is when
// cleaned again, in every form, and leaves nothing open for the page after it.
TEST(HtmlUtilsTest, SanitizedFragmentsOfListsAndLinksAreFinalAndEndWithin) {
    const std::vector<std::string> tokens = {
        "<li>", "</li>", "<a href=\"x\">", "</a>", "<ul>", "</ul>", "<ol>", "</ol>", "a", "b",
        "<p>", "</p>", "<b>", "</b>", "<i>", "</i>", "<div>", "</div>", "<span>", "</span>", "<dl>",
        "<dt>", "<dd>", "<h1>", "<table>", "<td>", "<marquee>", "<x-y>", "</x-y>", "<menu>", "</menu>"};
    std::mt19937 draw(117);
    for (int n = 0; n < 4000; ++n) {
        std::string text;
        for (auto count = 1 + draw() % 8; count > 0; --count) text += tokens[draw() % tokens.size()];
        SCOPED_TRACE(text);
        const String fragment = String::fromUtf8(text);
        const String html = HtmlUtils::sanitizeHtmlFragment(fragment);
        ASSERT_EQ(HtmlUtils::sanitizeHtmlFragment(html), html);
        ASSERT_EQ(aroundTheTextAfter(html), "") << html.toUtf8();
        const String withoutIds = HtmlUtils::sanitizeHtmlFragmentWithoutIds(fragment);
        ASSERT_EQ(HtmlUtils::sanitizeHtmlFragmentWithoutIds(withoutIds), withoutIds);
        const String xhtml = HtmlUtils::sanitizeXhtmlFragment(fragment);
        ASSERT_EQ(HtmlUtils::sanitizeXhtmlFragment(xhtml), xhtml);
        ASSERT_EQ(aroundTheTextAfter(xhtml), "") << xhtml.toUtf8();
    }
}

// Constructs left open are read once: the cleaner's work grows with its text (a pass of
// patterns over it grew with the square: seconds for 16,384 comments, minutes for 256 kB).
TEST(HtmlUtilsTest, SanitizeReadsUnclosedConstructsOnce) {
    struct Unclosed {
        const char16_t* start;
        const char16_t* unit;
        const char16_t* cleaned;  ///< of 16,384 units; null: shown as text
    };
    const Unclosed cases[] = {
        {u"<p>", u"<!--", u"<p></p>"},
        {u"<p>", u"<script", u"<p></p>"},
        {u"<p>", u"<script>", u"<p></p>"},
        // Far deeper than the reader's bound.
        {u"<p>", u"<svg>", nullptr},
        // No tag at all, only its starts: plain text.
        {u"x", u"<a", nullptr},
    };
    for (const Unclosed& c : cases) {
        SCOPED_TRACE(String(c.unit).toUtf8());
        String text(c.start);
        for (int i = 0; i < 16384; ++i) text += c.unit;
        const String cleaned = HtmlUtils::sanitizeHtmlFragment(text);
        EXPECT_TRUE(cleaned == (c.cleaned ? String(c.cleaned) : HtmlUtils::escapeHtml(text)))
            << cleaned.toUtf8().substr(0, 200);
        // At 256 kB, past the bound on tags: shown as text.
        while (text.length() < (256 << 10)) text += c.unit;
        EXPECT_TRUE(HtmlUtils::sanitizeHtmlFragment(text) == HtmlUtils::escapeHtml(text));
    }
    // One tag of 256 kB in attributes, whose parse grows with their square: shown as text.
    String tag(u"<p");
    for (int i = 0; tag.length() < (256 << 10); ++i) tag += u" a" + String::number(i);
    tag += u">x";
    EXPECT_TRUE(HtmlUtils::sanitizeHtmlFragment(tag) == HtmlUtils::escapeHtml(tag));
}

TEST(HtmlUtilsTest, SanitizeNeverKeepsScriptOrHandlers) {
    const std::vector<String> hostile = {
        u"<svg><script>alert(1)</script></svg>",
        u"<IMG SRC=JaVaScRiPt:alert(1)>",
        u"<a href=\"  vbscript:msgbox(1)\">v</a>",
        u"<video poster=javascript:alert(1)></video>",
        u"<div onmouseover\n=\nalert(1)>x</div>",
        u"<p>a</p><SCRIPT SRC=//evil.example/x.js></SCRIPT>",
        u"<base href=\"http://evil.example/\"><a href=\"x\">x</a>",
        u"<object data=\"javascript:alert(1)\"></object>",
    };
    for (const String& input : hostile) {
        std::string out = HtmlUtils::sanitizeHtmlFragment(input).toLowerCase().toUtf8();
        EXPECT_EQ(out.find("<script"), std::string::npos) << input;
        EXPECT_EQ(out.find("javascript"), std::string::npos) << input;
        EXPECT_EQ(out.find("vbscript"), std::string::npos) << input;
        EXPECT_EQ(out.find(" on"), std::string::npos) << input;
        EXPECT_EQ(out.find("<base"), std::string::npos) << input;
    }
}

TEST(HtmlUtilsTest, SanitizeEscapesFragmentsTooDeepToParse) {
    String deep;
    for (int i = 0; i < 20001; ++i) deep += u"<i>";
    deep += u"<img src=x onerror=alert(1)>";
    String result = HtmlUtils::sanitizeHtmlFragment(deep);
    EXPECT_EQ(result.indexOf(u'<'), -1);
    EXPECT_TRUE(result.startsWith(u"&lt;i&gt;"));
    // Far fewer tags, nested past the depth bound of the reader of outside markup, as a book's page.
    String nested;
    for (int i = 0; i < 300; ++i) nested += u"<i>";
    EXPECT_EQ(HtmlUtils::sanitizeHtmlFragment(nested + u"x"), HtmlUtils::escapeHtml(nested + u"x"));
    EXPECT_EQ(HtmlUtils::sanitizeXhtmlFragment(nested + u"x"), HtmlUtils::escapeHtml(nested + u"x"));
}

TEST(HtmlUtilsTest, SanitizeKeepsAFragmentAtTheReadersDepthBoundWholeAndEscapesOneJustPastIt) {
    // Elements nested `depth` deep, the deepest a picture with an attribute the cleaner drops;
    // and that fragment cleaned.
    const auto nested = [](std::size_t depth, const char16_t* name) {
        String open(u"");
        String close(u"");
        for (std::size_t i = 1; i < depth; ++i) {
            open += u"<" + String(name) + u">";
            close += u"</" + String(name) + u">";
        }
        return std::pair{open + u"deep<img src=a.png data-x=y>" + close, open + u"deep<img src=\"a.png\">" + close};
    };
    const std::size_t bound = common::HtmlParsedTree::kMaxDepth;
    for (const char16_t* name : {u"i", u"div"}) {
        SCOPED_TRACE(String(name).toUtf8());
        // At the bound every element and the text within are written, cleaned.
        const auto [at, cleaned] = nested(bound, name);
        EXPECT_TRUE(HtmlUtils::sanitizeHtmlFragment(at) == cleaned);
        EXPECT_TRUE(HtmlUtils::sanitizeXhtmlFragment(at) == cleaned.replace(u"\">", u"\"/>"));
        // One deeper, the whole fragment is text.
        const String past = nested(bound + 1, name).first;
        EXPECT_TRUE(HtmlUtils::sanitizeHtmlFragment(past) == HtmlUtils::escapeHtml(past));
        EXPECT_TRUE(HtmlUtils::sanitizeXhtmlFragment(past) == HtmlUtils::escapeHtml(past));
    }
}

TEST(HtmlUtilsTest, SanitizeEscapesFragmentsThatGrowFarBeyondTheirText) {
    // Far fewer tags than the bound on tags, but the parser opens the 250 formatting elements
    // again before each of the 2,000 letters: half a million elements.
    String grown(u"<p>");
    for (int i = 0; i < 250; ++i) grown += u"<b id=" + String::number(i) + u">";
    for (int i = 0; i < 2000; ++i) grown += u"</p><p>x";
    for (const bool xhtml : {false, true}) {
        const String result = xhtml ? HtmlUtils::sanitizeXhtmlFragment(grown) : HtmlUtils::sanitizeHtmlFragment(grown);
        EXPECT_EQ(result, HtmlUtils::escapeHtml(grown)) << xhtml;
    }
    // A megabyte of text after them lifts no bound past its ceiling: the tree would hold 220 MB,
    // the fragment written six million characters.
    String padded = grown;
    for (int i = 0; i < 30000; ++i) padded += u"The shepherd walked over the hills. ";
    const common::HtmlParsedTree tree(padded.toUtf8(), true);
    EXPECT_FALSE(tree.isRead());
    EXPECT_LE(tree.peakBytes(), common::InputLimits::MaxMarkupTreeBytes);
    for (const bool xhtml : {false, true}) {
        const String result = xhtml ? HtmlUtils::sanitizeXhtmlFragment(padded) : HtmlUtils::sanitizeHtmlFragment(padded);
        EXPECT_EQ(result, HtmlUtils::escapeHtml(padded)) << xhtml;
    }
    // Written back far larger than its text: a long title on each of the reopened elements.
    String titled(u"<p>");
    for (int i = 0; i < 8; ++i) titled += u"<b title=\"" + String(std::u16string(400, u'a')) + String::number(i) + u"\">";
    for (int i = 0; i < 100; ++i) titled += u"</p><p>x";
    ASSERT_TRUE(common::HtmlParsedTree(titled.toUtf8(), true).isRead()) << "a tree within its bound";
    EXPECT_EQ(HtmlUtils::sanitizeHtmlFragment(titled).indexOf(u'<'), -1);
    // A few reopened before each paragraph are read as ever.
    String reopened(u"<p><b><i>");
    for (int i = 0; i < 200; ++i) reopened += u"<p>x";
    const String kept = HtmlUtils::sanitizeXhtmlFragment(reopened);
    EXPECT_TRUE(kept.endsWith(u"<p><b><i>x</i></b></p>")) << kept.toUtf8().substr(0, 200);
}

// For pages that are XML the sanitized fragment is always rebuilt, and reads as XML inside
// an element whatever the input.
TEST(HtmlUtilsTest, SanitizeXhtmlWritesWellFormedFragments) {
    const std::vector<Case> cases = {
        {u"Footer <br> line", u"Footer <br/> line"},
        {u"<p>a<hr>b<img src=\"x.png\" alt='say \"hi\"'></p>",
         u"<p>a</p><hr/>b<img src=\"x.png\" alt=\"say &quot;hi&quot;\"/><p></p>"},
        {u"<B>Tom &amp; Jerry</B> <b>open", u"<b>Tom &amp; Jerry</b> <b>open</b>"},
        {u"&nbsp;&copy; a]]>b 5 > 3", u"\u00A0\u00A9 a]]&gt;b 5 &gt; 3"},
        // The parser already marks raw ones with U+FFFD; the rest are left out.
        {u"a\u0001b\uFFFEc&#1;d", u"a\uFFFDb\uFFFDcd"},
        {u"<p onclick=\"x()\">t</p><script>x()</script>", u"<p>t</p>"},
        {u"<a href=\"javascript:x()\">t</a>", u"<a>t</a>"},
        {u"plain text", u"plain text"},
    };
    for (const Case& c : cases) {
        const String out = HtmlUtils::sanitizeXhtmlFragment(c.input);
        EXPECT_EQ(out, String(c.expected)) << String(c.input);
        EXPECT_EQ(common::testing::xmlProblem(u"<div>" + out + u"</div>"), "") << out;
    }
    EXPECT_TRUE(HtmlUtils::sanitizeXhtmlFragment(String()).isNull());
    EXPECT_EQ(HtmlUtils::sanitizeXhtmlFragment(u""), String(u""));
    // The HTML form keeps a safe fragment as it was written.
    EXPECT_EQ(HtmlUtils::sanitizeHtmlFragment(u"Footer <br> line"), String(u"Footer <br> line"));

    String deep;
    for (int i = 0; i < 20001; ++i) deep += u"<i>";
    deep += u"]]>\u0001&nbsp;";
    const String flat = HtmlUtils::sanitizeXhtmlFragment(deep);
    EXPECT_EQ(flat.indexOf(u'<'), -1);
    EXPECT_EQ(common::testing::xmlProblem(u"<div>" + flat + u"</div>"), "");
}

TEST(HtmlUtilsTest, UrlAttributeHelpers) {
    EXPECT_TRUE(HtmlUtils::isUnsafeUrl(u"Data:Text/HTML,x"));
    EXPECT_FALSE(HtmlUtils::isUnsafeUrl(u"data:image/png;base64,x"));
    EXPECT_EQ(HtmlUtils::stripQuotes(u"'a'"), String(u"a"));
    EXPECT_EQ(HtmlUtils::stripQuotes(u"'a\""), String(u"'a\""));
    EXPECT_EQ(HtmlUtils::stripQuotes(u"\""), String(u"\""));
}

TEST(HtmlUtilsTest, ExtractOgImage) {
    EXPECT_EQ(HtmlUtils::extractOgImageFromHtml(u"<meta name=\"twitter:image\" content=\"t.png\">"
                                                u"<META property='og:image' content='o.png'>"),
              String(u"o.png"));
    EXPECT_EQ(HtmlUtils::extractOgImageFromHtml(u"<meta name=\"twitter:image\" content=\"t.png\">"),
              String(u"t.png"));
    EXPECT_TRUE(HtmlUtils::extractOgImageFromHtml(u"<meta content=\"o.png\" property=\"og:image\">").isNull());
    EXPECT_TRUE(HtmlUtils::extractOgImageFromHtml(u"  ").isNull());
}

TEST(HtmlUtilsTest, RemoveImgByFilename) {
    const std::vector<Case> cases = {
        {u"a<img src=\"pics/Photo.JPG?w=1#top\" alt=x>b", u"ab"},
        {u"<img alt='x>y' src=photo.jpg><img src=other.jpg>", u"<img src=other.jpg>"},
        {u"<img src=\"photo.jpg", u"<img src=\"photo.jpg"},
        {u"x<img alt=\"unclosed>rest of text", u"x<img alt=\"unclosed>rest of text"},
        {u"< img src=photo.jpg>", u"< img src=photo.jpg>"},
        {u"<img alt=photo.jpg>", u"<img alt=photo.jpg>"},
        {u"<img data-src=photo.jpg>", u"<img data-src=photo.jpg>"},
        {u"<imgx src=photo.jpg>", u""},
        {u"<a href=p><IMG SRC=PHOTO.jpg></a>", u"<a href=p></a>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HtmlUtils::removeImgByFilename(c.input, u"photo.jpg"), String(c.expected)) << String(c.input);
    }
    EXPECT_EQ(HtmlUtils::removeImgByFilename(u"<img src=a>", u" "), String(u"<img src=a>"));
    EXPECT_EQ(HtmlUtils::basenameNoQuery(u"a/b/c.png?x=/y#z"), String(u"c.png"));
    EXPECT_EQ(HtmlUtils::extractAttrValue(u"<img SRC = 'A.png'>", u"src"), String(u"A.png"));
    EXPECT_TRUE(HtmlUtils::extractAttrValue(u"<img src=", u"src").isNull());
}

TEST(HtmlUtilsTest, RemoveWidthHeight) {
    const std::vector<Case> cases = {
        {u"<IMG WIDTH=100 height='20' src=a.png>", u"<IMG src=a.png>"},
        {u"<imgx width=1>", u"<imgx width=1>"},
        {u"</img>", u"</img>"},
        {u"<img width src=a>", u"<img width src=a>"},
        {u"<p width=1><img  width=\"1\">", u"<p width=1><img>"},
        {u"<img width=1", u"<img width=1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HtmlUtils::removeWidthHeightAttributes(c.input, u"img"), String(c.expected)) << String(c.input);
    }
    EXPECT_EQ(HtmlUtils::removeWidthHeightAttributes(u"<iframe width=5 height=6 src=v></iframe>", u"iframe"),
              String(u"<iframe src=v></iframe>"));
    EXPECT_EQ(HtmlUtils::stripAttr(u"<x a.b=1 aab=2>", u"a.b"), String(u"<x aab=2>"));
}

} // namespace
