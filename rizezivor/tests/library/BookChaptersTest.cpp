/*
 * Checks how a Book creates, finds, orders, counts and names its chapters, and how text elements
 * and chapter settings reach them. Each test builds its own books, mostly through makeBook, so no
 * state passes from one test to the next. Chapters enter through getOrAddChapter, setChapters or
 * the chapter-number text and are read back through the lookups. Shared pointers are compared by
 * identity, so a lookup that handed back an equal copy would fail. The order of adding matters in
 * several tests, because a chapter's index follows insertion and not its number.
 */
#include "rizezivor/library/Book.h"
#include "rizezivor/tests/library/BookTestSupport.h"

#include "common/media/ImageMotion.h"
#include "rizezivor/config/ChapterConfig.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using test::chapterNumbers;
using test::makeBook;

// Clears the empty flag explicitly, so the chapter counts as having content whatever addElement
// itself does to that flag.
void fillChapter(const std::shared_ptr<Chapter>& chapter) {
    chapter->addElement(u"v", u"1", u"text");
    chapter->setEmpty(false);
}

// An index records when a chapter was added, not where it stands in the list. Chapter 3, added
// first, keeps index 0 after sorting moves it behind chapter 1, which keeps 1. After sortChapters
// an index must therefore not be used as a list position.
TEST(BookChaptersTest, GetOrAddKeepsIndexesThroughSorting) {
    auto book = makeBook(u"JHN");
    auto three = book->getOrAddChapter(3);
    auto one = book->getOrAddChapter(1);
    EXPECT_EQ(three->getIndex(), 0);
    EXPECT_EQ(one->getIndex(), 1);
    book->sortChapters();
    EXPECT_EQ(chapterNumbers(*book), (std::vector<int>{1, 3}));
    EXPECT_EQ(book->getChapter(1)->getIndex(), 1);
    EXPECT_EQ(book->getChapter(3)->getIndex(), 0);
    EXPECT_EQ(book->getOrAddChapter(3), three);
}

TEST(BookChaptersTest, ChapterNumbersFromText) {
    auto book = makeBook(u"JHN");
    auto twelve = book->getOrAddChapter(u"12");
    EXPECT_EQ(twelve->getChapterNumber(), 12);
    // Text without a leading number falls back to chapter 1 here, whereas getChapter below returns
    // null for "a12". This call also creates the chapter that the "1.2" lookup needs: without it
    // both sides of that comparison would be null and prove nothing.
    EXPECT_EQ(book->getOrAddChapter(u"no digits")->getChapterNumber(), 1);
    // Digits are never glued together: "1.2" is chapter 1, not chapter 12.
    EXPECT_EQ(book->getChapter(u"1.2"), book->getChapter(1));
    EXPECT_EQ(book->getChapter(u"12a"), twelve);
    EXPECT_EQ(book->getChapter(u"a12"), nullptr);
    // The number does not fit in a 32-bit int, so the lookup must find nothing and not some
    // wrapped-around chapter.
    EXPECT_EQ(book->getChapter(u"99999999999"), nullptr);
    EXPECT_EQ(book->getOrAddChapter(u"1-2")->getChapterNumber(), 1);
}

TEST(BookChaptersTest, ChapterZeroIsTheIntroduction) {
    auto book = makeBook(u"JHN");
    EXPECT_EQ(book->getChapter(0), nullptr);
    EXPECT_FALSE(book->hasIntroduction());
    // getIntroduction creates the introduction on demand, and from then on chapter 0 and negative
    // numbers resolve to it. The object alone does not make hasIntroduction true; here that takes
    // the stored count of 2.
    auto intro = book->getIntroduction();
    EXPECT_EQ(book->getChapter(0), intro);
    EXPECT_EQ(book->getChapter(-3), intro);
    EXPECT_FALSE(book->hasIntroduction());
    book->setIntroCount(2);
    EXPECT_TRUE(book->hasIntroduction());
    // Removal must undo both parts: the stored count goes back to 0 and the lookup of chapter 0
    // gives null again.
    book->removeIntroduction();
    EXPECT_EQ(book->getIntroCount(), 0);
    EXPECT_EQ(book->getChapter(0), nullptr);
}

