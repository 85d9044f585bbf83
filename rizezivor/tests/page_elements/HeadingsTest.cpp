/*
 * Checks how headings and chapter numbers turn into HTML. The first tests call the heading helpers
 * directly: they split a heading into words, measure its visible length and join short last words
 * with no-break spaces. The others write whole element lists and look at heading ids, escaping and
 * the place of the chapter number, which depends on the book's chapter-number-format feature. That
 * feature has to be set before the write.
 */
#include "ElementsTestSupport.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

TEST(HeadingEnd, ShortLastWordsAreKeptTogether) {
    struct Case {
        const char16_t* text;
        const char* expected;
    };
    // Words are joined from the end backwards while the visible tail stays within 14 characters.
    // "is my shepherd" is 2+1+2+1+8 = 14 and is joined; adding "Lord" would make 19, so the blank
    // before "is" stays. Tags count as nothing: "The good end" is 12, so both its blanks are
    // replaced. Counted literally, "A&amp;B are here" would be 16 and its first blank would stay;
    // with the entity as one character it is 12.
    const Case cases[] = {
        {u"The Lord is my shepherd", "The Lord is&nbsp;my&nbsp;shepherd"},
        {u"Jesus Heals a Paralytic", "Jesus Heals a&nbsp;Paralytic"},
        {u"Jesus' Genealogy", "Jesus' Genealogy"},   // 16 visible characters: too long
        {u"abcdefg hijklm", "abcdefg&nbsp;hijklm"},  // exactly 14 stays together
        {u"abcdefg hijklmn", "abcdefg hijklmn"},     // 15 does not
        {u"Word", "Word"},
        {u"", ""},
        {u"The <span class=\"x\">good</span> end", "The&nbsp;<span class=\"x\">good</span>&nbsp;end"},
        {u"Go <i>to</i> Rome", "Go&nbsp;<i>to</i>&nbsp;Rome"},
        {u"A&amp;B are here", "A&amp;B&nbsp;are&nbsp;here"},  // the entity counts as one character
    };
    ElementsPage page;
    for (const Case& c : cases) {
        EXPECT_EQ(page.writer->keepSmallWordsWithHeadingEnd(c.text).toUtf8(), c.expected)
            << common::String(c.text).toUtf8();
    }
}

TEST(HeadingEnd, WordsVisibleLengthAndTags) {
    const common::String text(u"Go <a href=\"x y\">far</a> now");
    // Words are runs of visible letters, so "a", "href", "x" and "y" inside the tag are not among
    // the three. End indexes are inclusive: "Go" is 0 to 1, and "far" starts at 17, just after the
    // tag's closing bracket at 16.
    const auto words = DisplayWriter::getHeadingWords(text);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].getStartIndex(), 0);
    EXPECT_EQ(words[0].getEndIndex(), 1);
    EXPECT_EQ(words[1].getStartIndex(), 17);
    EXPECT_EQ(words[1].getEndIndex(), 19);
    // The end passed here is the text's length, one past the last character, unlike a word's
    // inclusive end. Visible are "Go far now": 2+1+3+1+3 = 10.
    EXPECT_EQ(DisplayWriter::getVisibleHeadingTextLength(text, 0, text.length()), 10);
    // Index 8 is the "e" of href, inside the tag; index 18 is the "a" of "far", between the tags.
    EXPECT_TRUE(DisplayWriter::isInsideHtmlTag(text, 8));
    EXPECT_FALSE(DisplayWriter::isInsideHtmlTag(text, 18));
    // The blank inside the attribute is never replaced.
    ElementsPage page;
    EXPECT_EQ(page.writer->keepSmallWordsWithHeadingEnd(text).toUtf8(),
              "Go&nbsp;<a href=\"x y\">far</a>&nbsp;now");

    // Accented letters, the curly apostrophe, the hyphen and combining accents belong to a word,
    // so they do not split it. The ampersand, which can start an entity, and the no-break space do
    // not.
    EXPECT_TRUE(DisplayWriter::isHeadingWordChar(U'\u00e9'));
    EXPECT_TRUE(DisplayWriter::isHeadingWordChar(U'\u2019'));
    EXPECT_TRUE(DisplayWriter::isHeadingWordChar(U'-'));
    EXPECT_TRUE(DisplayWriter::isHeadingWordChar(U'\u0301'));
    EXPECT_FALSE(DisplayWriter::isHeadingWordChar(U'&'));
    EXPECT_FALSE(DisplayWriter::isHeadingWordChar(U'\u00a0'));
}

