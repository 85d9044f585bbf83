/*
 * Checks what a Book derives from its contents: song lists, sections, the characters in use, front
 * matter as SFM lines, a contents image and chapters made from HTML files. Most tests fill a book
 * in memory with marker and text elements or file entries, then ask for the derived result. Order
 * counts, as the derived data reflects what the book holds when it is worked out: HTML files need
 * their contents before assignContentToChapters, and song items taken from a file hide those from
 * the text until they are cleared.
 */
#include "rizezivor/library/Book.h"
#include "rizezivor/tests/library/BookTestSupport.h"

#include "common/config/CharacterInventory.h"
#include "common/files/FileInfoList.h"
#include "common/io/FileUtilsCommon.h"
#include "common/media/Images.h"
#include "rizezivor/config/ChapterConfig.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/Section.h"
#include "rizezivor/library/Sections.h"
#include "rizezivor/library/SongItem.h"
#include "rizezivor/library/SongItems.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using test::chapterNumbers;
using test::makeBook;

// The one-argument setter normalises the path, while the setter with a flag stores the text as
// given, so "a\\b" keeps its backslash. The flag also picks between two names kept apart: setting
// one leaves the other as it was, and one never set reads as null.
TEST(BookContentTest, SongIndexFileNames) {
    Book book;
    book.setSongIndexByNumberFilename(u"songs\\by/number.txt");
    const String normalised = common::FileUtilsCommon::normalizePath(u"songs\\by/number.txt");
    EXPECT_EQ(book.getSongIndexByNumberFilename(), normalised);
    book.setSongIndexByNumberFilename(u"a\\b", false);
    EXPECT_EQ(book.getSongIndexByNumberFilename(), u"a\\b");
    book.setSongIndexByNumberFilename(u"obf\\x", true);
    EXPECT_EQ(book.getSongIndexByNumberFilename(true), u"obf\\x");
    EXPECT_EQ(book.getSongIndexByNumberFilename(false), u"a\\b");
    book.setSongIndexByTitleFilename(u"t\\1", true);
    EXPECT_EQ(book.getSongIndexByTitleFilename(true), u"t\\1");
    EXPECT_TRUE(book.getSongIndexByTitleFilename().isNull());
}

TEST(BookContentTest, SongItemsFromHeadings) {
    auto book = makeBook();
    auto five = book->getOrAddChapter(5);
    five->setPublishedChapterCharacter(u"V");
    // The "\\zbr" markers are removed from the title and the words joined to them stay, which
    // gives "Amazing grace how sweet".
    five->addElement(u"s", u"", u"Amazing \\zbrgrace \\zbrhow sweet");
    five->addElement(u"s1", u"", u"Second heading");
    auto six = book->getOrAddChapter(6);
    six->addElement(u"zs", u"", u"  ");
    six->addElement(u"s", u"", u"Later heading");

    // With false only the first heading of chapter 5 comes back, with the chapter's number and
    // published character.
    auto first = book->getSongItems(false);
    ASSERT_EQ(first->size(), 1);
    EXPECT_EQ(first->get(0)->getNumber(), 5);
    EXPECT_EQ(first->get(0)->getPublishedCharacter(), u"V");
    EXPECT_EQ(first->get(0)->getTitle(), u"Amazing grace how sweet");

    auto all = book->getSongItems(true);
    // Chapter 5 gives two items and chapter 6 one, because its blank "zs" heading is skipped: 2 +
    // 1 = 3.
    ASSERT_EQ(all->size(), 3);
    EXPECT_EQ(all->get(1)->getTitle(), u"Second heading");
    EXPECT_EQ(all->get(2)->getNumber(), 6);
    // A book without chapters gives an empty list and not a null pointer.
    EXPECT_EQ(makeBook()->getSongItems(true)->size(), 0);
}

// A list set on the book is returned as the same object and wins over the headings in the text.
// After clearSongItems the next call builds the list from the chapters again.
TEST(BookContentTest, SongItemsByNumberFromFileThenFromText) {
    auto book = makeBook();
    book->getOrAddChapter(1)->addElement(u"s", u"", u"From text");
    auto fromFile = std::make_shared<SongItems>();
    auto item = std::make_shared<SongItem>();
    item->setTitle(u"From file");
    fromFile->add(item);
    book->setSongItemsByNumber(fromFile);
    EXPECT_EQ(book->getSongItemsByNumber(), fromFile);
    EXPECT_FALSE(book->hasSongItemsByTitle());
    book->clearSongItems();
    auto rebuilt = book->getSongItemsByNumber();
    ASSERT_EQ(rebuilt->size(), 1);
    EXPECT_EQ(rebuilt->get(0)->getTitle(), u"From text");
}