TEST(BookChaptersTest, ChapterZeroWithoutIntroductionIsAddedOnce) {
    auto book = makeBook(u"JHN");
    // With no introduction present, 0 is treated as an ordinary chapter number and takes a place
    // in the list. The second call has to find that entry, or the size would become 2.
    auto zero = book->getOrAddChapter(0);
    EXPECT_EQ(book->getOrAddChapter(0), zero);
    EXPECT_EQ(book->getChapters().size(), 1);
}

TEST(BookChaptersTest, LookupFindsChaptersFromSetChapters) {
    auto book = makeBook(u"JHN");
    auto list = std::make_shared<Book::ChapterList>();
    auto five = std::make_shared<Chapter>(0, 5);
    list->add(five);
    // The list arrives ready-made, bypassing getOrAddChapter, so the lookup has to discover
    // chapter 5 by itself. Asking twice also covers an answer remembered from the first call.
    book->setChapters(list);
    EXPECT_EQ(book->getChapter(5), five);
    EXPECT_EQ(book->getChapter(5), five);
    EXPECT_EQ(book->getChapter(6), nullptr);
}

TEST(BookChaptersTest, NextAndPreviousByIdentity) {
    auto book = makeBook(u"JHN");
    auto one = book->getOrAddChapter(1);
    auto two = book->getOrAddChapter(2);
    auto intro = book->getIntroduction();
    // The two directions are not mirror images: the introduction leads forward to chapter 1, but
    // chapter 1 has no previous chapter.
    EXPECT_EQ(book->getNextChapter(intro.get()), one);
    EXPECT_EQ(book->getNextChapter(one.get()), two);
    EXPECT_EQ(book->getNextChapter(two.get()), nullptr);
    EXPECT_EQ(book->getNextChapter(nullptr), nullptr);
    EXPECT_EQ(book->getPreviousChapter(one.get()), nullptr);
    EXPECT_EQ(book->getPreviousChapter(two.get()), one);
    EXPECT_EQ(book->getPreviousChapter(intro.get()), nullptr);
    // Shares number 2 with a real chapter but is a different object. Matching by number would
    // return chapter 1; matching by identity returns null.
    Chapter stranger(0, 2);
    EXPECT_EQ(book->getPreviousChapter(&stranger), nullptr);
    EXPECT_EQ(makeBook(u"JHN")->getNextChapter(one.get()), nullptr);
}

TEST(BookChaptersTest, FirstLastAndPageCount) {
    auto book = makeBook(u"JHN");
    EXPECT_EQ(book->getFirstChapter(), nullptr);
    EXPECT_EQ(book->getLastChapterNumber(), 0);
    for (int n = 1; n <= 3; ++n) book->getOrAddChapter(n);
    book->getIntroduction()->addElement(u"ip", u"", u"Intro");
    // Three chapters plus one page for the introduction, which was given an element just before.
    EXPECT_EQ(book->getPageCount(), 4);
    EXPECT_EQ(book->getFirstChapterNumber(), 1);
    EXPECT_EQ(book->getLastChapterNumber(), 3);
    EXPECT_EQ(book->getFirstChapterOrIntroduction(), book->getIntroduction());
}

TEST(BookChaptersTest, ShownChaptersByBookKind) {
    struct Case {
        BookType type;
        bool emptyShown;
    };
    const Case cases[] = {
        {BookType::DEFAULT, false},     {BookType::QUIZ, true},          {BookType::PETAL_PLAYER, true},
        {BookType::HTML5_MODULE, true}, {BookType::PICTURE_STORY, false},
    };
    // Chapter 1 has content and chapter 2 is left empty, so a kind of book that shows empty
    // chapters counts 2 and the others count 1.
    for (const Case& c : cases) {
        auto book = makeBook(u"JHN");
        book->setBookType(c.type);
        fillChapter(book->getOrAddChapter(1));
        book->getOrAddChapter(2);
        EXPECT_EQ(book->getNonEmptyChapterCount(), c.emptyShown ? 2 : 1) << c.type.name();
    }
    // A book without chapters yields a null list, not an empty one, so callers must test the
    // pointer before using it.
    EXPECT_EQ(makeBook(u"JHN")->getNonEmptyChapters(), nullptr);
}