TEST(Headings, MarkupAndIdsPerFamily) {
    ElementsPage page;
    // Ids are running counts per family, not the marker's level. "Sub" gets s2 as the second
    // heading of the "s" family, and "Second", again an s1, gets s3. "ms1" has a count of its own
    // and starts at 1.
    const std::string html = page.writeFlat({{u"s1", u"", u"First part"},
                                             {u"p", u"", u"text"},
                                             {u"s2", u"", u"Sub"},
                                             {u"s1", u"", u"Second"},
                                             {u"ms1", u"", u"Major"}});
    // "First part" has 10 visible characters, so its blank is replaced as well.
    EXPECT_NE(html.find("<div id=\"s1\">First&nbsp;part</div></div>"), std::string::npos) << html;
    EXPECT_NE(html.find("<div id=\"s2\">Sub</div></div>"), std::string::npos) << html;
    EXPECT_NE(html.find("<div id=\"s3\">Second</div></div>"), std::string::npos) << html;
    EXPECT_NE(html.find("<div id=\"ms1\">Major</div></div>"), std::string::npos) << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(Headings, EmptyHeadingWritesNothingAndHeadingEndsParagraph) {
    ElementsPage page;
    EXPECT_EQ(page.writeFlat({{u"s1", u"", u""}}), "");
    ElementsPage other;
    const std::string html = other.writeFlat({{u"p", u"", u"before"}, {u"s1", u"", u"Head"}, {u"q1", u"", u"line"}});
    EXPECT_LT(html.find("before"), html.find("</div><div class=\"s"));
    // A poetry line after a heading gets the top spacing again.
    EXPECT_NE(html.find(" top-spacing\">"), std::string::npos) << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(Headings, HeadingTextIsEscaped) {
    ElementsPage page;
    const std::string html = page.writeFlat({{u"s1", u"", u"<script>x</script>"}});
    // The tag counter does not track script, so this search is what would notice an unescaped
    // heading.
    EXPECT_EQ(html.find("<script>"), std::string::npos) << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(ChapterNumbers, PositionDecidesWhereTheNumberGoes) {
    ElementsPage top;
    top.book->getFeatures().setValue(u"chapter-number-format", u"top");
    const std::string topHtml = top.writeFlat({{u"c", u"1", u""}, {u"p", u"", u""}, {u"v", u"1", u"Text"}});
    // The number stands in its own div ahead of any paragraph, and the blank after it is part of
    // the markup.
    EXPECT_EQ(topHtml.rfind("<div class=\"c\">1</div> ", 0), 0u) << topHtml;
    EXPECT_EQ(topHtml.find("c-drop"), std::string::npos) << topHtml;

    ElementsPage drop;
    drop.book->getFeatures().setValue(u"chapter-number-format", u"drop-cap");
    const std::string dropHtml = drop.writeFlat({{u"c", u"1", u""}, {u"p", u"", u"Intro text"}, {u"p", u"", u"more"}});
    // The number moves inside the paragraph, and that paragraph's class changes from "p" to "m".
    // The change holds for the one paragraph that carries the number.
    EXPECT_NE(dropHtml.find("<div class=\"m\"><div class=\"c-drop\">1</div> "), std::string::npos) << dropHtml;
    EXPECT_NE(dropHtml.find("<div class=\"p\">"), std::string::npos) << dropHtml;  // the next "p" is "p" again
    EXPECT_EQ(tagBalanceFault(dropHtml), "") << dropHtml;
}

TEST(ChapterNumbers, DropCapAtFirstVerseWhenVerseComesFirst) {
    ElementsPage page;
    page.book->getFeatures().setValue(u"chapter-number-format", u"drop-cap");
    // The empty paragraph is held back until the verse arrives, so the number has to wait too and
    // is written once the paragraph opens.
    const std::string html = page.writeFlat({{u"c", u"1", u""}, {u"p", u"", u""}, {u"v", u"1", u"In the beginning"}});
    const auto drop = html.find("<div class=\"c-drop\">1</div>");
    // This must stop the test: npos is the largest value, so the comparison below would pass if
    // the number were missing.
    ASSERT_NE(drop, std::string::npos) << html;
    EXPECT_LT(html.find("<div class=\"m\">"), drop) << html;
    EXPECT_EQ(tagBalanceFault(html), "") << html;
}

TEST(ChapterNumbers, BookLabelPublishedCharacterAndHiddenNumbers) {
    ElementsPage labelled;
    labelled.book->setChapterLabel(u"Psalm");
    // The number comes from the element's index text: the page passes chapter 1, yet the label
    // reads 23.
    const std::string html = labelled.writeFlat({{u"c", u"23", u""}, {u"p", u"", u"x"}});
    EXPECT_NE(html.find("<div class=\"cl\">Psalm 23</div>"), std::string::npos) << html;

    ElementsPage published;
    published.book->getFeatures().setValue(u"chapter-number-format", u"top");
    // page.chapter is the same object that write passes on, so the published character set here
    // replaces the element's "1".
    published.chapter->setPublishedChapterCharacter(u"A");
    const std::string pub = published.writeFlat({{u"c", u"1", u""}});
    EXPECT_NE(pub.find("<div class=\"c\">A</div>"), std::string::npos) << pub;

    ElementsPage hidden;
    hidden.book->getFeatures().setValue(u"chapter-number-format", u"top");
    // The position alone would print the number, as in the case above; this switch removes it, and
    // nothing at all is written.
    hidden.book->getFeatures().setValue(u"show-chapter-numbers", u"false");
    EXPECT_EQ(hidden.writeFlat({{u"c", u"1", u""}}), "");
}

TEST(ChapterNumbers, ChapterTextIsEscaped) {
    ElementsPage page;
    page.book->getFeatures().setValue(u"chapter-number-format", u"top");
    // The published character is free text, so it must be escaped like any other content: "<b>"
    // becomes "&lt;b&gt;".
    page.chapter->setPublishedChapterCharacter(u"<b>");
    const std::string html = page.writeFlat({{u"c", u"1", u""}});
    EXPECT_NE(html.find("&lt;b&gt;"), std::string::npos) << html;
}

} // namespace
} // namespace rizezivor::pagetest