// Both ends are included. The words of every verse are "text", which a later check expects as a
// heading.
void addVerses(Chapter& chapter, int from, int to) {
    for (int v = from; v <= to; ++v) chapter.addElement(u"v", String::number(v), u"text");
}

// Markers "s" and "s1" start a section and "s2" does not, so the first section runs from verse 1
// to 5 and the second from 6 to 9. A heading with no verses after it still makes a section, but
// its reference has neither a first nor a last verse.
TEST(BookContentTest, SectionsRunFromHeadingToHeading) {
    auto book = makeBook(u"MRK");
    auto chapter = book->getOrAddChapter(1);
    chapter->addElement(u"s", u"", u"First");
    addVerses(*chapter, 1, 5);
    chapter->addElement(u"s2", u"", u"Not a section");
    chapter->addElement(u"s1", u"", u"Second");
    addVerses(*chapter, 6, 9);
    chapter->addElement(u"s", u"", u"Empty");

    Sections& sections = book->getSections();
    ASSERT_EQ(sections.size(), 3);
    const auto& first = *sections.get(0)->getReference();
    EXPECT_EQ(sections.get(0)->getHeading(), u"First");
    EXPECT_EQ(first.getBookId(), u"MRK");
    EXPECT_EQ(first.getChapterNumber(), 1);
    EXPECT_EQ(first.getFromVerse(), 1);
    EXPECT_EQ(first.getToVerse(), 5);
    EXPECT_EQ(sections.get(1)->getReference()->getFromVerse(), 6);
    EXPECT_EQ(sections.get(1)->getReference()->getToVerse(), 9);
    EXPECT_FALSE(sections.get(2)->getReference()->hasFromVerse());
    EXPECT_FALSE(sections.get(2)->getReference()->hasToVerse());
}

TEST(BookContentTest, SectionStartsAtFirstVerseWhenAsked) {
    auto book = makeBook(u"MRK");
    auto chapter = book->getOrAddChapter(2);
    addVerses(*chapter, 1, 3);
    Sections sections;
    // The last argument lets the opening verse start a section where no heading comes before it.
    // The heading is then the verse's own words.
    book->addSectionsFromChapter(sections, *chapter, true);
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections.get(0)->getHeading(), u"text");
    EXPECT_EQ(sections.get(0)->getReference()->getFromVerse(), 1);
    EXPECT_EQ(sections.get(0)->getReference()->getToVerse(), 3);
}

TEST(BookContentTest, CharacterInventoryLeavesMarkersOut) {
    auto book = makeBook();
    book->getIntroduction()->addElement(u"ip", u"", u"Qq");
    // The letters in the text and in the markers are chosen not to overlap, so a letter such as
    // "f" or "d" in the inventory can only have leaked from a marker. Footnote content counts as
    // text, hence "+", "1" and "y".
    book->getOrAddChapter(1)->addElement(u"p", u"", u"Xx\\f + \\fr 1.1 \\ft yy\\f* \\bd Z\\bd* \\s1 W");
    common::CharacterInventory& inventory = book->getCharacterInventory();
    for (char32_t c : {U'Q', U'q', U'X', U'x', U'y', U'Z', U'W', U'1', U'+'}) {
        // The cast makes a failure message show the character itself.
        EXPECT_TRUE(inventory.hasCharacter(static_cast<std::int32_t>(c))) << static_cast<char>(c);
    }
    for (char32_t c : {U'\\', U'f', U'r', U't', U'b', U'd', U'*', U's'}) {
        EXPECT_FALSE(inventory.hasCharacter(static_cast<std::int32_t>(c))) << static_cast<char>(c);
    }
    // A second call returns the same object, not a new inventory.
    EXPECT_EQ(&book->getCharacterInventory(), &inventory);
}