TEST(BookChaptersTest, AudioOnlyBookShowsChaptersWithAudioOrSection) {
    auto book = makeBook(u"XXA");
    book->setBookType(BookType::AUDIO_ONLY);
    book->getOrAddChapter(1);
    // The audio record for chapter 2 is made before the chapter exists and has to be matched to it
    // by number afterwards. Neither chapter has text, so the audio alone decides that 2 is shown
    // and 1 is not.
    book->addAudio(2)->getAudioFile()->setFilename(u"two.mp3");
    book->getOrAddChapter(2);
    EXPECT_EQ(book->getNonEmptyChapterCount(), 1);
    EXPECT_EQ(book->getFirstNonEmptyChapter()->getChapterNumber(), 2);
    EXPECT_TRUE(book->hasNonEmptyChapterNumber(2));
    EXPECT_FALSE(book->hasNonEmptyChapterNumber(1));
}

TEST(BookChaptersTest, ChapterNumbersTextMakesTheListItself) {
    auto book = makeBook(u"JHN");
    book->setChapterNumbers(u"1-2");
    book->addChaptersFromChapterNumbers();
    auto shown = book->getNonEmptyChapters();
    // Compares addresses: the result is the book's own list and not a filtered copy, although
    // neither chapter has any content. Changing it through this pointer would change the book.
    EXPECT_EQ(shown.get(), &book->getChapters());
    EXPECT_EQ(shown->size(), 2);
}

TEST(BookChaptersTest, ChapterNumbersAsString) {
    struct Case {
        std::vector<int> chapters;
        const char16_t* expected;
    };
    // Consecutive numbers collapse into ranges, even when there are just two of them: 7 and 8
    // become "7-8", while 5 stands alone. Chapter 0 joins a range like any other number.
    const Case cases[] = {
        {{1, 2, 3, 5, 7, 8}, u"1-3 5 7-8"},
        {{4}, u"4"},
        {{}, u""},
        {{0, 1, 2}, u"0-2"},
    };
    for (const Case& c : cases) {
        auto book = makeBook(u"JHN");
        for (int n : c.chapters) fillChapter(book->getOrAddChapter(n));
        EXPECT_EQ(book->getChapterNumbersAsString(), c.expected);
    }
}

