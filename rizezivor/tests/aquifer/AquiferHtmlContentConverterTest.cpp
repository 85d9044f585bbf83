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

// Read as the format's first readers had it, text outside the block elements and the items of a
// nested list were dropped once any block was found; they are kept as lines of their own.
TEST(AquiferHtmlContentConverterTest, TextOutsideBlocksAndNestedListsIsKept) {
    EXPECT_EQ(convert(u"Intro<p>Para</p>stray<p>B</p>tail"), "\\m Intro\n\\m Para\n\\m stray\n\\m B\n\\m tail\n");
    EXPECT_EQ(convert(u"<ul><li><p>text</p><ul><li>sub</li></ul></li></ul>"), "\\zuli1 text\n\\m sub\n");
    EXPECT_EQ(convert(u"<ul><li>lead <p>then</p></li></ul>"), "\\zuli1 lead\n\\m then\n");
    // White space and bare tags between blocks give no line.
    EXPECT_EQ(convert(u"<p>A</p>\n  <br/> \n<p>B</p></div>"), "\\m A\n\\m B\n");
}

TEST(AquiferHtmlContentConverterTest, UnclosedTagsEndInBoundedTimeAndKeepTheirText) {
    std::u16string html = u"<p>kept</p>";
    while (html.size() < 1'000'000) html += u"<p><strong><em>open ";
    // Unbounded, the block search alone is quadratic here (hours); the time limit ends each
    // search and the rest is kept as one line of text.
    common::StringList lines = AquiferHtmlContentConverter().convert(String(html));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], u"\\m kept");
    EXPECT_TRUE(lines[1].startsWith(u"\\m open open open"));
    EXPECT_GT(lines[1].length(), 100'000);
}

} // namespace
} // namespace rizezivor
