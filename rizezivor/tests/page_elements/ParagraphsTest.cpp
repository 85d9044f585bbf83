/*
 * Follows paragraphs, poetry lines and verses through the writer. An empty paragraph is held back
 * until a verse or text shows what it should contain, and the text then sits in section divs whose
 * ids come from the verse number. The tests set layout features on the library's configuration or
 * the book before writing, then look for classes, ids and anchors in the flattened HTML. One test
 * writes a glossary book and checks the collection's glossary instead of the markup.
 */
#include "ElementsTestSupport.h"

#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/config/LayoutMode.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

TEST(Paragraphs, HeldBackParagraphOpensAtTheVerse) {
    ElementsPage page;
    const std::string html = page.writeFlat({{u"p", u"", u""}, {u"v", u"1", u"In the beginning"}});
    EXPECT_EQ(html.rfind("<div class=\"p\">", 0), 0u) << html;
    // The search stops inside the class attribute, because further characters may follow "txs".
    // The section must open before the verse's text, so that the text lies within it.
    const auto section = html.find("<div id=\"1\" class=\"txs");
    ASSERT_NE(section, std::string::npos) << html;
    EXPECT_LT(section, html.find("In the beginning"));
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(Paragraphs, EmptyParagraphsBeforeAVerseAreClosedEmpty) {
    ElementsPage page;
    const std::string html = page.writeFlat({{u"q1", u"", u""}, {u"q2", u"", u""}, {u"v", u"3", u"text"}});
    // The leading bracket shows that nothing stands between the first line's opening and closing
    // tags. The count is 1 because the second line receives the verse and so is not empty.
    EXPECT_EQ(occurrences(html, "></div><div class=\"q"), 1) << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(Paragraphs, PoetryLineBeforeVerseGetsVerseSuffix) {
    struct Case {
        const char16_t* verse;
        const char* suffix;
    };
    // The suffix depends on how many digits the following verse number has: "3" gives -v and "10"
    // gives -vv.
    for (const Case& c : {Case{u"3", "-v"}, Case{u"10", "-vv"}}) {
        ElementsPage page;
        const std::string html = page.writeFlat({{u"q1", u"", u"x"}, {u"v", c.verse, u"y"}});
        // The blank after the suffix is part of the search, so "-vv" cannot pass for "-v".
        EXPECT_NE(html.find(std::string(c.suffix) + " top-spacing\""), std::string::npos) << html;
    }
}

TEST(Paragraphs, TopSpacingOnFirstPoetryLineAfterProse) {
    ElementsPage page;
    const std::string html = page.writeFlat(
        {{u"q1", u"", u"a"}, {u"q1", u"", u"b"}, {u"p", u"", u"prose"}, {u"q1", u"", u"c"}, {u"b", u"", u""},
         {u"q1", u"", u"d"}});
    // "a" and "c" get the spacing: one is the first line of all, the other follows prose. "b"
    // follows poetry, and "d" follows a blank line, which already separates it.
    EXPECT_EQ(occurrences(html, "top-spacing"), 2) << html;
    EXPECT_LT(html.find("top-spacing"), html.find(">a"));
    // The last spacing lies after "b" and before "c", so neither "b" nor "d" has one.
    EXPECT_LT(html.find(">b"), html.rfind("top-spacing"));
    EXPECT_LT(html.rfind("top-spacing"), html.find(">c"));
}

TEST(Paragraphs, SectionLabelsCountParagraphsInsideAVerse) {
    ElementsPage page;
    const std::string html =
        page.writeFlat({{u"p", u"", u""}, {u"v", u"5", u"start"}, {u"p", u"", u"second"}, {u"q1", u"", u"third"}});
    // Each later paragraph in verse 5 needs an id of its own, since a repeated "5" would not be
    // unique. "second" gets 5+1 and "third" gets 5+2.
    EXPECT_NE(html.find("id=\"5+1\""), std::string::npos) << html;
    EXPECT_NE(html.find("id=\"5+2\""), std::string::npos) << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(Paragraphs, PublishedVerseNumberReplacesTheShownNumber) {
    ElementsPage page;
    // The published number changes what the reader sees, while the section keeps the id 3 from the
    // verse element. The markers themselves must not reach the page.
    const std::string html = page.writeFlat({{u"p", u"", u""}, {u"v", u"3", u"\\vp 3b\\vp* text"}});
    EXPECT_NE(html.find("3b"), std::string::npos) << html;
    EXPECT_NE(html.find("id=\"3\""), std::string::npos) << html;
    EXPECT_EQ(html.find("\\vp"), std::string::npos) << html;
    EXPECT_NE(html.find("text"), std::string::npos) << html;

    // Without its closing marker the verse keeps its own number.
    ElementsPage unclosed;
    const std::string open = unclosed.writeFlat({{u"p", u"", u""}, {u"v", u"2", u"\\vp 2b text"}});
    EXPECT_NE(open.find("V-2\""), std::string::npos) << open;
}

TEST(Paragraphs, HiddenFirstVerseNumberOnlyUnderDropCap) {
    struct Case {
        const char16_t* position;
        bool hidden;
    };
    for (const Case& c : {Case{u"drop-cap", true}, Case{u"top", false}}) {
        ElementsPage page;
        // The feature asks for the first verse number to be hidden, but it takes effect only where
        // the chapter number is a drop cap; with "top" the number stays.
        page.fixture.library->getConfig().getFeatures().setBooleanValue(u"hide-verse-number-1", true);
        page.book->getFeatures().setValue(u"chapter-number-format", c.position);
        const std::string html = page.writeFlat({{u"c", u"1", u""}, {u"p", u"", u""}, {u"v", u"1", u"Words"}});
        // Comparing the search result with c.hidden covers both directions: the number must be
        // missing in one case and present in the other.
        EXPECT_EQ(html.find("V-1") == std::string::npos, c.hidden) << html;
    }
}

TEST(Paragraphs, VerseByVerseBlocksAlternate) {
    ElementsPage page;
    page.fixture.library->getConfig().setLayoutMode(LayoutMode::VERSE_BY_VERSE);
    const std::string html =
        page.writeFlat({{u"p", u"", u""}, {u"v", u"1", u"a"}, {u"v", u"2", u"b"}, {u"v", u"3", u"c"}});
    // The class alternates 1, 2, 1 over the three verses, while the id carries the verse number
    // and so stays unique. The blank before the closing bracket is part of the markup.
    EXPECT_NE(html.find("<div class=\"verse-block-1\" id=\"verseblock-1\" >"), std::string::npos) << html;
    EXPECT_NE(html.find("<div class=\"verse-block-2\" id=\"verseblock-2\" >"), std::string::npos) << html;
    EXPECT_NE(html.find("<div class=\"verse-block-1\" id=\"verseblock-3\" >"), std::string::npos) << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(Paragraphs, OneVersePerLineGivesEachVerseItsBlock) {
    ElementsPage page;
    page.fixture.library->getConfig().getFeatures().setValue(u"verse-layout", u"one-per-line");
    const std::string html = page.writeFlat(
        {{u"p", u"", u""}, {u"v", u"1", u"a"}, {u"v", u"2", u"b"}, {u"q1", u"", u"c"}, {u"v", u"3", u"d"}});
    // Three verses give three blocks. The poetry line "c" belongs to verse 2 and must not add a
    // fourth.
    EXPECT_EQ(occurrences(html, "<div class=\"verse-block\">"), 3) << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(Paragraphs, ExportAnchorsOnlyOutsideTheApp) {
    ElementsPage epub(common::ExportType::EPUB);
    // For the joined verse 5-6 the anchor of its first verse must exist, so that a link to verse 5
    // has a target.
    const std::string html = epub.writeFlat({{u"p", u"", u""}, {u"v", u"5-6", u"a"}});
    EXPECT_NE(html.find("<a id=\"v5\"></a>"), std::string::npos) << html;
    ElementsPage app;
    EXPECT_EQ(app.writeFlat({{u"p", u"", u""}, {u"v", u"5-6", u"a"}}).find("<a id=\"v"), std::string::npos);
}

TEST(Paragraphs, VerseIdsAreEscapedInVerseBlocks) {
    ElementsPage page;
    page.fixture.library->getConfig().setLayoutMode(LayoutMode::VERSE_BY_VERSE);
    // The verse text becomes part of an id attribute in this layout; an unescaped quote would end
    // the attribute and turn the rest into a tag.
    const std::string html = page.writeFlat({{u"p", u"", u""}, {u"v", u"1\"><b", u"a"}});
    EXPECT_EQ(html.find("<b"), std::string::npos) << html;
}

TEST(Paragraphs, EmptyVerseIsHiddenOnlyWhenAsked) {
    for (const bool hide : {true, false}) {
        ElementsPage page;
        page.fixture.library->getConfig().getFeatures().setBooleanValue(u"hide-empty-verses", hide);
        // Verse 3 is empty and stands between two filled ones, so the test also shows that hiding
        // it neither swallows verse 4 nor leaves a tag open.
        const std::string html =
            page.writeFlat({{u"p", u"", u""}, {u"v", u"2", u"two"}, {u"v", u"3", u""}, {u"v", u"4", u"four"}});
        EXPECT_EQ(html.find("V-3\"") == std::string::npos, hide) << html;
        EXPECT_NE(html.find("V-4\""), std::string::npos) << html;
        EXPECT_EQ(tagBalanceFault(html), "") << html;
    }
}

TEST(Paragraphs, KeywordParagraphsOfAGlossaryFillTheGlossary) {
    ElementsPage page;
    auto glossary = page.fixture.addBook(usfm({u"\\id GLO", u"\\c 1", u"\\p \\k Aaron\\k* Moses' brother.",
                                               u"\\p \\k Abba\\k* Father.", u"\\c 2", u"\\p x"}));
    // The type has to be set before the write, because it decides whether keyword paragraphs are
    // entered in the glossary.
    glossary->setBookType(BookType::GLOSSARY);
    auto chapter = glossary->getChapter(1);
    common::String sb(u"");
    // page.write would pass the page's own book and chapter, so writeElements is called directly
    // with the glossary's. The entries are a side effect of writing; the markup in sb is not
    // examined.
    page.writer->writeElements(*chapter->getElements(), page.fixture.collection, glossary, chapter, sb, page.links);
    EXPECT_NE(page.fixture.collection->getGlossary().getEntry(u"Aaron"), nullptr);
    EXPECT_NE(page.fixture.collection->getGlossary().getEntry(u"Abba"), nullptr);

    // An ordinary book adds nothing.
    ElementsPage plain;
    plain.writeFlat({{u"p", u"", u"\\k Word\\k* text"}});
    EXPECT_TRUE(plain.fixture.collection->getGlossary().isEmpty());
}

TEST(Paragraphs, NoMoreContentBeforeVerse) {
    const auto elements = makeElements(
        {{u"p", u"", u""}, {u"s1", u"", u""}, {u"v", u"1", u"x"}, {u"p", u"", u""}, {u"q1", u"", u"t"}});
    // From 0 the elements before verse 1 are all empty, so the answer is true. From 3 the text "t"
    // comes up and no verse follows, so it is false. Index 5 is one past the last element and must
    // be accepted: with nothing left, the answer is true.
    EXPECT_TRUE(DisplayWriter::isNoMoreContentBeforeVerseNumber(*elements, 0));
    EXPECT_FALSE(DisplayWriter::isNoMoreContentBeforeVerseNumber(*elements, 3));
    EXPECT_TRUE(DisplayWriter::isNoMoreContentBeforeVerseNumber(*elements, 5));
}

} // namespace
} // namespace rizezivor::pagetest