TEST(BookChaptersTest, ChapterNumbersTextRoundTrips) {
    struct Case {
        const char16_t* text;
        std::vector<int> expected;
    };
    // A range that runs backwards adds nothing. In "2  3" the two blanks enclose an empty item,
    // which is read as chapter 0 and gives 2, 0, 3.
    const Case cases[] = {
        {u"1-3 5", {1, 2, 3, 5}},
        {u"4-2", {}},
        {u"", {}},
        {u"2  3", {2, 0, 3}},
    };
    for (const Case& c : cases) {
        auto book = makeBook(u"JHN");
        book->setChapterNumbers(String(c.text));
        book->addChaptersFromChapterNumbers();
        EXPECT_EQ(chapterNumbers(*book), c.expected) << String(c.text).toUtf8();
    }
    auto book = makeBook(u"JHN");
    // Chapter 2 exists before "1-3" is expanded, so it keeps its object and its first place, and 1
    // and 3 are appended behind it. The expansion does not sort.
    auto existing = book->getOrAddChapter(2);
    book->setChapterNumbers(u"1-3");
    book->addChaptersFromChapterNumbers();
    EXPECT_EQ(chapterNumbers(*book), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(book->getChapter(2), existing);
}

TEST(BookChaptersTest, HugeChapterRangeIsClipped) {
    auto book = makeBook(u"JHN");
    // The upper end is the largest 32-bit int, so an unclipped loop would create billions of
    // chapters and overflow its counter.
    book->setChapterNumbers(u"1-2147483647");
    book->addChaptersFromChapterNumbers();
    EXPECT_EQ(book->getChapters().size(), Book::MAX_CHAPTER_NUMBER);
}

TEST(BookChaptersTest, ElementsOutsideTheChapterText) {
    const SfmMarkerTypeSet none;
    const SfmMarkerTypeSet intro{SfmMarkerType::INTRODUCTION};
    const SfmMarkerTypeSet header{SfmMarkerType::BOOK_HEADER};
    const SfmMarkerTypeSet title{SfmMarkerType::MAJOR_TITLE};
    const SfmMarkerTypeSet comment{SfmMarkerType::COMMENT, SfmMarkerType::BOOK_HEADER};

    auto book = std::make_shared<Book>();
    // An empty marker is refused with null, while "id" is accepted although no chapter is given.
    // The book id is the first word of its text, "JHN" out of "JHN John".
    EXPECT_EQ(book->addElement(nullptr, u"", none, u""), nullptr);
    EXPECT_NE(book->addElement(nullptr, u"id", none, u"JHN John"), nullptr);
    EXPECT_EQ(book->getBookId(), u"JHN");
    EXPECT_FALSE(book->isLoaded());

    // Carries both the comment and the header type, and the comment type wins: after the "h" line
    // the headers hold one entry, not two.
    book->addElement(nullptr, u"rem", comment, u"note");
    book->addElement(nullptr, u"h", header, u"John");
    book->addElement(nullptr, u"mt1", title, u"The Gospel");
    EXPECT_EQ(book->getHeaders().size(), 1);
    EXPECT_EQ(book->getTitles().size(), 1);

    book->addElement(nullptr, u"is", intro, u"Introduction");
    EXPECT_EQ(book->getIntroduction()->getElements()->size(), 1);
    // Once the introduction has content, a title that comes without a chapter joins it, raising
    // its count from 1 to 2. The earlier "mt1" came before any introduction and went to the book's
    // titles.
    book->addElement(nullptr, u"mt2", title, u"In the introduction");
    EXPECT_EQ(book->getIntroduction()->getElements()->size(), 2);

    auto chapter = book->getOrAddChapter(1);
    book->addElement(chapter, u"ip", intro, u"Chapter intro");
    book->addElement(chapter, u"mt1", title, u"Chapter title");
    EXPECT_EQ(chapter->getElements()->size(), 2);
    // A non-null result does not prove that the chapter grew: this empty paragraph is accepted,
    // yet the element count stays at 2.
    EXPECT_NE(book->addElement(chapter, u"p", SfmMarkerTypeSet{SfmMarkerType::PARAGRAPH}, u""), nullptr);
    EXPECT_EQ(chapter->getElements()->size(), 2);
}

TEST(BookChaptersTest, QuestionsOverAllChapters) {
    auto book = makeBook(u"JHN");
    EXPECT_FALSE(book->hasVerseNumbers());
    EXPECT_FALSE(book->hasPublishedChapterCharacter());
    auto chapter = book->getOrAddChapter(1);
    chapter->setImageFilename(u"Picture.JPG");
    chapter->addElement(u"v", u"1", u"text");
    EXPECT_TRUE(book->hasVerseNumbers());
    EXPECT_FALSE(book->hasImageMotion());
    // Folders are dropped at both kinds of slash and letter case is ignored, so this path is
    // reduced to "picture.jpg" and matches "Picture.JPG".
    EXPECT_EQ(book->getChapterFromImageFilename(u"images\\sub/picture.jpg"), chapter);
    EXPECT_EQ(book->getChapterFromImageFilename(u"other.jpg"), nullptr);
}

TEST(BookChaptersTest, ChapterSettingsFlowIntoNewChaptersAndBack) {
    auto book = makeBook(u"JHN");
    // The settings are made before chapter 4 exists, and getOrAddChapter must apply them when it
    // creates the chapter.
    auto config = book->getOrAddChapterConfig(4);
    EXPECT_EQ(book->getOrAddChapterConfig(4), config);
    config->setPublishedCharacter(u"D");
    config->setImageFilename(u"four.jpg");
    config->setImageMotion(std::make_shared<common::ImageMotion>());
    auto four = book->getOrAddChapter(4);
    EXPECT_EQ(four->getPublishedChapterCharacter(), u"D");
    EXPECT_EQ(four->getImageFilename(), u"four.jpg");
    EXPECT_TRUE(four->hasImageMotion());
    EXPECT_TRUE(book->hasImageMotion());

    // clearForReload carries chapter values back into the settings. The cleared character must
    // overwrite the earlier "D", chapter 5 gains a record because it has an image, and chapter 6
    // has nothing to keep and gets none. That leaves two records, for 4 and 5.
    four->setPublishedChapterCharacter(String());
    book->getOrAddChapter(5)->setImageFilename(u"five.jpg");
    book->getOrAddChapter(6);
    book->clearForReload();
    EXPECT_TRUE(config->getPublishedCharacter().isNull());
    ASSERT_NE(book->getChapterConfig(5), nullptr);
    EXPECT_EQ(book->getChapterConfig(5)->getImageFilename(), u"five.jpg");
    EXPECT_EQ(book->getChapterConfig(6), nullptr);
    EXPECT_EQ(book->getChapterConfigs().size(), 2u);
}

TEST(BookChaptersTest, ChapterFileNames) {
    auto book = makeBook(u"JHN");
    EXPECT_TRUE(book->getFilenameForChapter(1).isNull());
    book->setFilename(u"JHN.sfm");
    // Each name is a prefix of three ASCII letters followed by the seven characters of "JHN.sfm".
    // The ASSERT forms stop at the first bad number instead of reporting hundreds of failures.
    for (int n = 0; n <= 999; ++n) {
        const String name = book->getFilenameForChapter(n);
        ASSERT_EQ(name.length(), 3 + 7) << n;
        ASSERT_TRUE(name.endsWith(u"JHN.sfm")) << n;
        for (int i = 0; i < 3; ++i) {
            const char16_t c = name[static_cast<std::size_t>(i)];
            ASSERT_TRUE((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) << n;
        }
    }
    // The same digits in another order must give another prefix, or two chapters would share one
    // file. The number 1000 needs a fourth letter, so its name has 11 characters.
    EXPECT_NE(book->getFilenameForChapter(12), book->getFilenameForChapter(21));
    EXPECT_EQ(book->getFilenameForChapter(1000).length(), 4 + 7);
    // A number whose text holds a character that would not be portable gives no name.
    EXPECT_TRUE(book->getFilenameForChapter(-5).isNull());

    // The flag selects a second, separately stored name. The plain one survives, as the quiz check
    // below still gets "JHN.sfm", there without any chapter prefix.
    book->setFilename(u"obf.bin", true);
    EXPECT_TRUE(book->getFilenameForChapter(3, true).endsWith(u"obf.bin"));

    book->setBookType(BookType::QUIZ);
    EXPECT_EQ(book->getFilenameForChapter(7), u"JHN.sfm");
}

TEST(BookChaptersTest, ChapterCompare) {
    // The numbers are compared as integers; as text, "10" would come before "2". The two sevens
    // compare equal although their indexes differ.
    Chapter two(0, 2);
    Chapter ten(1, 10);
    Chapter seven(2, 7);
    Chapter otherSeven(3, 7);
    EXPECT_EQ(Book::ChapterCompare::compare(two, ten), -1);
    EXPECT_EQ(Book::ChapterCompare::compare(ten, two), 1);
    EXPECT_EQ(Book::ChapterCompare::compare(seven, otherSeven), 0);
}

} // namespace
} // namespace rizezivor
