// A Petal page's class names: the editor's are cut with the one white space character after
// them, whatever white space separates them. Its active content goes by the parser's reading,
// which keeps everything else as a browser reads it and writes nothing a later scan of the text
// reads otherwise, within the bounds of the reader of outside markup.

#include "rizezivor/parser/petal/PetalActiveContent.h"
#include "rizezivor/parser/petal/PetalPageCleaner.h"
#include "rizezivor/parser/petal/PetalTreeWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

TEST(PetalPageCleanerTest, EditorClassNamesAreCutWithOneSpaceAfterThem) {
    struct Case {
        const char16_t* html;
        const char16_t* cleaned;
    };
    const Case cases[] = {
        {u"<span class=\"petal-editable keep\">t</span>", u"<span class=\"keep\">t</span>"},
        {u"<span class=\"keep PETAL-EDITABLE\">t</span>", u"<span class=\"keep \">t</span>"},
        {u"<span class=\"petal-editable\u00a0keep\tcke_focus  other\">t</span>", u"<span class=\"keep\t other\">t</span>"},
        {u"<span class=\"\u2003marginBox\u3000x\u200bcke_focus\">t</span>", u"<span class=\"\u2003x\u200bcke_focus\">t</span>"},
        {u"<span class=\"petal-page numberedPage\">t</span>", u"<span>t</span>"},
        {u"<span class=\"\">t</span>", u"<span>t</span>"},
        // The editor's names are the same names in any letter case, for its hidden blocks too;
        // a class left with no name goes.
        {u"<div class=\" Petal-Editable\">hidden</div><span class=\" Petal-Editable\">t</span>", u"<span>t</span>"},
        {u"<div class=\"PETAL-EDITABLE Petal-Visibility-Code-On\">a</div><div class=\"PageLabel\">b</div>",
         u"<div class=\"Petal-Visibility-Code-On\">a</div>"},
        // The parser keeps these in SVG, where a browser takes them out into HTML.
        {u"<svg><div class=\"pageLabel\">x</div><img src=\"http://host/a.png\" role=\"r\"></svg>",
         u"<svg><img></img></svg>"},
        {u"<p class=\"\" data-page=\"1\" style=\"color: red\">t</p>", u"<p data-page=\"1\" style=\"color: red\">t</p>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PetalPageCleaner::cleanPage(String(c.html)), String(c.cleaned)) << String(c.html).toUtf8();
    }
}

TEST(PetalPageCleanerTest, ActiveContentGoesAndTheRestIsWrittenAsABrowserReadsIt) {
    struct Case {
        const char16_t* html;
        const char16_t* cleaned;
    };
    const Case cases[] = {
        {u"<p title=\"a>b\" onclick=\"alert(1)\">x</p>", u"<p title=\"a&gt;b\">x</p>"},
        {u"<p title='a>b' onclick=alert(1)>x</p>", u"<p title=\"a&gt;b\">x</p>"},
        {u"<a title=\"x>y\" href=\"javascript:alert(1)\">l</a>", u"<a title=\"x&gt;y\">l</a>"},
        {u"<a href=\"pics/a.png\" ONCLICK=\"x()\">l</a>", u"<a href=\"pics/a.png\">l</a>"},
        {u"<p>a</p><img src=x onerror=alert(1)", u"<p>a</p>"},
        {u"<p>a</p><a href=javascript:", u"<p>a</p>"},
        {u"<script>x()</script><p>a</p><!-- note -->", u"<p>a</p>"},
        {u"<DIV CLASS=\"A\"><P>a<P>b</DIV>", u"<div class=\"A\"><p>a</p><p>b</p></div>"},
        {u"<p>He &amp; she&nbsp;&lt;ran&gt; \u00e9</p>", u"<p>He &amp; she&nbsp;&lt;ran&gt; \u00e9</p>"},
        {u"<style>p > span { content: \"<\" }</style>", u"<style>p > span { content: \"<\" }</style>"},
        // A style's text reads as CSS read it, with nothing in it a scan of the text takes for markup.
        {u"<style>a::after { content: \"</p>\" } /* <b> */ @media (400px<width) {} i{content:'\\<b'}</style>",
         u"<style>a::after { content: \"\\3c /p>\" } /* < b> */ @media (400px< width) {} i{content:'\\3c b'}</style>"},
        {u"<style><!-- p { color: red } --></style>", u"<style> p { color: red } --></style>"},
        {u"<style><<!--!-- b{}</style>", u"<style>< !-- b{}</style>"},
        {u"<style>b{background:url(javascript:alert(1))}</style><p>a</p>", u"<p>a</p>"},
        {u"<xmp>\n<b>x</b></xmp>", u"<pre>\n\n&lt;b&gt;x&lt;/b&gt;</pre>"},
        {u"<meta http-equiv=\"refresh\" content=\"0;url=https://example.invalid/\"><meta name=\"a\"><p>a</p>",
         u"<meta name=\"a\"><p>a</p>"},
        {u"<p style=\"background:url(javascript:alert(1))\">a</p><p style=\"background:u\\rl(&quot;JAVA\\53 cript:x()&quot;)\">b</p>",
         u"<p>a</p><p>b</p>"},
        // Also where CSS would read the address as part of an unclosed comment, or an escape.
        {u"<p style=\"backgr/*nd*url(javascript:alert(1))\">a</p><p style=\"b:url(jav\\ascript:x)\">b</p>",
         u"<p>a</p><p>b</p>"},
        {u"<svg><a><meta http-equiv=\"refresh\" content=\"0\"><link href=\"a.css\"></a></svg>", u"<svg><a></a></svg>"},
        {u"<svg><style>b{fill:url(javascript:x())}</style></svg>", u"<svg></svg>"},
        {u"<p style=\"color: red\" title=\"it's\">\"q\"</p>", u"<p style=\"color: red\" title=\"it&#39;s\">&quot;q&quot;</p>"},
        {u"<textarea>a<b></textarea>", u"a&lt;b&gt;"},
        {u"<pre>\n\nx</pre>", u"<pre>\n\nx</pre>"},
        {u"<svg viewBox=\"0 0 1 1\"><foreignObject><p>t</p></foreignObject><path d=\"M0\"/></svg>",
         u"<svg viewBox=\"0 0 1 1\"><foreignObject><p>t</p></foreignObject><path d=\"M0\"></path></svg>"},
        {u"<span data-x=\"1\" one=\"2\">t</span>", u"<span data-x=\"1\">t</span>"},
        // An element off the list gives its content only.
        {u"<story-box data-x=\"1\">t</story-box><marquee>m</marquee>", u"tm"},
        {u"<img src=\"a.png\" alt='say \"hi\"'>", u"<img src=\"a.png\" alt=\"say &quot;hi&quot;\">"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PetalPageCleaner::removeActiveContent(String(c.html)), String(c.cleaned)) << String(c.html).toUtf8();
    }
    EXPECT_TRUE(PetalPageCleaner::removeActiveContent(String()).isNull());
    EXPECT_EQ(PetalActiveContent::cleanHead(String(u"<head><title>T</title><a href=\"x\">moved out</a><meta "
                                                  u"charset=\"UTF-8\"></head>")),
              String(u"<head><title>T</title></head>"));
}

// A page is written as the parser reads what is written: written where the parser put it, a
// part moved out of a table, or the content of an element left out but for it (a marquee, the
// editor's own element, a menu within a list item), read back as another tree, so a page cleaned
// again changed. One cleaning gives what two give, and what a browser reads of either.
TEST(PetalPageCleanerTest, APageCleanedOnceIsWhatItsCleaningAgainGives) {
    struct Case {
        const char16_t* html;
        const char16_t* cleaned;
    };
    const Case cases[] = {
        {u"<h1>a<table><h1>b", u"<h1>a</h1><h1>b</h1><table></table>"},
        {u"<dl><dt>a<table><dd>b", u"<dl><dt>a</dt><dd>b</dd><table></table></dl>"},
        {u"<a href=\"x\">a<table><a href=\"y\">b</a></table></a>", u"<a href=\"x\">a</a><a href=\"y\">b</a><table></table>"},
        {u"<ul><li>a<menu><li>b</menu></ul>", u"<ul><li>a</li><li>b</li></ul>"},
        {u"<h1>a<story-box><h2>b</h2></story-box></h1>", u"<h1>a</h1><h2>b</h2>"},
        {u"<p>a<marquee>b</p>c</marquee>d", u"<p>ab</p><p></p>cd<p></p>"},
        {u"<div><i><p><marquee><i><dd>", u"<div><i><p><i></i></p><dd></dd><p></p></i></div>"},
        // Characters of references that the parser reads otherwise when they stand as written (a
        // control character as U+FFFD, a carriage return as a line feed) are written as references.
        {u"a&#1;b&#13;c&#x81;d&#xFDD0;e<p title=\"&#2;\">x</p>", u"a&#1;b&#13;c&#129;d&#64976;e<p title=\"&#2;\">x</p>"},
        // Written as they were read: list items, and a link the parser opens again after a list.
        {u"<li>a<li>b", u"<li>a</li><li>b</li>"},
        {u"<ul><li>a<li><a href=\"x\">b</ul>c", u"<ul><li>a</li><li><a href=\"x\">b</a></li></ul><a href=\"x\">c</a>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.html).toUtf8());
        EXPECT_EQ(PetalPageCleaner::removeActiveContent(String(c.html)), String(c.cleaned));
        EXPECT_EQ(PetalPageCleaner::cleanPage(String(c.html)), String(c.cleaned));
        EXPECT_EQ(PetalPageCleaner::cleanPage(String(c.cleaned)), String(c.cleaned));
    }
}

/// The most links open at once in the written page, read as its tags stand.
int deepestLinks(const std::string& page) {
    int open = 0;
    int deepest = 0;
    for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
        if (page.compare(at, 3, "<a ") == 0 || page.compare(at, 3, "<a>") == 0) deepest = std::max(deepest, ++open);
        if (page.compare(at, 4, "</a>") == 0) --open;
    }
    return deepest;
}

// A link the parser put inside another (past the blocks its adoption of a second link walks,
// around a table) was written inside it: read back, the outer link ended there and was copied
// into each block between, one level more at each cleaning, so past two more passes a page
// cleaned again still changed. It is written as the parser reads it: the outer link ends before
// the inner one and the elements open inside it open again without it.
TEST(PetalPageCleanerTest, ALinkInsideALinkIsWrittenAsTheParserReadsItBack) {
    for (int blocks = 1; blocks <= 32; ++blocks) {
        SCOPED_TRACE(blocks);
        std::string text = "<a href=\"x\">a";
        for (int i = 0; i < blocks; ++i) text += "<div>";
        text += "<b>c<a href=\"y\">b</a>d</b>";
        for (const String& cleaned : {PetalPageCleaner::cleanPage(String::fromUtf8(text)),
                                      PetalPageCleaner::removeActiveContent(String::fromUtf8(text))}) {
            ASSERT_FALSE(cleaned.isNull());
            EXPECT_EQ(deepestLinks(cleaned.toUtf8()), 1) << cleaned.toUtf8();
            EXPECT_NE(cleaned.indexOf(u"<a href=\"y\">b</a>"), -1) << cleaned.toUtf8();
        }
        const String page = PetalPageCleaner::cleanPage(String::fromUtf8(text));
        EXPECT_EQ(PetalPageCleaner::cleanPage(page), page);
        const String part = PetalPageCleaner::removeActiveContent(String::fromUtf8(text));
        EXPECT_EQ(PetalPageCleaner::removeActiveContent(part), part);
    }
    // After a table's cell, a link is no link's inner one.
    const String inCell(u"<a href=\"x\"><table><tr><td><a href=\"y\">b</a></td></tr></table></a>");
    EXPECT_EQ(PetalPageCleaner::removeActiveContent(inCell),
              String(u"<a href=\"x\"><table><tbody><tr><td><a href=\"y\">b</a></td></tr></tbody></table></a>"));
}

// Pages drawn at random from lists, links, formatting, blocks, tables, the elements left out
// but for their content and those left out with it: each cleaned once stays as it is.
TEST(PetalPageCleanerTest, PagesOfListsLinksAndTablesAreFinalAfterOneCleaning) {
    const std::vector<std::string> tokens = {
        "<li>", "</li>", "<a href=\"x\">", "</a>", "<ul>", "</ul>", "<ol>", "a", "b", "<p>", "</p>", "<b>",
        "</b>", "<i>", "<div>", "</div>", "<span>", "</span>", "<dl>", "<dt>", "<dd>", "<h1>", "<table>",
        "<tr>", "<td>", "<caption>", "<marquee>", "<x-y>", "</x-y>", "<menu>", "</menu>", "<nobr>", "<font>",
        "<script>", "<iframe>", "<select>", "<svg>", "<form>", "<hr>"};
    std::mt19937 draw(117);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        for (auto count = 1 + draw() % 12; count > 0; --count) text += tokens[draw() % tokens.size()];
        SCOPED_TRACE(text);
        const String page = PetalPageCleaner::cleanPage(String::fromUtf8(text));
        ASSERT_EQ(PetalPageCleaner::cleanPage(page), page);
        const String part = PetalPageCleaner::removeActiveContent(String::fromUtf8(text));
        ASSERT_EQ(PetalPageCleaner::removeActiveContent(part), part);
    }
}

