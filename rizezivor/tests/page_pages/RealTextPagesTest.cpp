/*
 * Runs the writer over a whole book of real text, the Gospel of John, for a verse-range popup and
 * a verse-by-verse chapter. The text comes from a shared data folder, and the tests skip when that
 * folder is not known. The pages are checked through known phrases, verse links and the number of
 * division tags, not by comparing them whole.
 */
#include "rizezivor/tests/page_pages/PagesTestSupport.h"
#include "rizezivor/tests/pagesupport/WebBible.h"

#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/config/LayoutMode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace rizezivor::pagetest {
namespace {

using common::String;

std::filesystem::path webUsfmFolder() {
    // An empty path must be handed on unchanged. Joined with "web-usfm" it would become a relative
    // path that is not empty, and the tests would try to read files instead of skipping.
    std::filesystem::path data = sharedDataFolder();
    return data.empty() ? data : data / "web-usfm";
}

common::StringList readLines(const std::filesystem::path& path) { return readUsfmFile(path); }

TEST(RealTextPagesTest, VerseRangePopupOfJohnShowsItsVersesAndNothingElse) {
    std::filesystem::path folder = webUsfmFolder();
    if (folder.empty()) GTEST_SKIP() << "needs web-usfm";
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(readLines(folder / "73-JHNeng-web.usfm"));
    auto writer = pagesWriter(fixture);
    writer->readBookCollectionFeatures(fixture.collection, book);
    Links links;

    String page = writer->getHtmlForVerseRange(fixture.collection, Reference(u"JHN 3:16-17"), links);
    EXPECT_NE(page.indexOf(u"For God so loved the world"), -1);
    EXPECT_NE(page.indexOf(u"For God didn’t send his Son"), -1);
    // Nicodemus is named at the start of chapter 3, so his absence shows that the range is cut at
    // the front. The missing link to verse 18 below shows the same for the end.
    EXPECT_EQ(page.indexOf(u"Nicodemus"), -1);
    EXPECT_NE(page.indexOf(u"3:16-17</span></div>"), -1) << utf8(page);
    EXPECT_NE(page.indexOf(u"href=\"V-16\""), -1);
    EXPECT_EQ(page.indexOf(u"href=\"V-18\""), -1);
    // Balanced divisions: the popup closes everything it opens.
    EXPECT_EQ(countOf(page, u"<div"), countOf(page, u"</div>"));
}

TEST(RealTextPagesTest, VerseByVerseChapterShowsEachVerseOfTheSecondTextBeneathIt) {
    std::filesystem::path folder = webUsfmFolder();
    if (folder.empty()) GTEST_SKIP() << "needs web-usfm";
    PageFixture fixture = PageFixture::make();
    auto second = fixture.library->addBookCollection(u"C02");
    auto book = fixture.addBook(readLines(folder / "73-JHNeng-web.usfm"));
    // Both collections get the same text, so a phrase that stands once in the chapter is expected
    // twice on the page, once as main text and once as its match.
    fixture.addBook(readLines(folder / "73-JHNeng-web.usfm"), second.get());
    fixture.library->getConfig().setLayoutMode(LayoutMode::VERSE_BY_VERSE);
    // The collection being written goes in first, and the second one is then the text shown
    // beneath it.
    fixture.library->getCurrentBookCollections().add(fixture.collection);
    fixture.library->getCurrentBookCollections().add(second);
    auto writer = pagesWriter(fixture);

    auto chapter = book->getChapter(3);
    String page = writer->getHtmlForChapter(fixture.collection, book, chapter);
    // The expected number of blocks is taken from the parsed chapter, one for each verse number.
    const int verses = static_cast<int>(chapter->getVerseNumbers().size());
    EXPECT_EQ(countOf(page, u"<div class=\"verse-by-verse-block\">"), verses);
    EXPECT_EQ(countOf(page, u"For God so loved the world"), 2);
    EXPECT_EQ(countOf(page, u"<div"), countOf(page, u"</div>"));
    // Every verse's own column is followed by its match before the next verse starts.
    int sixteen = page.indexOf(u"href=\"V-16\"");
    int seventeen = page.indexOf(u"href=\"V-17\"");
    ASSERT_GT(sixteen, 0);
    String between = page.substring(sixteen, seventeen);
    EXPECT_EQ(countOf(between, u"For God so loved the world"), 2) << utf8(between);
}

} // namespace
} // namespace rizezivor::pagetest
