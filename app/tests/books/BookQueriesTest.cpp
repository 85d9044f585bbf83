// Small questions about a book: listing in the selector, image height, verse labels, identity.

#include "BookTestSupport.h"

#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/BookType.h"

using namespace booktest;

// A book's own yes or no, in either case, wins over the rest. Any other text counts as not set,
// and the default applies: ordinary books are shown, and a glossary follows the app's feature,
// which counts as off when missing.
TEST_F(BookFixture, ShownInTheBookSelector) {
    struct Case {
        const char* name;
        bool glossary;
        const char16_t* appGlossaryFeature;  // nullptr: not set
        const char16_t* ownFeature;          // nullptr: not set
        bool shown;
    };
    const Case cases[] = {
        {"ordinary book", false, nullptr, nullptr, true},
        {"ordinary book set to no", false, nullptr, u"no", false},
        {"ordinary book set to YES", false, nullptr, u"YES", true},
        {"ordinary book with another text", false, nullptr, u"maybe", true},
        {"glossary, app feature missing", true, nullptr, nullptr, false},
        {"glossary, app feature on", true, u"true", nullptr, true},
        {"glossary, app feature off", true, u"false", nullptr, false},
        {"glossary listed by its own feature", true, u"false", u"yes", true},
        {"glossary with another text keeps the app's answer", true, u"true", u"maybe", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The config outlives a round, so a value set by an earlier case would otherwise reach the
        // cases that expect none.
        library->getConfig().getFeatures().removeFeature(rizezivor::RizezivorFeatureName::BOOK_SHOW_GLOSSARY);
        if (c.appGlossaryFeature) setAppFeature(rizezivor::RizezivorFeatureName::BOOK_SHOW_GLOSSARY, c.appGlossaryFeature);
        auto libBook = collection->addBook(String::fromUtf8("G" + std::to_string(n++) + "X"));
        if (c.glossary) libBook->setBookType(rizezivor::BookType::GLOSSARY);
        if (c.ownFeature) {
            libBook->getFeatures().addOrModify(rizezivor::RizezivorFeatureName::SHOW_IN_BOOK_SELECTOR, c.ownFeature);
        }
        EXPECT_EQ(app::Book(u"C01", context, libBook).isBookShown(), c.shown);
    }
}

// A value of 0 is treated like a missing one and gives the default; 60 is taken as it is.
TEST_F(BookFixture, StoryImageHeightDefaultsTo45Percent) {
    const struct {
        const char16_t* value;
        int percent;
    } cases[] = {{nullptr, 45}, {u"0", 45}, {u"60", 60}};
    for (const auto& c : cases) {
        auto libBook = collection->addBook(u"STO");
        if (c.value) libBook->getFeatures().addOrModify(rizezivor::RizezivorFeatureName::STORY_IMAGE_MAX_HEIGHT, c.value);
        EXPECT_EQ(app::Book(u"C01", context, libBook).getMaxPercentScreenHeightForImages(), c.percent);
        // The next round adds STO again, so the collection is emptied first.
        collection->getBooks().clear();
    }
}

// A label inside a range gives the whole range: 3 becomes 2-4. Where nothing matches, as for verse
// 9, an empty label or the chapters 0, -2 and 8, the label comes back as it was given.
TEST_F(BookFixture, VerseLabelsGiveTheirNumberOrRange) {
    auto book = loadBook("PHM", "\\id PHM\n\\c 1\n\\p\n\\v 1 One.\n\\v 2-4 Two to four.\n\\v 5 Five.\n");
    const struct {
        int chapter;
        const char16_t* label;
        const char16_t* expected;
    } cases[] = {
        {1, u"1", u"1"}, {1, u"3", u"2-4"}, {1, u"5", u"5"}, {1, u"9", u"9"},
        {0, u"3", u"3"}, {-2, u"3", u"3"}, {8, u"3", u"3"}, {1, u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(book->getVerseNumberOrRange_chapterNumber_verse(c.chapter, String(c.label)), String(c.expected))
            << c.chapter << ":" << String(c.label).toUtf8();
    }
    EXPECT_TRUE(book->hasVerseNumbers());
    EXPECT_FALSE(book->hasBorders_chapterNumber(1)) << "no border images configured";
}

// Books from different collections match when their ids do, here GEN in C01 and C02. Null matches
// nothing, so callers need no check of their own.
TEST_F(BookFixture, SameBookComparesIds) {
    auto mine = collection->addBook(u"GEN");
    app::Book book(u"C01", context, mine);
    auto other = library->addBookCollection(u"C02")->addBook(u"GEN");
    EXPECT_TRUE(book.sameBook(other)) << "another object with the same id";
    EXPECT_TRUE(book.sameBook(mine));
    EXPECT_FALSE(book.sameBook(collection->addBook(u"EXO")));
    EXPECT_FALSE(book.sameBook(nullptr));
    EXPECT_TRUE(book.isBibleBook());
    EXPECT_FALSE(app::Book(u"C01", context, collection->addBook(u"XXA")).isBibleBook());
}

TEST_F(BookFixture, NumbersLinksAndStylesComeFromTheRightPlace) {
    auto book = loadBook("EXO", sfm("EXO", {1, 2}, true));
    EXPECT_EQ(book->formatNumber(12), String(u"12"));
    // The same library book is used under a collection id that the library does not have, so
    // number formatting depends on the collection and not on the book.
    EXPECT_EQ(app::Book(u"C99", context, book->getLibBook()).formatNumber(-3), String(u"-3"))
        << "an unknown collection writes plain decimals";

    // 0 makes the introduction current, just as setLastChapter(0) does in the paging tests.
    book->setCurrentChapterNumber(0);
    EXPECT_EQ(book->getLinks(), &book->getIntroduction()->getLinks()) << "the introduction's links";
    book->setCurrentChapterNumber(2);
    // Addresses are compared: the result points at the chapter's own links and is not a copy, so
    // it must not be used after that chapter is gone.
    EXPECT_EQ(book->getLinks(), &book->getChapter(2)->getLinks());
    auto plain = loadBook("LEV", sfm("LEV", {1}));
    // No chapter was set on this book, so there is nothing to point at and callers have to expect
    // null.
    EXPECT_EQ(plain->getLinks(), nullptr) << "neither a current chapter nor an introduction";
}
