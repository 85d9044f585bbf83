/*
 * Checks that a BookChapter holds exactly the collection, book and chapter it was given, and that
 * a BookChapterVerse turns such a position plus a verse into a reference text. Each part may be
 * absent, so the tests go through partial positions as well as full ones. The index is separate
 * from these parts: it starts at 0 and changes only when set itself.
 */
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/BookChapterVerse.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/tests/library/BookTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace rizezivor {
namespace {

using common::String;

std::shared_ptr<BookCollection> makeCollection() {
    return std::make_shared<BookCollection>(String(u"C01"), common::TomewrightProgram::QELMO);
}

TEST(BookChapterTest, ConstructorsHoldTheObjectsTheyAreGiven) {
    auto collection = makeCollection();
    auto book = test::makeBook(u"JHN");
    // The second argument is the chapter number, here 3.
    auto chapter = std::make_shared<Chapter>(0, 3);

    BookChapter empty;
    EXPECT_FALSE(empty.hasBookCollection() || empty.hasBook() || empty.hasChapter());

    BookChapter bookAndChapter(book, chapter);
    EXPECT_FALSE(bookAndChapter.hasBookCollection());
    EXPECT_EQ(bookAndChapter.getBook(), book);
    EXPECT_EQ(bookAndChapter.getChapter(), chapter);

    BookChapter all(collection, book, chapter);
    EXPECT_EQ(all.getBookCollection(), collection);
    EXPECT_EQ(all.getBook(), book);
    EXPECT_EQ(all.getChapter(), chapter);

    // Collection and book only: no chapter, also for the static test.
    BookChapter noChapter(collection, book);
    EXPECT_TRUE(noChapter.hasBook());
    EXPECT_FALSE(noChapter.hasChapter());
    EXPECT_TRUE(BookChapter::hasBook(&noChapter));
    EXPECT_FALSE(BookChapter::hasChapter(&noChapter));
    // The static forms take a pointer and answer false for null, so a caller can ask without first
    // testing the pointer.
    EXPECT_FALSE(BookChapter::hasBook(nullptr));
    EXPECT_FALSE(BookChapter::hasChapter(nullptr));

    for (const BookChapter* each : {&empty, &bookAndChapter, &all, &noChapter}) EXPECT_EQ(each->getIndex(), 0);
}

TEST(BookChapterTest, SettersLeaveTheIndexAlone) {
    BookChapter position;
    // The index is set first and to a value other than 0, so a setter that reset it would be
    // noticed.
    position.setIndex(7);
    position.setBookCollection(makeCollection());
    position.setBook(test::makeBook(u"GEN"));
    position.setChapter(std::make_shared<Chapter>(0, 1));
    EXPECT_EQ(position.getIndex(), 7);
    EXPECT_TRUE(BookChapter::hasChapter(&position));
    position.setChapter(nullptr);
    EXPECT_FALSE(position.hasChapter());
    EXPECT_EQ(position.getIndex(), 7);
}

TEST(BookChapterTest, VerseDescription) {
    struct Case {
        const char16_t* book;
        int chapter; // 0 for none
        const char16_t* verse;
        const char16_t* description;
    };
    // A blank verse drops the colon as well, giving "JHN 3". The space after the book stays even
    // when no chapter follows, so "JHN " is expected with its trailing space.
    const Case cases[] = {
        {u"JHN", 3, u"16", u"JHN 3:16"},
        {u"JHN", 3, u"16-18", u"JHN 3:16-18"},
        {u"JHN", 0, nullptr, u"JHN "},
        {nullptr, 3, u"16", u"3:16"},
        {u"JHN", 3, u" ", u"JHN 3"},
        {nullptr, 0, nullptr, u""},
    };
    for (const Case& c : cases) {
        // A new object is needed for each case because absent parts are simply not set, and a
        // reused one would carry over the parts of the case before.
        BookChapterVerse verse;
        EXPECT_FALSE(verse.hasVerse());
        EXPECT_EQ(verse.getIndex(), 0);
        if (c.book) verse.setBook(test::makeBook(c.book));
        if (c.chapter > 0) verse.setChapter(std::make_shared<Chapter>(0, c.chapter));
        if (c.verse) verse.setVerse(String(c.verse));
        EXPECT_EQ(verse.description(), String(c.description));
    }
}

} // namespace
} // namespace rizezivor
