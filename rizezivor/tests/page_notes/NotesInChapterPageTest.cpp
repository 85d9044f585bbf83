// Notes of a real chapter written through the whole page writer: every caller links to its
// own note, and an exported page's note data has a key for each of them.

#include "rizezivor/tests/page_notes/NotesTestWriter.h"
#include "rizezivor/tests/pagesupport/WebBible.h"

#include "common/features/Features.h"
#include "common/io/FileManagerCommon.h"
#include "common/text/Regex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace rizezivor::pagetest {
namespace {

using common::ExportType;
using common::String;

// Writes a whole chapter and compares the note numbers found in the HTML with the links that the
// chapter holds afterwards. Two tests read a real book and are skipped when its text is not there;
// the third builds a one-verse book in place. Writing the chapter is what fills the links, so the
// script data and the pop-ups can only be asked for after it.
std::shared_ptr<Book> loadMark(PageFixture& page) { return page.addBook(readWebBook("71-MRKeng-web.usfm")); }

// The prefix is quoted so that its characters are taken literally in the pattern. Since the result
// is a set, a number found twice counts once, and its size is the number of different notes.
std::set<int> numbersAfter(const String& html, const String& prefix) {
    std::set<int> numbers;
    auto m = common::Regex::compile(common::Regex::quote(prefix) + u"(\\d+)").matcher(html);
    while (m.find()) numbers.insert(m.group(1).toUtf8().empty() ? -1 : std::stoi(m.group(1).toUtf8()));
    return numbers;
}

TEST(NotesInChapterPageTest, EveryCallerOfAnAppPageLinksToItsOwnNote) {
    if (readWebBook("71-MRKeng-web.usfm").empty()) GTEST_SKIP() << "no text data";
    auto page = PageFixture::make();
    auto book = loadMark(page);
    auto chapter = book->getChapter(1);
    ASSERT_TRUE(chapter);
    auto writer = page.writer();
    String html = writer->getHtmlForChapter(page.collection, book, chapter);
    Links& links = chapter->getLinks();
    ASSERT_TRUE(links.hasFootnotes());
    const int footnotes = links.getFootnotes().size();
    std::set<int> expected;
    // The expected numbers run from 0 to one less than the count, so the comparison finds a
    // missing caller as well as one that points past the last note.
    for (int i = 0; i < footnotes; ++i) expected.insert(i);
    EXPECT_EQ(numbersAfter(html, u"href=\"F-"), expected);
    // Here only the count of different numbers is compared, not the numbers themselves.
    EXPECT_EQ(numbersAfter(html, u"href=\"X-").size(), static_cast<std::size_t>(links.getCrossRefs().size()));
    EXPECT_FALSE(html.contains(u"\\f ")) << "footnote markup left in the page";
    EXPECT_FALSE(html.contains(u"\\x ")) << "cross-reference markup left in the page";
}

TEST(NotesInChapterPageTest, ExportedPageHasNoteDataForEveryNote) {
    if (readWebBook("71-MRKeng-web.usfm").empty()) GTEST_SKIP() << "no text data";
    auto page = PageFixture::make();
    auto book = loadMark(page);
    auto chapter = book->getChapter(1);
    ASSERT_TRUE(chapter);
    auto writer = notesWriter(page, ExportType::HTML);
    writer->startPage(page.collection, book);
    // This must come before the script is written: it records the notes that the script data is
    // made from.
    String body = writer->getHtmlForChapter(page.collection, book, chapter);
    Links& links = chapter->getLinks();
    String script;
    writer->writeJavaScriptForFootnotes(script, page.collection, links);
    // A mark in an exported page carries its code as an element id and not as a link, and the
    // script uses the same code as its key.
    std::set<int> ids = numbersAfter(body, u"id=\"F-");
    EXPECT_EQ(numbersAfter(script, u"\"F-"), ids);
    EXPECT_EQ(static_cast<int>(ids.size()), links.getFootnotes().size());
    // No closing tag of any kind may stand literally in the script, not just that of the script
    // element.
    EXPECT_FALSE(script.contains(u"</")) << script;
}

// An endnote in a verse becomes a caller like any footnote; its text shows in its pop-up only.
TEST(NotesInChapterPageTest, EndnoteInAVerseBecomesANote) {
    auto page = PageFixture::make();
    // The feature is set before the chapter is written; with footnotes hidden, the endnote would
    // be removed and not recorded.
    page.collection->getFeatures().addOrModify(u"show-footnotes", u"true");
    auto book = page.addBook(usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 Text\\fe + \\ft An endnote.\\fe*"}));
    auto chapter = book->getChapter(1);
    ASSERT_TRUE(chapter);
    auto writer = page.writer();
    String html = writer->getHtmlForChapter(page.collection, book, chapter);
    EXPECT_TRUE(html.contains(u"Text<span class=\"footnote\"><a href=\"F-0\"><sup>a</sup></a></span>")) << html;
    EXPECT_FALSE(html.contains(u"\\ft")) << html;
    EXPECT_FALSE(html.contains(u"An endnote.")) << html;
    Links& links = chapter->getLinks();
    ASSERT_EQ(links.getFootnotes().size(), 1);
    EXPECT_FALSE(links.hasExtendedFootnotes());
    // The pop-up is made from the recorded note, with the links of the same chapter.
    String popup = writer->getHtmlForFootnote(page.collection, *links.getFootnote(0), links);
    EXPECT_TRUE(popup.contains(u"<span class=\"ft\">An endnote.</span>")) << popup;
}

} // namespace
} // namespace rizezivor::pagetest
