// Chapters, the chapter shown, and the kind questions of a book.

#include "BookTestSupport.h"

#include "books/BookCollection.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/BookType.h"

using namespace booktest;

// A book keeps the number asked for apart from the chapter object found for it. Number 0 stands
// for the introduction and leaves the object null, so null alone does not say whether the
// introduction is shown or the chapter is missing.
TEST_F(BookFixture, CurrentChapterFollowsTheNumberAskedFor) {
    auto book = loadBook("EXO", sfm("EXO", {1, 2, 3}, true));
    EXPECT_EQ(book->getCurrentChapterNumber(), std::optional<int>(0));

    book->setCurrentChapterNumber(2);
    ASSERT_NE(book->mCurrentChapter, nullptr);
    EXPECT_EQ(book->mCurrentChapter->getChapterNumber(), 2);
    EXPECT_EQ(library->getCurrentChapter(), book->mCurrentChapter) << "the library's current chapter follows";
    EXPECT_EQ(book->getCurrentChapterOrIntroduction(), book->mCurrentChapter);

    // Going to 0 must also reset the library's current chapter, or the library would still point
    // at chapter 2 while the introduction is shown.
    book->setCurrentChapterNumber(0);
    EXPECT_EQ(book->mCurrentChapter, nullptr);
    EXPECT_EQ(book->getCurrentChapterNumber(), std::optional<int>(0));
    EXPECT_EQ(book->getCurrentChapterOrIntroduction(), book->getIntroduction());
    EXPECT_EQ(library->getCurrentChapter(), nullptr);

    book->setCurrentChapterNumber(9);
    EXPECT_EQ(book->mCurrentChapter, nullptr);
    EXPECT_EQ(book->getCurrentChapterNumber(), std::optional<int>(9)) << "a number asked for, not a proof";

    book->setLastChapter(3);
    EXPECT_EQ(book->getCurrentChapterNumber(), std::optional<int>(3));

    // With no introduction the answer for 0 is null. The look-up must not create one as a side
    // effect, because hasIntroduction() would then be true from that moment on.
    auto plain = loadBook("LEV", sfm("LEV", {1}));
    plain->setCurrentChapterNumber(0);
    EXPECT_EQ(plain->getCurrentChapterOrIntroduction(), nullptr);
    EXPECT_FALSE(plain->getLibBook()->hasIntroduction()) << "asking created no introduction";
}

TEST_F(BookFixture, AStuckMeasuringFlagIsClearedByTheNextPage) {
    auto book = loadBook("EXO", sfm("EXO", {1, 2}, true));
    book->mUpdatingVersePositions = true;  // a page that never reported the end of its measuring
    book->setCurrentChapterNumber(2);
    EXPECT_FALSE(book->mUpdatingVersePositions);
    // Raised a second time because the chapter change has already lowered it; this checks
    // separately that building the introduction page lowers it too.
    book->mUpdatingVersePositions = true;
    ASSERT_TRUE(book->getIntroductionHTML().success);
    EXPECT_FALSE(book->mUpdatingVersePositions);
}

// The upper end is the last chapter, 3, for both books. Only 0 differs, being allowed just where
// there is an introduction.
TEST_F(BookFixture, CanGetChapterRange) {
    auto withIntro = loadBook("EXO", sfm("EXO", {1, 2, 3}, true));
    auto plain = loadBook("LEV", sfm("LEV", {1, 2, 3}));
    const struct {
        int number;
        bool withIntro;
        bool plain;
    } cases[] = {{-1, false, false}, {0, true, false}, {1, true, true}, {3, true, true}, {4, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(withIntro->canGetChapter(c.number), c.withIntro) << c.number;
        EXPECT_EQ(plain->canGetChapter(c.number), c.plain) << c.number;
    }
    EXPECT_EQ(plain->getChapter(0), nullptr) << "0 asks for the introduction, which there is not";
    EXPECT_EQ(withIntro->getChapter(0), withIntro->getIntroduction());
    EXPECT_EQ(plain->getChapter(7), nullptr);
    // Adding chapter 7 to a book of chapters 1 to 3 does not need 4 to 6 to exist. Later look-ups
    // give the very object that was added.
    auto added = plain->getOrAddChapter(7);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getChapterNumber(), 7);
    EXPECT_EQ(plain->getChapter(7), added);
}