TEST(PetalPageCleanerTest, AddressesAreReadAsABrowserReadsThem) {
    struct Case {
        const char16_t* html;
        const char16_t* cleaned;
    };
    const Case cases[] = {
        // Documents that can run a script, whatever the white space and letter case of their type.
        {u"<a href=\"data: text/html,<script>x()</script>\">l</a>", u"<a>l</a>"},
        {u"<a href=\"data:image/svg+xml,<svg onload=x()>\">l</a>", u"<a>l</a>"},
        {u"<a href=\"DATA:Application/XHTML+XML;base64,AA\">l</a>", u"<a>l</a>"},
        {u"<a href=\" Java&#9;Script:x()\">l</a><a href=\"vbscript&#10;:x\">m</a>", u"<a>l</a><a>m</a>"},
        // Nor is such a type run on into more letters taken for another.
        {u"<a href=\"data:text/htmlx,x\">l</a><span title=\"data:text/html<b>\">t</span>", u"<a>l</a><span>t</span>"},
        // A link may lead into the book, the page, a web page or a contact; a picture may be written
        // into the address.
        {u"<a href=\"p2.html#a\">1</a><a href=\"#n\">2</a><a href=\"https://example.org/\">3</a><a href=\"mailto:a@b\">4</a>",
         u"<a href=\"p2.html#a\">1</a><a href=\"#n\">2</a><a href=\"https://example.org/\">3</a><a href=\"mailto:a@b\">4</a>"},
        {u"<img src=\"data:image/png;base64,AA\"><img src=\"data: image/svg+xml,<svg/>\">",
         u"<img src=\"data:image/png;base64,AA\"><img>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PetalPageCleaner::removeActiveContent(String(c.html)), String(c.cleaned)) << String(c.html).toUtf8();
    }
}

TEST(PetalPageCleanerTest, NothingKeptAsksAnotherHostForAnything) {
    struct Case {
        const char16_t* html;
        const char16_t* cleaned;
    };
    const Case cases[] = {
        {u"<img srcset=\"http://127.0.0.1:9/a.png 1x\" src=\"a.png\">", u"<img src=\"a.png\">"},
        {u"<picture><source srcset=\"http://h/a.png\"><img src=\"a.png\"></picture>",
         u"<picture><source><img src=\"a.png\"></picture>"},
        {u"<table><tr><td background=\"http://h/a.png\">c</td></tr></table>",
         u"<table><tbody><tr><td>c</td></tr></tbody></table>"},
        {u"<video poster=\"http://h/p.png\" src=\"v.mp4\" controls></video>", u"<video src=\"v.mp4\" controls=\"\"></video>"},
        {u"<input type=\"image\" src=\"http://h/i.png\"><form action=\"http://h/\"><button formaction=\"http://h/\">b</button></form>",
         u"b"},
        {u"<svg><image href=\"http://h/i.png\"></image><image xlink:href=\"//h/i.png\"/></svg>",
         u"<svg><image></image><image></image></svg>"},
        {u"<svg><use href=\"#s\"></use><use href=\"http://h/s.svg#a\"></use><rect fill=\"url(http://h/p.svg#g)\"/></svg>",
         u"<svg><use href=\"#s\"></use><use></use><rect></rect></svg>"},
        {u"<svg><animate attributeName=\"href\" to=\"http://h/\"></animate><feImage href=\"x.png\"/></svg>", u"<svg></svg>"},
        {u"<a href=\"a.html\" ping=\"http://h/p\">l</a><blockquote cite=\"http://h/\">q</blockquote>",
         u"<a href=\"a.html\">l</a><blockquote>q</blockquote>"},
        {u"<link rel=\"stylesheet\" href=\"http://h/a.css\"><link rel=\"stylesheet\" href=\"book.css\"><link rel=\"preload\" href=\"x.png\">",
         u"<link rel=\"stylesheet\" href=\"book.css\">"},
        {u"<base href=\"http://h/\"><img src=\" //h/a.png\"><img src=\"\\\\h\\a.png\"><img src=\"/a.png\"><img src=\"http:h/a.png\">",
         u"<img><img><img><img>"},
        // CSS that could load from another host goes whole, also written with escapes.
        {u"<style>@import url(http://h/a.css);</style><p style=\"background:url(//h/a.png)\">a</p>", u"<p>a</p>"},
        {u"<style>b{background:image-set(\"https://h/a.png\" 1x)}</style><style>@font-face{src:url(\\68ttp://h/f.woff)}</style>",
         u""},
        {u"<style>i{background:url('\\5c \\5c h/a.png')}</style><span style=\"background:url(pic.png)\">k</span>",
         u"<span style=\"background:url(pic.png)\">k</span>"},
        // Read as CSS reads it: no comment inside an address or a string, escaped white space and
        // continued lines left out of an address, as a browser's address reader does.
        {u"<p style=\"background:url(/*),url(http://h/a.png)\">a</p><style>q{background:url(\"/*\"),url(//h/b.png)}</style>",
         u"<p>a</p>"},
        {u"<p style=\"background:url('ht\\\ntp:/\\\n/h/c.png')\">a</p><style>q{background:url(http\\9:/\\9/h/d.png)}</style>",
         u"<p>a</p>"},
        {u"<svg><style>@import url(/*);@import url(//h/e.css);</style></svg><style>@font-face{src:url('/*'),url(\\2f/h/f)}</style>",
         u"<svg></svg>"},
        // The style's text is checked as written too: taking out the "<!--" joins no host.
        {u"<style>q{background:url(/<!--/h/g.png)}</style>", u""},
        // A comment that names a host names none to CSS.
        {u"<style>/* after http://h/ */ q{color:red}</style>", u"<style>/* after http://h/ */ q{color:red}</style>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PetalPageCleaner::removeActiveContent(String(c.html)), String(c.cleaned)) << String(c.html).toUtf8();
    }
    EXPECT_EQ(PetalActiveContent::cleanHead(String(u"<head><link rel=\"stylesheet\" href=\"http://h/a.css\"><base "
                                                  u"href=\"http://h/\"><style>@import \"http://h/b.css\";</style>"
                                                  u"<title>T</title></head>")),
              String(u"<head><title>T</title></head>"));
}

TEST(PetalPageCleanerTest, APageNestedPastTheReadersBoundIsNotWritten) {
    const auto times = [](const char* unit, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += unit;
        return text;
    };
    EXPECT_EQ(PetalActiveContent::kMaxNesting, 256);
    EXPECT_TRUE(PetalPageCleaner::removeActiveContent(String::fromUtf8(times("<i>", 300))).isNull());
    // The parser nests each in the one before: too deep to be shown, and read without recursion.
    for (const char* start : {"", "<svg><foreignObject>", "<math><mtext>", "<svg><div/>"}) {
        const String page = String::fromUtf8(start + times("<x/>", 100000));
        common::HtmlParsedTree::Outcome outcome = common::HtmlParsedTree::Outcome::Read;
        EXPECT_TRUE(PetalPageCleaner::cleanPage(page, PetalBookFiles(), &outcome).isNull()) << start;
        EXPECT_EQ(outcome, common::HtmlParsedTree::Outcome::TooDeep) << start;
        EXPECT_TRUE(PetalPageCleaner::removeActiveContent(page).isNull()) << start;
    }
    // Up to the bound the page is written whole, every element closed.
    const String bounded = PetalPageCleaner::cleanPage(String::fromUtf8(times("<q/>", 256)));
    EXPECT_EQ(bounded.toUtf8(), times("<q>", 256) + times("</q>", 256));
    EXPECT_TRUE(PetalPageCleaner::cleanPage(String::fromUtf8(times("<q/>", 257))).isNull());
    // The writer walks a tree of any depth without recursion.
    const std::string text = times("<q/>", 100000);
    const common::HtmlParsedTree deep(text, true, 100000, std::string::npos);
    ASSERT_TRUE(deep.isRead());
    std::string written;
    PetalTreeWriter(written, PetalTreeWriter::Rules::StoryPage).writeChildren(deep.root(), false);
    EXPECT_EQ(written, times("<q>", 100000) + times("</q>", 100000));
}

TEST(PetalPageCleanerTest, APageWrittenPastItsBoundIsNotWritten) {
    // Each letter's paragraph opens the same eight formatting elements again, with a long title:
    // a tree within the parser's bound, written back as far more than its text.
    std::string text = "<p>";
    for (int i = 0; i < 8; ++i) text += "<b title=\"" + std::string(400, static_cast<char>('a' + i)) + "\">";
    for (int i = 0; i < 100; ++i) text += "</p><p>x";
    const common::HtmlParsedTree tree(text, true);
    ASSERT_TRUE(tree.isRead());
    std::string unbounded;
    PetalTreeWriter(unbounded, PetalTreeWriter::Rules::StoryPage).writeChildren(tree.root(), false);
    ASSERT_GT(unbounded.size(), common::HtmlParsedTree::writtenBound(text.size()));

    common::HtmlParsedTree::Outcome outcome = common::HtmlParsedTree::Outcome::Read;
    EXPECT_TRUE(PetalPageCleaner::cleanPage(String::fromUtf8(text), PetalBookFiles(), &outcome).isNull());
    EXPECT_EQ(outcome, common::HtmlParsedTree::Outcome::TooLarge);
    std::string written;
    PetalTreeWriter bounded(written, PetalTreeWriter::Rules::StoryPage, 1000);
    bounded.writeChildren(tree.root(), false);
    EXPECT_TRUE(bounded.isOverBound());
    EXPECT_LE(written.size(), 1000u + 420u) << "one start tag past the bound at most";
}

} // namespace
} // namespace rizezivor
