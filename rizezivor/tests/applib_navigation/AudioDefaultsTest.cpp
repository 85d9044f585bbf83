/*
 * Tests how the library decides whether audio goes on at the end of a chapter: the next-chapter
 * setting with its override in the book, the check for the last chapter, and the repeat mode that
 * follows from them. The tests change app features in the library's config and then ask the
 * library again. The shared book ends in an empty chapter, so hiding empty chapters moves its last
 * chapter from 3 to 2.
 */
#include "rizezivor/tests/applib_navigation/NavigationTestSupport.h"

#include "rizezivor/config/AudioRepeatMode.h"

namespace rizezivor {
namespace {

using common::String;
using test::NavigationFixture;

class AudioDefaultsTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        // Empty chapters are listed at first, so chapter 3 is the last one until a test hides it.
        setAppFeature(u"hide-empty-chapters", false);
        c01 = library->addBookCollection(u"C01");
        book = addBook(*c01, u"GEN", false, "xx-");
    }

    AppLibrary::BookCollectionPtr c01;
    BookPtr book;
};

TEST_F(AudioDefaultsTest, BookValueOverridesOnlyWithYesOrNo) {
    struct Case {
        bool app;
        const char16_t* bookValue;  // null: the book does not set it
        bool expected;
    };
    // Only the exact texts "yes" and "no" override the app. With the app on, "false" and an empty
    // text still give true; with the app off, "YES" still gives false.
    const std::vector<Case> cases = {
        {true, nullptr, true},    {false, nullptr, false}, {false, u"yes", true}, {true, u"no", false},
        {false, u"true", false},  {true, u"false", true},  {false, u"YES", false}, {true, u"", true},
    };
    for (const Case& c : cases) {
        setAppFeature(u"audio-goto-next-chapter", c.app);
        auto tested = addBook(*c01, u"EXO", false, "x");
        if (c.bookValue) tested->getFeatures().addOrModify(String(u"audio-goto-next-chapter"), c.bookValue);
        SCOPED_TRACE(testing::Message() << "app " << c.app << " book " << (c.bookValue ? String(c.bookValue) : String(u"(unset)")));
        EXPECT_EQ(library->isAudioGotoNextChapter(tested.get()), c.expected);
        EXPECT_EQ(library->isAudioGotoNextPage(tested.get()), c.expected);
        // Without a book there is nothing to override the app's setting, whatever value the case
        // gives its book.
        EXPECT_EQ(library->isAudioGotoNextChapter(nullptr), c.app);
    }
}

TEST_F(AudioDefaultsTest, LastChapterComparesWithTheEndOfTheList) {
    EXPECT_TRUE(library->isLastChapterInBook(book.get(), book->getChapter(3).get()));
    EXPECT_FALSE(library->isLastChapterInBook(book.get(), book->getChapter(2).get()));
    EXPECT_FALSE(library->isLastChapterInBook(book.get(), nullptr));
    EXPECT_FALSE(library->isLastChapterInBook(nullptr, book->getChapter(3).get()));

    // An empty list has no last chapter.
    auto empty = c01->addBook(String(u"LEV"));
    // Belongs to no book, so the check has a chapter to look for but no last entry to compare it
    // with.
    auto stray = std::make_shared<Chapter>(1, 0);
    EXPECT_FALSE(library->isLastChapterInBook(empty.get(), stray.get()));

    // Hidden empty chapters move the end of the list.
    setAppFeature(u"hide-empty-chapters", true);
    // The book keeps its chapter list, so a changed setting has no effect on it until the list is
    // renewed.
    library->updateCurrentChapterList(book.get());
    EXPECT_TRUE(library->isLastChapterInBook(book.get(), book->getChapter(2).get()));
    EXPECT_FALSE(library->isLastChapterInBook(book.get(), book->getChapter(3).get()));
}

TEST_F(AudioDefaultsTest, DefaultRepeatModeOfAChapter) {
    const AudioRepeatMode stop = AudioRepeatMode::REPEAT_OFF_STOP_AT_END_OF_PAGE;
    const AudioRepeatMode go = AudioRepeatMode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE;
    struct Case {
        bool lastChapter;
        bool swipeBetweenBooks;
        bool gotoNextBook;
        bool gotoNextChapter;
        AudioRepeatMode expected;
    };
    // The next-book setting decides only when the chapter is the last and swiping between books is
    // on; otherwise the next-chapter setting does. The first row meets both conditions with next
    // book off, so it stops although next chapter is on.
    const std::vector<Case> cases = {
        {true, true, false, true, stop},   {true, true, true, false, go},    {true, false, false, true, go},
        {true, false, true, false, stop},  {false, true, true, false, stop}, {false, true, false, true, go},
        {false, false, false, false, stop},
    };
    for (const Case& c : cases) {
        setAppFeature(u"book-swipe-between-books", c.swipeBetweenBooks);
        setAppFeature(u"audio-goto-next-book", c.gotoNextBook);
        setAppFeature(u"audio-goto-next-chapter", c.gotoNextChapter);
        // Chapter 3 is empty but still listed here, which makes it the last; chapter 1 serves as
        // one that is not.
        const Chapter* chapter = book->getChapter(c.lastChapter ? 3 : 1).get();
        SCOPED_TRACE(testing::Message() << "last " << c.lastChapter << " swipe " << c.swipeBetweenBooks
                                        << " next book " << c.gotoNextBook << " next chapter " << c.gotoNextChapter);
        EXPECT_EQ(library->getDefaultAudioRepeatModeForChapter(book.get(), chapter), c.expected);
    }
    // No book: the app feature alone.
    setAppFeature(u"audio-goto-next-chapter", true);
    EXPECT_EQ(library->getDefaultAudioRepeatModeForChapter(nullptr, nullptr), go);
}

} // namespace
} // namespace rizezivor