// Having chapters and showing the button are separate answers. Plan notes and a book with only an
// introduction have chapters yet show no button, a glossary needs a second page for either, and a
// song book gets neither even with two chapters. For an ordinary book one numbered page is enough.
TEST_F(BookFixture, ChapterButtonDependsOnKindPagesAndFeature) {
    struct Case {
        const char* name;
        rizezivor::BookType type;
        std::vector<int> chapters;
        bool introduction;
        bool feature;
        bool hasChapters;
        bool selector;
    };
    const Case cases[] = {
        {"ordinary book", rizezivor::BookType::DEFAULT, {1, 2}, false, true, true, true},
        {"feature off", rizezivor::BookType::DEFAULT, {1, 2}, false, false, true, false},
        {"glossary of one page", rizezivor::BookType::GLOSSARY, {1}, false, true, false, false},
        {"glossary of two pages", rizezivor::BookType::GLOSSARY, {1, 2}, false, true, true, true},
        {"song book", rizezivor::BookType::SONG_BOOK, {1, 2}, false, true, false, false},
        {"plan notes", rizezivor::BookType::PLAN_NOTES, {1, 2}, false, true, true, false},
        {"one numbered page", rizezivor::BookType::DEFAULT, {1}, false, true, true, true},
        {"introduction only", rizezivor::BookType::DEFAULT, {}, true, true, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setAppFeature(rizezivor::RizezivorFeatureName::SHOW_CHAPTER_ON_APP_BAR, c.feature ? u"true" : u"false");
        // Each row takes an id of its own, K0X to K7X, so that no row meets a library book left by
        // another.
        auto book = loadBook("K" + std::to_string(n++) + "X", sfm("GEN", c.chapters, c.introduction));
        // The kind is changed after loading, so both questions must look at the library book when
        // asked.
        book->getLibBook()->setBookType(c.type);
        // The row without chapters skips this and stays at the introduction, the case in which no
        // button is expected.
        if (!c.chapters.empty()) book->setCurrentChapterNumber(c.chapters.front());
        EXPECT_EQ(book->bookHasChapters(), c.hasChapters);
        EXPECT_EQ(book->showChapterSelector(), c.selector);
    }
}

// Most questions answer with an empty text, false or null, but a few do not: the chapter count is
// -1 rather than 0, the book counts as shown, and it is the same book as null. Asking for the font
// choice throws, so a caller must know there is a library book before that.
TEST_F(BookFixture, BookWithoutLibraryBookAnswersEmpty) {
    app::Book book(u"C01", context, nullptr);
    EXPECT_EQ(book.numberOfChapters(), -1);
    EXPECT_EQ(book.getBookId(), String(u""));
    EXPECT_EQ(book.getTabTypeId(), String(u""));
    EXPECT_EQ(book.getLockOrientation(), String(u""));
    EXPECT_FALSE(book.isLoaded());
    EXPECT_FALSE(book.isStorybook());
    EXPECT_FALSE(book.hasAudioSection());
    EXPECT_FALSE(book.bookHasChapters());
    EXPECT_FALSE(book.showChapterSelector());
    EXPECT_FALSE(book.getChapterHTML(1).success);
    EXPECT_FALSE(book.getIntroductionHTML().success);
    EXPECT_EQ(book.getQuiz(), nullptr);
    EXPECT_TRUE(book.getChapters().empty());
    EXPECT_TRUE(book.isBookShown());
    EXPECT_TRUE(book.sameBook(nullptr));
    EXPECT_THROW(book.getFontChoice(), std::logic_error);
    EXPECT_FALSE(book.mIndex.has_value()) << "a book made by a tab has no places";
}

TEST_F(BookFixture, ConstructionKeepsPlacesAndTouchesNoLibrary) {
    auto libBook = collection->addBook(u"RUT");
    // The three numbers are the array index, the group and the index within the group, in that
    // order. Swapping them would still compile, as all are integers, which is why they differ
    // here.
    app::Book book(u"C01", context, libBook, 4, 1, 2, u"History");
    EXPECT_EQ(book.getIndex(), std::optional<int>(4));
    EXPECT_EQ(book.mGroup, std::optional<int>(1));
    EXPECT_EQ(book.mGroupIndex, std::optional<int>(2));
    EXPECT_EQ(book.mBookGroupString, String(u"History"));
    EXPECT_EQ(book.getBookCollection()->getLibBookCollection(), collection);
    EXPECT_FALSE(libBook->isLoaded());
    // Pointers are compared, so the book has to hand out the collection's own object and not an
    // equal one.
    EXPECT_EQ(book.getStylesInfo(), &collection->getStylesInfo()) << "a book without styles of its own";

    // An unknown collection id is accepted at construction and shows only later: the collection is
    // null, loading quietly does nothing and the chapter page reports failure.
    app::Book stray(u"C99", context, libBook);
    EXPECT_EQ(stray.getBookCollection(), nullptr);
    stray.loadChapterIfNotAlready(1);  // an unknown collection: nothing to load from
    EXPECT_FALSE(libBook->isLoaded());
    EXPECT_EQ(stray.getChapterHTML(1).success, false);
}
