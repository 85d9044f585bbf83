/*
 * Checks how raw book text becomes page text, from the two escapes in PageText that keep entities
 * up to the writer's full content pass. In the content tests process() runs that pass: the page
 * text is returned, while the notes and references found on the way are collected in the shared
 * links. Tests that need a feature set it on the collection and then call
 * readBookCollectionFeatures() before processing.
 */
#include "rizezivor/tests/page_pages/PagesTestSupport.h"

#include "common/features/Features.h"
#include "common/tests/xml/WellFormed.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/writer/display/PageText.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::String;

TEST(PageTextTest, EscapesTagsAndStrayAmpersandsButKeepsEntities) {
    // An ampersand is kept only when it starts a complete entity, a name or number closed by a
    // semicolon. So "&nbsp" without its semicolon, the empty "&#;" and "&1a;" get "&amp;", and ">"
    // is left alone.
    const std::vector<std::pair<const char16_t*, const char16_t*>> cases = {
        {u"a < b", u"a &lt; b"},
        {u"<script>x</script>", u"&lt;script>x&lt;/script>"},
        {u"Salt & light", u"Salt &amp; light"},
        {u"&amp; &nbsp; &#160; &#x200F;", u"&amp; &nbsp; &#160; &#x200F;"},
        {u"&#; &#x; &; &nbsp &1a;", u"&amp;#; &amp;#x; &amp;; &amp;nbsp &amp;1a;"},
        {u"AT&T&", u"AT&amp;T&amp;"},
        {u"plain \"quoted\" text", u"plain \"quoted\" text"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(PageText::escapeKeepingEntities(text), String(expected)) << utf8(String(text));
    }
    EXPECT_TRUE(PageText::escapeKeepingEntities(String()).isNull());
}

// On a page that is XML the escape leaves nothing an XML reader rejects: no "]]>", no entity
// XML does not define, no character XML cannot hold.
TEST(PageTextTest, XmlFormEscapesWhatXmlCannotHold) {
    // A named entity outside XML's own five becomes a number ("&nbsp;" gives "&#160;") or, if
    // unknown, plain text. What XML cannot hold is dropped, such as "&#0;" or a lone surrogate,
    // while the character U+1F600 stays whole.
    const std::vector<std::pair<const char16_t*, const char16_t*>> cases = {
        {u"a]]>b <c>", u"a]]&gt;b &lt;c&gt;"},
        {u"&amp; &lt; &gt; &quot; &apos; &#160; &#x200F;", u"&amp; &lt; &gt; &quot; &apos; &#160; &#x200F;"},
        {u"&nbsp;&hellip;", u"&#160;&#8230;"},
        {u"&bogus; AT&T", u"&amp;bogus; AT&amp;T"},
        {u"a&#1;b&#xFFFE;c&#x110000;d&#0;e", u"abcde"},
        {u"x\u0001\u000By\uFFFFz\tq", u"xyz\tq"},
        {u"\U0001F600 \xD800lone \xDC00low", u"\U0001F600 lone low"},
    };
    for (const auto& [text, expected] : cases) {
        const String escaped = PageText::escapeKeepingEntitiesForXml(text);
        EXPECT_EQ(escaped, String(expected)) << utf8(String(text));
        EXPECT_EQ(common::testing::xmlProblem(u"<p>" + escaped + u"</p>"), "") << utf8(escaped);
    }
    EXPECT_TRUE(PageText::escapeKeepingEntitiesForXml(String()).isNull());
}

class ContentPassTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, and both the book and the writer need the
    // fixture, so it must stay first.
    PageFixture fixture = PageFixture::make();
    std::shared_ptr<Book> book = fixture.addBook(usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 Text."}));
    std::unique_ptr<PagesWriter> writer = pagesWriter(fixture);
    Links links;

    // The info is new for each call but links is shared, so a test that calls this twice must
    // clear links or allow for what the first call left.
    String process(const String& text) {
        DisplayWriterInfo info(fixture.collection, book, book->getChapter(1));
        return writer->processContentForLinksAndFormatting(fixture.collection, book, text, links, info);
    }
};

TEST_F(ContentPassTest, BookTextCanOpenNoTagWhileEntitiesSurvive) {
    EXPECT_EQ(process(u"1 < 2 & 3 > 2"), u"1 &lt; 2 &amp; 3 > 2");
    EXPECT_EQ(process(u"Grace&#8212;peace"), u"Grace&#8212;peace");
    String html = process(u"<img src=x onerror=alert(1)>\\bd bold\\bd*");
    EXPECT_EQ(html.indexOf(u"<img"), -1) << utf8(html);
    EXPECT_NE(html.indexOf(u"&lt;img"), -1) << utf8(html);
}

TEST_F(ContentPassTest, FootnotesReachTheLinksOnlyWithTheirMarkerAndSpace) {
    fixture.collection->getFeatures().addOrModify(u"show-footnotes", true);
    writer->readBookCollectionFeatures(fixture.collection, book);

    process(u"In the beginning\\f + \\ft A note.\\f* God created.");
    ASSERT_TRUE(links.hasFootnotes());
    EXPECT_EQ(links.getFootnotes().size(), 1);

    links.clear();
    // "\fmarker" begins like "\f", but with no space after the marker it must not open a note.
    String text = process(u"A stray \\fmarker without its space.");
    EXPECT_FALSE(links.hasFootnotes() && links.getFootnotes().size() > 0) << utf8(text);
}

TEST_F(ContentPassTest, ReferenceInsideACrossReferenceLeavesWithTheNote) {
    fixture.collection->getFeatures().addOrModify(u"show-cross-refs", true);
    fixture.collection->getFeatures().addOrModify(u"show-scripture-refs", true);
    book->setName(u"Genesis");
    book->setAbbrevName(u"Gen");
    writer->readBookCollectionFeatures(fixture.collection, book);

    // The inner reference goes away with the text of the note, so only the cross-reference is
    // counted. The list of references is therefore still empty when the running text is processed
    // below.
    String inNote = process(u"Light\\x + \\xo 1:3 \\xt the first verse|GEN 1:1\\x* shone.");
    EXPECT_EQ(links.getCrossRefs().size(), 1) << utf8(inNote);
    EXPECT_EQ(links.getRizezivorRefs().size(), 0) << utf8(inNote);

    String running = process(u"See \\xt the first verse|GEN 1:1\\xt* again.");
    EXPECT_EQ(links.getRizezivorRefs().size(), 1) << utf8(running);
    EXPECT_EQ(running.indexOf(u"\\xt"), -1) << utf8(running);
}

TEST_F(ContentPassTest, ChordPassOnlyForSongBooksWithBothBrackets) {
    book->setBookType(BookType::SONG_BOOK);
    EXPECT_NE(process(u"[G]Amazing grace").indexOf(u"<ruby"), -1);
    EXPECT_EQ(process(u"[G Amazing grace").indexOf(u"<ruby"), -1);
    // The type changes on the same book under the same writer, so the pass has to look at it on
    // each call.
    book->setBookType(BookType::DEFAULT);
    EXPECT_EQ(process(u"[G]Amazing grace").indexOf(u"<ruby"), -1);
}

} // namespace
} // namespace rizezivor::pagetest
