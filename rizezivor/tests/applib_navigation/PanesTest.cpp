/*
 * Tests what the two panes show and how the library keeps the reader's position. The list of
 * current collections gives the panes by order, one current book and chapter serve both panes, and
 * each pane has its own tab index, stored as text in the config's runtime values. A tab turns the
 * main book and chapter into those of a tab book, and setting a chapter turns a tab chapter back
 * into the main one. What a setter stores can depend on the tab indexes and the repeat mode set
 * before it, so the order of calls in these tests matters.
 */
#include "rizezivor/tests/applib_navigation/NavigationTestSupport.h"

#include "rizezivor/config/AudioRepeatMode.h"
#include "rizezivor/config/TabType.h"
#include "rizezivor/config/TabTypes.h"

namespace rizezivor {
namespace {

using common::String;
using test::NavigationFixture;

class PanesTest : public NavigationFixture {};

TEST_F(PanesTest, PaneCollectionsFallBackAndCompareByObject) {
    EXPECT_EQ(library->getBookCollectionForPane1(), nullptr);
    EXPECT_EQ(library->getBookCollectionForPane2(), nullptr);
    // With no pane 2, a null collection is "pane 2" (both none).
    EXPECT_EQ(library->getPaneIndexFromBookCollection(nullptr), 1);

    auto c01 = library->addBookCollection(u"C01");
    auto c02 = library->addBookCollection(u"C02");
    // With no current collection, pane 1 falls back to the library's first one; pane 2 has no such
    // fallback.
    EXPECT_EQ(library->getBookCollectionForPane1(), c01);
    EXPECT_EQ(library->getBookCollectionForPane2(), nullptr);
    // C02 is in neither pane. Index 0 is also the answer for a collection that does not match pane
    // 2, so it does not prove that pane 1 shows it.
    EXPECT_EQ(library->getPaneIndexFromBookCollection(c02.get()), 0);

    // The order of this list decides the panes, not the order in the library: C02 was added second
    // but goes to pane 1.
    library->getCurrentBookCollections().add(c02);
    EXPECT_EQ(library->getBookCollectionForPane1(), c02);
    EXPECT_EQ(library->getBookCollectionForPane2(), nullptr);
    library->getCurrentBookCollections().add(c01);
    EXPECT_EQ(library->getBookCollectionForPane2(), c01);
    EXPECT_EQ(library->getPaneIndexFromBookCollection(c01.get()), 1);
    EXPECT_EQ(library->getPaneIndexFromBookCollection(c02.get()), 0);
    // Pane 2 now has a collection, so null no longer matches it and gives 0, unlike the same call
    // at the start.
    EXPECT_EQ(library->getPaneIndexFromBookCollection(nullptr), 0);
}

TEST_F(PanesTest, TabIndexIsReadAsWholeNumber) {
    EXPECT_EQ(library->getCurrentBookTabIndex(0), 0);
    // The whole text must be a number that fits: "1.5", "2x", " 1" and "99999999999" give 0 like a
    // missing value. A negative number is passed on as it is, so code that uses the index has to
    // expect -1.
    const std::vector<std::pair<const char16_t*, int>> cases = {
        {u"2", 2}, {u"0", 0}, {u"-1", -1}, {u"", 0}, {u"abc", 0}, {u"1.5", 0}, {u"2x", 0}, {u" 1", 0},
        {u"99999999999", 0},
    };
    for (const auto& [text, expected] : cases) {
        library->getConfig().getRuntimeValues().putString(String(u"tab-index1"), String(text));
        EXPECT_EQ(library->getCurrentBookTabIndex(1), expected) << String(text);
    }
    // Each pane has its own name in the runtime values, so what was put under "tab-index1" does
    // not show up in pane 0.
    EXPECT_EQ(library->getCurrentBookTabIndex(0), 0);

    library->setCurrentBookTabIndex(0, 3);
    EXPECT_EQ(library->getConfig().getRuntimeValues().getString(String(u"tab-index0"), String()), u"3");
    EXPECT_EQ(library->getCurrentBookTabIndex(0), 3);
}

TEST_F(PanesTest, CurrentBookMapsTabBooksToTheirMainBook) {
    auto c01 = library->addBookCollection(u"C01");
    auto c02 = library->addBookCollection(u"C02");
    auto genC01 = addBook(*c01, u"GEN", false, "xx");
    auto genC02 = addBook(*c02, u"GEN", false, "xx");
    auto tabOfC02 = c02->getOrAddBookTabs(String(u"GEN"))->add(String(u"notes"));
    // Marked as a tab book but held by no collection, so there is no main book to map it to,
    // although two collections have a GEN.
    auto orphanTab = std::make_shared<Book>();
    orphanTab->setBookId(String(u"GEN"));
    orphanTab->setBookTab(true);

    library->setCurrentBook(genC01);
    EXPECT_EQ(library->getCurrentBook(), genC01);
    EXPECT_TRUE(library->hasCurrentBook());
    // The collection holding the tab book decides, not the first collection with that id.
    library->setCurrentBook(tabOfC02);
    EXPECT_EQ(library->getCurrentBook(), genC02);
    library->setCurrentBook(orphanTab);
    // A tab book without a main book clears the current book; the one set before it is not kept.
    EXPECT_EQ(library->getCurrentBook(), nullptr);
    EXPECT_FALSE(library->hasCurrentBook());
    library->setCurrentBook(nullptr);
    EXPECT_EQ(library->getCurrentBook(), nullptr);
}

TEST_F(PanesTest, CurrentChapterOrIntroductionVerseAndTabTypes) {
    auto c01 = library->addBookCollection(u"C01");
    auto plain = addBook(*c01, u"GEN", false, "x");
    auto introduced = addBook(*c01, u"EXO", true, "x");

    EXPECT_EQ(library->getCurrentChapterOrIntroduction(), nullptr);
    library->setCurrentBook(plain);
    // GEN has no introduction, so without a current chapter there is nothing to return. EXO has
    // one and gives it in the next check.
    EXPECT_EQ(library->getCurrentChapterOrIntroduction(), nullptr);
    library->setCurrentBook(introduced);
    EXPECT_EQ(library->getCurrentChapterOrIntroduction(), introduced->getIntroduction());
    library->setCurrentChapter(introduced->getChapter(1));
    EXPECT_EQ(library->getCurrentChapterOrIntroduction(), introduced->getChapter(1));
    EXPECT_TRUE(library->hasCurrentChapter());

    EXPECT_FALSE(library->hasCurrentVerse());
    // Blank text is accepted but does not count as a verse.
    library->setCurrentVerse(u" \t");
    EXPECT_FALSE(library->hasCurrentVerse());
    library->setCurrentVerse(u"3");
    EXPECT_TRUE(library->hasCurrentVerse());
    EXPECT_EQ(library->getCurrentVerse(), u"3");

    EXPECT_EQ(library->getCurrentTabType(0), nullptr);
    auto tabTypes = std::make_shared<TabTypes>();
    auto main = tabTypes->add(String(u"main"));
    auto notes = tabTypes->add(String(u"notes"));
    library->setCurrentTabTypes(tabTypes);
    EXPECT_EQ(library->getCurrentTabTypes(), tabTypes);
    EXPECT_EQ(library->getCurrentTabType(0), main);
    EXPECT_EQ(library->getCurrentTabType(1), notes);
    // An index past the end or below zero gives null, so a caller can pass a stored tab index
    // without checking its range first.
    EXPECT_EQ(library->getCurrentTabType(2), nullptr);
    EXPECT_EQ(library->getCurrentTabType(-1), nullptr);
}

TEST_F(PanesTest, ClearingTheLibraryForgetsThePosition) {
    auto c01 = library->addBookCollection(u"C01");
    auto gen = addBook(*c01, u"GEN", false, "x");
    library->getCurrentBookCollections().add(c01);
    library->setCurrentBook(gen);
    library->setCurrentChapter(gen->getChapter(1));
    library->setCurrentVerse(u"2");
    library->setCurrentTabTypes(std::make_shared<TabTypes>());

    // The test still holds the collection and the book, so the null results below mean that the
    // library let go of them, not that the objects are gone.
    library->clear();

    EXPECT_EQ(library->getCurrentBook(), nullptr);
    EXPECT_EQ(library->getCurrentChapter(), nullptr);
    EXPECT_EQ(library->getCurrentVerse(), u"");
    // The verse is reset to an empty string and not to a null one, a difference that the
    // comparison with u"" alone might not show.
    EXPECT_FALSE(library->getCurrentVerse().isNull());
    EXPECT_EQ(library->getCurrentTabTypes(), nullptr);
    EXPECT_TRUE(library->getCurrentBookCollections().isEmpty());
    EXPECT_EQ(library->getCurrentBookCollection(), nullptr);
}

// A collection with GEN (intro, three chapters) and two book tabs: a full one and one with a
// single chapter and no introduction.
class BookTabPositionsTest : public NavigationFixture {
public:
    using BookCollectionPtr = AppLibrary::BookCollectionPtr;

