#include "rizezivor/parser/aquifer/AquiferHtmlContentConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace rizezivor {
namespace {

using common::String;

std::string joined(const common::StringList& lines) {
    std::string out;
    for (const String& line : lines) out += line.toUtf8() + "\n";
    return out;
}

std::string convert(const char16_t* html) { return joined(AquiferHtmlContentConverter().convert(String(html))); }

TEST(AquiferHtmlContentConverterTest, BlocksBecomeMarkedLines) {
    struct Case {
        const char16_t* html;
        const char* usfm;
    };
    const Case cases[] = {
        {nullptr, ""},
        {u" \n\t", ""},
        {u"Plain text &amp; more", "\\m Plain text & more\n"},
        {u"<p>One</p>\n<p>Two  <strong>bold</strong> and <em>it</em></p>", "\\m One\n\\m Two \\bd bold\\bd* and \\it it\\it*\n"},
        {u"<h2><strong>Title</strong></h2><p>Body</p>", "\\m \\bd Title\\bd*\n\\m Body\n"},
        {u"<h3>Intro <strong>bold</strong></h3>", "\\m \\bd Intro \\bd bold\\bd*\\bd*\n"},
        {u"<h2><strong>A</strong> and <strong>B</strong></h2>", "\\m \\bd A and B\\bd*\n"},
        {u"<ul><li>A</li><li><p>B</p><p>C</p></li></ul><ol><li>One</li></ol>",
         "\\zuli1 A\n\\zuli1 B\n\\m C\n\\zoli1 One\n"},
        {u"<ul><li><h3>Head</h3><p>after</p></li></ul>", "\\m \\bd Head\\bd*\n\\m after\n"},
        {u"<blockquote><p>Q1</p><p>Q2</p></blockquote><blockquote>Q3</blockquote>", "\\mi Q1\n\\mi Q2\n\\mi Q3\n"},
        {u"<table><tr><th>H1</th><th>H2</th></tr><tr><td>a</td><td></td></tr></table>",
         "\\tr \\tc1 H1 \\tc2 H2\n\\tr \\tc1 a \\tc2 \n"},
        {u"<P CLASS=\"x\">Upper\ncase</P>", "\\m Upper case\n"},
        {u"<li>lonely</li>", "\\m lonely\n"},
        {u"<p></p><p>   </p>", ""},
        {u"<p>Tom &amp;amp; Jerry&nbsp;&nbsp;&lt;b&gt;</p>", "\\m Tom &amp; Jerry <b>\n"},
        {u"<p><strong>a <strong>b</strong> c</strong></p>", "\\m \\bd a b\\bd* c\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(convert(c.html), c.usfm) << (c.html ? String(c.html).toUtf8() : "null");
}

TEST(AquiferHtmlContentConverterTest, InlineFormsAndLinks) {
    struct Case {
        const char16_t* html;
        const char* usfm;
    };
    const Case cases[] = {
        {u"<p><data class=\"bible-ref\" data-start-ref=\"43003016\" data-end-ref=\"43003017\">John 3:16-17</data></p>",
         "\\m \\xt John 3:16-17|link-href=\"JHN 3:16-17\"\\xt*\n"},
        {u"<p><DATA data-end-ref=\"01002003\" CLASS=\"bible-ref\" data-start-ref=\"01001001\">G</DATA></p>",
         "\\m \\xt G|link-href=\"GEN 1:1\u20142:3\"\\xt*\n"},
        {u"<p><data class=\"bible-ref\" data-start-ref=\"1001001\" data-end-ref=\"01001001\">Label</data></p>",
         "\\m Label\n"},
        {u"<p><span data-bnType=\"resourceReference\" data-resourceId=\"12345\">the <em>note</em></span></p>",
         "\\m [the note](12345)\n"},
        // An id that is not digits only would become a link target: the label alone stays.
        {u"<p><span data-bnType=\"resourceReference\" data-resourceId=\"javascript:x()\">label</span></p>",
         "\\m label\n"},
        {u"<p>A<span data-bnType=\"footnote\"> <span>Or <em>term</em></span> </span></p>",
         "\\m A\\ef + Or \\it term\\it*\\ef*\n"},
        {u"<p><span data-bnType=\"implied\">implied</span> x<sup>2</sup> <u>under</u> <ul>x</ul></p>",
         "\\m \\it implied\\it* x\\sup 2\\sup* \\ul under\\ul* x\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(convert(c.html), c.usfm) << String(c.html).toUtf8();
}

// Tags are found one by one (the opening, then the first closing of its kind after it), not by
// one expression over the element: the outcome must be the expression's, checked against it
// on these markups (letter case as ICU folds it, openings without closings passed over).
TEST(AquiferHtmlContentConverterTest, ElementsAreFoundAsTheWholeElementExpressionFindsThem) {
    struct Case {
        const char16_t* html;
        const char* usfm;
    };
    const Case cases[] = {
        {u"<P>upper</P><h2>head</H2><H7>not a heading</h7>", "\\m upper\n\\m \\bd head\\bd*\n\\m not a heading\n"},
        {u"<p>unclosed <p>inner</p> tail", "\\m unclosed inner\n\\m tail\n"},
        {u"<p><p>double</p></p>", "\\m double\n"},
        {u"<pre>pre text</p><param>x</p>", "\\m pre text\n\\m x\n"},
        {u"<blockquote>kelvin</bloc\u212Aquote> after", "\\mi kelvin\n\\m after\n"},
        {u"<p>never closed <h3>also not", "\\m never closed also not\n"},
        {u"<h1>x</h2><h2>y</h2>", "\\m \\bd x\\bd*\n\\m \\bd y\\bd*\n"},
        {u"<table><tr><td>unclosed</td></tr>", "\\m unclosed\n"},
        {u"<ul><li>one<li>two</li></ul> <p>tail</p>", "\\zuli1 onetwo\n\\m tail\n"},
        {u"<p>a</ p><p>b</p>", "\\m ab\n"},
        {u"<ol><li><ul><li>deep</li></ul></li></ol></ol>", "\\zoli1 deep\n"},
        {u"<p><strong>open <strong>shut</strong> <em>a <em>b</em></p>", "\\m \\bd open shut\\bd* \\it a b\\it*\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(convert(c.html), c.usfm) << String(c.html).toUtf8();
}

// Read as the format's first readers had it, text outside the block elements and the items of a
// nested list were dropped once any block was found; they are kept as lines of their own.
TEST(AquiferHtmlContentConverterTest, TextOutsideBlocksAndNestedListsIsKept) {
    EXPECT_EQ(convert(u"Intro<p>Para</p>stray<p>B</p>tail"), "\\m Intro\n\\m Para\n\\m stray\n\\m B\n\\m tail\n");
    EXPECT_EQ(convert(u"<ul><li><p>text</p><ul><li>sub</li></ul></li></ul>"), "\\zuli1 text\n\\m sub\n");
    EXPECT_EQ(convert(u"<ul><li>lead <p>then</p></li></ul>"), "\\zuli1 lead\n\\m then\n");
    // Items left without their end tags, which HTML allows, are items of their own (all of a
    // list's text outside whole items went).
    EXPECT_EQ(convert(u"<ul><li>a<li><a href=\"x\">b</a></ul>"), "\\zuli1 a\n\\zuli1 b\n");
    EXPECT_EQ(convert(u"<ol><li>one</li><LI class=\"c\">two<li>three</ol>"), "\\zoli1 one\n\\zoli1 two\n\\zoli1 three\n");
    EXPECT_EQ(convert(u"<ul>\n  <li>a</li>\n</ul>"), "\\zuli1 a\n");
    // White space and bare tags between blocks give no line.
    EXPECT_EQ(convert(u"<p>A</p>\n  <br/> \n<p>B</p></div>"), "\\m A\n\\m B\n");
}

TEST(AquiferHtmlContentConverterTest, UnclosedTagsEndInBoundedTimeAndKeepTheirText) {
    std::u16string html = u"<p>kept</p>";
    while (html.size() < 1'000'000) html += u"<p><strong><em>open ";
    // As one expression per element and unbounded, the block search alone is quadratic here
    // (hours); the closing searches are kept between openings, and ICU's time limit still
    // bounds each search. The rest is kept as one line of text.
    common::StringList lines = AquiferHtmlContentConverter().convert(String(html));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], u"\\m kept");
    EXPECT_TRUE(lines[1].startsWith(u"\\m open open open"));
    EXPECT_GT(lines[1].length(), 100'000);
}

} // namespace
} // namespace rizezivor