TEST(BookContentTest, FrontMatterAsSfm) {
    auto bare = makeBook(u"TIT");
    EXPECT_EQ(bare->getHeaderTitleAndIntroElementsAsSfm(), (common::StringList{u"\\id TIT", u""}));

    auto book = makeBook(u"TIT");
    book->getHeaders().addElement(u"h", u"Titus");
    book->getTitles().addElement(u"mt1", u"Letter");
    book->getIntroduction()->addElement(u"ip", u"", u"About");
    const common::StringList lines = book->getHeaderTitleAndIntroElementsAsSfm();
    // Must stop the test here if the list is short, since index 3 is read below. The id line, one
    // header and one title fill indexes 0 to 2, so the blank line is at 3 and the introduction
    // follows it.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], u"\\id TIT");
    EXPECT_EQ(lines[3], u"");
    EXPECT_TRUE(lines.back().contains(u"About"));
}

TEST(BookContentTest, DefaultContentsImageNeverTheLicence) {
    // A nullptr in expected stands for a null result, meaning that no image is suitable.
    struct Case {
        std::vector<const char16_t*> images;
        const char16_t* expected;
    };
    const Case cases[] = {
        {{u"license.png", u"cover.jpg"}, u"cover.jpg"},
        {{u"LICENSE.PNG"}, nullptr},
        {{u"License.png", u"license.png"}, nullptr},
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        auto book = makeBook();
        for (const char16_t* name : c.images) book->getImages().add()->setFilename(String(name));
        EXPECT_EQ(book->getDefaultContentsImage(), String(c.expected));
    }

    auto story = makeBook();
    story->setBookType(BookType::PICTURE_STORY);
    // Chapter 1 has no image, so a picture story takes the first one found in a later chapter.
    story->getOrAddChapter(1);
    story->getOrAddChapter(2)->setImageFilename(u"page2.jpg");
    EXPECT_EQ(story->getDefaultContentsImage(), u"page2.jpg");

    auto audioOnly = makeBook();
    audioOnly->setBookType(BookType::AUDIO_ONLY);
    // For an audio-only book this image wins over the one in the image list.
    audioOnly->setAudioOnlyImageFilename(u"listen.png");
    audioOnly->getImages().add()->setFilename(u"other.png");
    EXPECT_EQ(audioOnly->getDefaultContentsImage(), u"listen.png");
}

// Files are added out of order, 3 before 1, and the chapters must still come out by number. HTML
// is taken over unchanged, script included.
TEST(BookContentTest, HtmlBookChaptersFromFiles) {
    auto book = makeBook();
    book->setContentFormat(BookContentFormat::HTML);
    auto& files = book->getAssociatedHtmlFiles();
    files.add(u"three.html", 3)->setContents(u"<p>three</p>");
    files.add(u"one.html", 1)->setContents(u"<p>one <script>x()</script></p>");
    // Has an index but no contents, so there is no chapter 4. The next file has contents but no
    // index and makes no chapter either.
    files.add(u"unloaded.html", 4);
    files.add(u"noindex.html")->setContents(u"<p>skipped</p>");
    // A chapter that has only a configuration is created too, but without content.
    book->getOrAddChapterConfig(2);
    book->assignContentToChapters();

    std::vector<int> numbers;
    for (const auto& chapter : book->getChapters()) numbers.push_back(chapter->getChapterNumber());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(book->getChapter(1)->getContentHtml(), u"<p>one <script>x()</script></p>");
    EXPECT_EQ(book->getChapter(3)->getContentHtml(), u"<p>three</p>");
    EXPECT_FALSE(book->getChapter(2)->hasContentHtml());
    EXPECT_FALSE(book->isPetalBook());
}

TEST(BookContentTest, IllustratedBookFileBecomesStoryChapters) {
    auto book = makeBook();
    book->setContentFormat(BookContentFormat::HTML);
    // Each "petal-page" block becomes a chapter numbered by its position, so the second page is
    // chapter 2 and the file's index 7 is ignored.
    book->getAssociatedHtmlFiles().add(u"petal.html", 7)->setContents(
        u"<meta name=\"PetalFormatVersion\"><div class=\"petal-page\"><p>one</p></div>"
        u"<div class=\"petal-page\"><p>two</p></div>");
    book->assignContentToChapters();
    EXPECT_TRUE(book->isPetalBook());
    // Stops the test before the next check would use a null chapter.
    ASSERT_NE(book->getChapter(2), nullptr);
    EXPECT_THAT(book->getChapter(2)->getContentHtml().toUtf8(), testing::HasSubstr("<p>two</p>"));
    EXPECT_EQ(book->getChapter(7), nullptr) << "the file's index names no chapter of an illustrated book";
}

} // namespace
} // namespace rizezivor