    // Tab 0 is the main book, and the tabs get their index from the order in which they are added:
    // "notes" is 1 and "study" is 2. C02 has a GEN as well, but without introduction or tabs, so
    // that a mix-up of the two books shows.
    void SetUp() override {
        NavigationFixture::SetUp();
        c01 = library->addBookCollection(u"C01");
        c02 = library->addBookCollection(u"C02");
        gen = addBook(*c01, u"GEN", true, "xxx");
        genC02 = addBook(*c02, u"GEN", false, "xxx");
        auto tabs = c01->getOrAddBookTabs(String(u"GEN"));
        fullTab = tabs->add(String(u"notes"));
        fullTab->setIntroCount(1);
        fullTab->getIntroduction();
        fullTab->getOrAddChapter(1);
        fullTab->getOrAddChapter(2);
        singleTab = tabs->add(String(u"study"));
        singleTab->getOrAddChapter(1);
        library->setCurrentBook(gen);
    }

    BookCollectionPtr c01;
    BookCollectionPtr c02;
    BookPtr gen;
    BookPtr genC02;
    BookPtr fullTab;
    BookPtr singleTab;
};

TEST_F(BookTabPositionsTest, ChapterInTabFollowsNumberIntroductionAndSingleChapter) {
    struct Case {
        int tab;
        int chapter;  // 0: the introduction, -1: none
        // Points to a fixture member, so the table can name the expected book; it is read through
        // this->* in the loop.
        BookPtr BookTabPositionsTest::*book;
        int expected; // 0: the introduction, -1: none
    };
    // A tab gives the chapter with the same number, or none if it lacks it; the introduction
    // answers for an introduction and for no chapter. A tab with a single chapter and no
    // introduction gives that chapter for whatever is asked. Main chapter 3 therefore gives none
    // in tab 1 and chapter 1 in tab 2. An index outside the tabs stays on the main book.
    const std::vector<Case> cases = {
        {0, 2, &BookTabPositionsTest::gen, 2},
        {-1, 2, &BookTabPositionsTest::gen, 2},
        {1, 2, &BookTabPositionsTest::fullTab, 2},
        {1, 3, &BookTabPositionsTest::fullTab, -1},
        {1, 0, &BookTabPositionsTest::fullTab, 0},
        {1, -1, &BookTabPositionsTest::fullTab, 0},
        {2, 3, &BookTabPositionsTest::singleTab, 1},
        {2, 0, &BookTabPositionsTest::singleTab, 1},
        {2, -1, &BookTabPositionsTest::singleTab, 1},
        {3, 2, &BookTabPositionsTest::gen, 2},
    };
    for (const Case& c : cases) {
        ChapterPtr chapter = c.chapter < 0 ? nullptr : gen->getChapter(c.chapter);
        BookChapter position = library->getCorrespondingBookAndChapterInBookTab(c01, gen, chapter, c.tab);
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " chapter " << c.chapter);
        EXPECT_EQ(position.getBookCollection(), c01);
        const BookPtr& book = this->*c.book;
        EXPECT_EQ(position.getBook(), book);
        ChapterPtr expected = c.expected < 0 ? nullptr : book->getChapter(c.expected);
        // On the main book nothing is looked up: the chapter that was passed in must come back as
        // the same object, or as null.
        if (c.tab <= 0 || c.tab > 2) expected = chapter;
        EXPECT_EQ(position.getChapter(), expected);
    }
}

TEST_F(BookTabPositionsTest, MissingCollectionOrBookKeepsThePosition) {
    // Tabs are found through the collection, so without one the request for tab 1 changes neither
    // book nor chapter.
    BookChapter noCollection = library->getCorrespondingBookAndChapterInBookTab(nullptr, gen, gen->getChapter(1), 1);
    EXPECT_EQ(noCollection.getBookCollection(), nullptr);
    EXPECT_EQ(noCollection.getBook(), gen);
    EXPECT_EQ(noCollection.getChapter(), gen->getChapter(1));
    // A collection without tabs for the book.
    BookChapter noTabs = library->getCorrespondingBookAndChapterInBookTab(c02, genC02, genC02->getChapter(1), 1);
    EXPECT_EQ(noTabs.getBook(), genC02);
}

TEST_F(BookTabPositionsTest, PaneTwoOnMainTabShowsTheCurrentBookItself) {
    library->getCurrentBookCollections().add(c01);
    library->getCurrentBookCollections().add(c02);
    library->setCurrentChapter(gen->getChapter(2));
    // No tab index is stored for pane 2, so it reads as 0. The result pairs collection C02 with
    // the GEN of C01: on the main tab the current book is handed on as it is, and a caller cannot
    // assume that the book belongs to the collection beside it.
    BookChapter pane2 = library->getBookChapterForPane2();
    EXPECT_EQ(pane2.getBookCollection(), c02);
    EXPECT_EQ(pane2.getBook(), gen);
    EXPECT_EQ(pane2.getChapter(), gen->getChapter(2));

    // A tab index above the tabs the book has: pane 1 shows the main book and chapter.
    library->setCurrentBookTabIndex(0, 3);
    BookChapter pane1 = library->getBookChapterForPane1();
    EXPECT_EQ(pane1.getBookCollection(), c01);
    EXPECT_EQ(pane1.getBook(), gen);
    EXPECT_EQ(pane1.getChapter(), gen->getChapter(2));

    library->setCurrentBookTabIndex(0, 1);
    // The current chapter is still the main book's chapter 2; the pane turns it into chapter 2 of
    // the tab when asked.
    EXPECT_EQ(library->getBookChapterForPane1().getBook(), fullTab);
    EXPECT_EQ(library->getBookChapterForPane1().getChapter(), fullTab->getChapter(2));
    // Without a current chapter the introduction stands for it.
    library->setCurrentChapter(nullptr);
    EXPECT_EQ(library->getBookChapterForPane1().getChapter(), fullTab->getIntroduction());
}

TEST_F(BookTabPositionsTest, SameCollectionInBothPanesKeepsEachPanesTab) {
    // C01 is entered twice, so looking up the pane by its collection cannot tell the two apart.
    // Each pane has to use its own tab index.
    library->getCurrentBookCollections().add(c01);
    library->getCurrentBookCollections().add(c01);
    library->setCurrentChapter(gen->getChapter(2));
    library->setCurrentBookTabIndex(0, 1);
    library->setCurrentBookTabIndex(1, 0);

    EXPECT_EQ(library->getBookChapterForPane1().getBook(), fullTab);
    EXPECT_EQ(library->getBookChapterForPane1().getChapter(), fullTab->getChapter(2));
    EXPECT_EQ(library->getBookChapterForPane2().getBook(), gen);
    EXPECT_EQ(library->getBookChapterForPane2().getChapter(), gen->getChapter(2));

    // Now pane 1 is on the main book and pane 2 on a tab, which catches a lookup that takes the
    // same index for both.
    library->setCurrentBookTabIndex(0, 0);
    library->setCurrentBookTabIndex(1, 2);
    EXPECT_EQ(library->getBookChapterForPane1().getBook(), gen);
    EXPECT_EQ(library->getBookChapterForPane2().getBook(), singleTab);

    // A caller that has only the collection gets the pane found for it: pane 2.
    EXPECT_EQ(library->getBookChapterAccordingToCurrentTab(c01, gen).getBook(), singleTab);
}

TEST_F(BookTabPositionsTest, PaneTwoWithoutCollectionOnABookTab) {
    library->setCurrentChapter(gen->getChapter(1));
    // No collection is current, so pane 2 has none, and tab 1 has nowhere to be looked up. The
    // pane then gets the main book and chapter.
    library->setCurrentBookTabIndex(1, 1);
    BookChapter pane2 = library->getBookChapterForPane2();
    EXPECT_EQ(pane2.getBookCollection(), nullptr);
    EXPECT_EQ(pane2.getBook(), gen);
    EXPECT_EQ(pane2.getChapter(), gen->getChapter(1));
}

TEST_F(BookTabPositionsTest, SettingTabChapterStoresMainChapterWhileATabIsShown) {
    // No tab shown: the chapter is stored as given.
    library->setCurrentChapter(fullTab->getChapter(2));
    EXPECT_EQ(library->getCurrentChapter(), fullTab->getChapter(2));

    // A tab in one pane is enough to turn on the mapping; pane 1 is still on the main book.
    library->setCurrentBookTabIndex(1, 1);
    library->setCurrentChapter(fullTab->getChapter(1));
    EXPECT_EQ(library->getCurrentChapter(), gen->getChapter(1));
    // An introduction has to be matched as an introduction, to that of the main book.
    library->setCurrentChapter(fullTab->getIntroduction());
    EXPECT_EQ(library->getCurrentChapter(), gen->getIntroduction());
    // The main book's own chapters and introduction are kept.
    library->setCurrentChapter(gen->getChapter(3));
    EXPECT_EQ(library->getCurrentChapter(), gen->getChapter(3));
    // A chapter no collection knows as a tab chapter gives none.
    library->setCurrentChapter(genC02->getChapter(1));
    // The lookup that finds nothing clears the chapter, so chapter 3 from the step before does not
    // stay current.
    EXPECT_EQ(library->getCurrentChapter(), nullptr);
}

// Reads and writes the mode as plain text in the runtime values, past the library, so a test can
// place odd spellings and see exactly what is stored.
class RepeatModeTest : public NavigationFixture {
protected:
    String repeatMode() {
        return library->getConfig().getRuntimeValues().getString(Config::RUNTIME_REPEAT_MODE, String());
    }
    void setRepeatMode(const char16_t* text) {
        library->getConfig().getRuntimeValues().putString(Config::RUNTIME_REPEAT_MODE, String(text));
    }
};

TEST_F(RepeatModeTest, ChangingChapterResetsOnlyContinuingModes) {
    auto c01 = library->addBookCollection(u"C01");
    auto gen = addBook(*c01, u"GEN", false, "xxx");
    // With swiping between books off, the next-chapter setting decides for chapter 3 too, so the
    // default is "repeat-off-continue" for each chapter used in the cases.
    setAppFeature(u"audio-goto-next-chapter", true);
    setAppFeature(u"book-swipe-between-books", false);
    library->setCurrentBook(gen);

    struct Case {
        const char16_t* before;
        const char16_t* after;
    };
    // "repeat-selection" gives way to the chapter's default, while the modes for repeating a page
    // and for stopping are kept. The comparison is exact, so the upper-case text is left alone.
    // The second row reads the same either way, because the default here is that very text.
    const std::vector<Case> cases = {
        {u"repeat-selection", u"repeat-off-continue"},
        {u"repeat-off-continue", u"repeat-off-continue"},
        {u"repeat-page", u"repeat-page"},
        {u"repeat-off-stop", u"repeat-off-stop"},
        {u"REPEAT-SELECTION", u"REPEAT-SELECTION"},
    };
    int number = 1;
    for (const Case& c : cases) {
        setRepeatMode(c.before);
        library->setCurrentChapter(gen->getChapter(number));
        EXPECT_EQ(repeatMode(), c.after) << String(c.before);
        // Runs 1, 2, 3, 1, 2, so each case sets a chapter other than the current one. Setting the
        // same chapter again would leave the mode as it was and prove nothing.
        number = number % 3 + 1;
    }

    // The same chapter again changes nothing, not even "repeat-selection".
    setRepeatMode(u"repeat-selection");
    library->setCurrentChapter(library->getCurrentChapter());
    EXPECT_EQ(repeatMode(), u"repeat-selection");

    // The default follows the chapter: stop when the book does not go on.
    gen->getFeatures().addOrModify(String(u"audio-goto-next-chapter"), u"no");
    // After five cases number is 3 and the current chapter is 2, so this is a real change. The
    // book's "no" overrides the app's setting, which is still on, and the default becomes stop.
    library->setCurrentChapter(gen->getChapter(number));
    EXPECT_EQ(repeatMode(), u"repeat-off-stop");
}

} // namespace
} // namespace rizezivor
