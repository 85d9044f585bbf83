/*
 * Checks how the factory reads chapters from asset files, prepares them for display and sets the
 * library's current chapter. The tests write small SFM assets, call mFactory, then read what the
 * recording fakes noted, such as mResources->calls and mAudio->calls. Resource loading goes
 * through mQueue, so a test calls runPending() before it reads that record. Keys have the form
 * collection, book and chapter, as in "C01|GEN|3". Records add up within a test, so they are
 * cleared before a fresh check.
 */
#include "FactoryTestSupport.h"

#include "common/writer/ExportType.h"
#include "ios/DisplayWriterIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/BookSourceType.h"
#include "rizezivor/library/BookTabs.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Introduction.h"

#include <thread>

using namespace factorytest;

namespace {

class FactoryChaptersTest : public FactoryTest {
protected:
    /// A loaded GEN of two chapters in C01, and chapter 3 added but not loaded; its own file
    /// holds chapter 3's text.
    void bookWithUnloadedChapter() {
        c1 = addCollection("C01");
        gen = addBook(c1, "GEN", "GEN.sfm");
        writeAsset(bookFile(gen), sfmBook("GEN", 2));
        ASSERT_TRUE(mFactory->loadBook(c1, gen));
        // The book file has chapters 1 and 2 only, so number 3 is created here as an empty
        // chapter. This gives a loaded book with an unloaded chapter, the state these tests start
        // from.
        third = gen->getOrAddChapter(3);
        ASSERT_FALSE(third->isLoaded());
        writeAsset(gen->getFilenameForChapter(3).toUtf8(), "\\c 3\n\\p\n\\v 1 Chapter three alone.\n");
        // Work queued so far runs before the annotation record is cleared, or its calls could turn
        // up later among those of the test.
        mQueue->runPending();
        mAnnotations->calls.clear();
    }

    /// The same book id in C02, also with an unloaded chapter 3 in a file of its own.
    BookPtr twinWithUnloadedChapter() {
        c2 = addCollection("C02");
        auto twin = addBook(c2, "GEN", "GEN-b.sfm");
        writeAsset(bookFile(twin), sfmBook("GEN", 2));
        // EXPECT_TRUE rather than ASSERT_TRUE: a fatal assertion returns without a value, so
        // GoogleTest allows it only in functions returning void, and this helper returns the twin.
        EXPECT_TRUE(mFactory->loadBook(c2, twin));
        twin->getOrAddChapter(3);
        writeAsset(twin->getFilenameForChapter(3).toUtf8(), "\\c 3\n\\p\n\\v 1 Twin chapter three.\n");
        return twin;
    }

    // Filled by the helpers above. c2 is set only by twinWithUnloadedChapter(), the others by
    // bookWithUnloadedChapter(), which therefore has to run before a test uses them.
    CollectionPtr c1, c2;
    BookPtr gen;
    ChapterPtr third;
};

} // namespace

TEST_F(FactoryChaptersTest, AnUnloadedChapterIsReadFromItsOwnFile) {
    bookWithUnloadedChapter();
    mFactory->loadChapterIfNotAlready(c1, gen, third);
    EXPECT_TRUE(third->isLoaded());
    EXPECT_GT(third->getElements()->size(), 0);
    mQueue->runPending();
    EXPECT_EQ(mResources->calls.keys(), std::vector<std::string>{"C01|GEN|3"});

    // The number form finds the same chapter.
    mResources->calls.clear();
    // The chapter is loaded by now, yet its resources are asked for again: the record was emptied
    // just above and holds the key once more.
    mFactory->loadChapterIfNotAlready(c1, gen, 3);
    mQueue->runPending();
    EXPECT_EQ(mResources->calls.keys(), std::vector<std::string>{"C01|GEN|3"});
}

TEST_F(FactoryChaptersTest, TheBookLoadingFlagAndIntroductionsStopChapterReads) {
    bookWithUnloadedChapter();
    // The last argument is the book-loading flag. With it set, the call returns without reading
    // the chapter, although its file exists and the mode is the wide one.
    mFactory->loadChapterIfNotAlready(c1, gen, third, ios::RizezivorFactoryIOS::LOAD_MATCHING_CHAPTERS, true);
    // Pending work runs first, so that the empty record below means nothing was queued, not that
    // it has yet to run.
    mQueue->runPending();
    EXPECT_FALSE(third->isLoaded());
    EXPECT_TRUE(mResources->calls.keys().empty()) << "the book-loading flag does nothing at all";

    // An introduction loads its book if needed, but no chapter file, and no resources.
    auto exo = addBook(c1, "EXO", "EXO.sfm");
    // The \ip line ahead of \c 1 is what gives the book an introduction. The book isn't loaded
    // here; the call below has to do that.
    writeAsset(bookFile(exo), "\\id EXO\n\\ip An introduction.\n\\c 1\n\\p\n\\v 1 Text.\n");
    auto intro = std::make_shared<rizezivor::Introduction>();
    mFactory->loadChapterIfNotAlready(c1, exo, intro);
    mQueue->runPending();
    EXPECT_TRUE(exo->isLoaded());
    EXPECT_TRUE(exo->hasIntroduction());
    EXPECT_TRUE(mResources->calls.keys().empty());
    EXPECT_TRUE(mFactory->loadChapterFromAssetsFile(c1, exo, exo->getChapter(0)))
        << "an introduction's file is read but left as it is";
}

TEST_F(FactoryChaptersTest, MatchingChaptersOfThePanesAndTabsAreLoadedWhenAsked) {
    bookWithUnloadedChapter();
    auto twin = twinWithUnloadedChapter();
    // Matching chapters are looked for in the current collections, so both C01 and C02 are put in
    // that list.
    mFactory->clearCurrentBookCollections();
    mFactory->appendCurrentBookCollections(c1);
    mFactory->appendCurrentBookCollections(c2);

    mFactory->loadChapterIfNotAlready(c1, gen, third, ios::RizezivorFactoryIOS::LOAD_JUST_THIS_CHAPTER);
    EXPECT_TRUE(third->isLoaded());
    EXPECT_FALSE(twin->getChapter(3)->isLoaded());

    // Puts the chapter back to unloaded, so that the wide mode starts from the same state as the
    // narrow one did.
    third->setLoaded(false);
    mFactory->loadChapterIfNotAlready(c1, gen, third, ios::RizezivorFactoryIOS::LOAD_MATCHING_CHAPTERS);
    EXPECT_TRUE(twin->getChapter(3)->isLoaded());

    // A tab book of the collection gets its chapter of the same number.
    auto tab = c1->getOrAddBookTabs(String(u"GEN"))->add(String(u"notes"));
    tab->setBookId(String(u"GEN"));
    tab->setFilename(String(u"GEN-notes.sfm"));
    auto tabChapter = tab->getOrAddChapter(3);
    writeAsset(tab->getFilenameForChapter(3).toUtf8(), "\\c 3\n\\p\n\\v 1 A note on chapter three.\n");
    // Even the narrow mode, which left the twin in C02 alone, loads the chapter of a tab book
    // belonging to the same collection.
    mFactory->loadChapterIfNotAlready(c1, gen, third, ios::RizezivorFactoryIOS::LOAD_JUST_THIS_CHAPTER);
    EXPECT_TRUE(tabChapter->isLoaded());

    // A user-added book's chapters are never read from files.
    auto added = addBook(c1, "MRK", "MRK.sfm");
    added->setBookSourceType(rizezivor::BookSourceType::YOUVERSION);
    added->setChapterNumbers(String(u"1"));
    // The file does exist, so a chapter that stays unloaded shows that the source type stopped the
    // read, not a missing asset.
    writeAsset(added->getFilenameForChapter(1).toUtf8(), "\\c 1\n\\p\n\\v 1 Text.\n");
    mFactory->loadChapterIfNotAlready(c1, added, 1);
    // Setting the chapter numbers to "1" is enough for the chapter to exist. This is asserted
    // because the next line dereferences it.
    ASSERT_TRUE(added->getChapter(1));
    EXPECT_FALSE(added->getChapter(1)->isLoaded());
}

TEST_F(FactoryChaptersTest, ResourcesAskedForOnAnotherThreadAreLoadedOnTheMainQueue) {
    bookWithUnloadedChapter();
    std::thread search([&] {
        mFactory->loadChapterIfNotAlready(c1, gen, third, ios::RizezivorFactoryIOS::LOAD_JUST_THIS_CHAPTER);
    });
    // The lambda captures by reference and changes the chapter, so the thread has to end before
    // this thread looks at the results.
    search.join();
    EXPECT_TRUE(third->isLoaded());
    // The chapter text is read on the calling thread itself, but its resources are left in the
    // queue until runPending() below.
    EXPECT_TRUE(mResources->calls.keys().empty());
    mQueue->runPending();
    // A fatal check, because front() on an empty list in the next statement would be undefined.
    ASSERT_EQ(mResources->calls.keys(), std::vector<std::string>{"C01|GEN|3"});
    EXPECT_EQ(mResources->calls.threads().front(), std::this_thread::get_id());
}

TEST_F(FactoryChaptersTest, PreparesTheStartChapterAndItsNeighbours) {
    auto collection = addCollection("C01");
    auto psa = addBook(collection, "PSA", "PSA.sfm");
    writeAsset(bookFile(psa), sfmBook("PSA", 8, 1));
    auto one = addBook(collection, "OBA", "OBA.sfm");
    writeAsset(bookFile(one), sfmBook("OBA", 1, 1));
    ASSERT_TRUE(mFactory->loadBook(collection, psa));
    ASSERT_TRUE(mFactory->loadBook(collection, one));
    ios::DisplayWriterIOS writer(mLibrary, common::ExportType::APP);

    // The order of preparation counts: the start chapter, then the next, then the previous. PSA.5
    // gives 5, 6, 4. PSA.1 has no previous chapter and PSA.8 no next one, so they give two each.
    // An empty reference starts at chapter 1. OBA has one chapter, so OBA.3 names none and nothing
    // is prepared.
    struct Case {
        const char* startAt;  // the start-at-reference feature
        BookPtr book;
        std::vector<std::string> prepared;
    } cases[] = {
        {"PSA.1", psa, {"-|PSA|1", "-|PSA|2"}},
        {"PSA.5", psa, {"-|PSA|5", "-|PSA|6", "-|PSA|4"}},
        {"PSA.8", psa, {"-|PSA|8", "-|PSA|7"}},
        {"", psa, {"-|PSA|1", "-|PSA|2"}},
        {"", one, {"-|OBA|1"}},
        {"OBA.3", one, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startAt);
        mLibrary->getConfig().getFeatures().setValue(rizezivor::RizezivorFeatureName::START_AT_REFERENCE,
                                                     String::fromUtf8(c.startAt));
        // The record adds up over the loop, so it is emptied to leave only this case's keys.
        mAudio->calls.clear();
        mFactory->prepareChapters(writer, c.book, collection);
        EXPECT_EQ(mAudio->calls.keys(), c.prepared);
    }
    EXPECT_EQ(ios::RizezivorFactoryIOS::getSavedChapterNumber(), -1);

    const String page = mFactory->getChapter(writer, psa, 3, collection);
    EXPECT_NE(page.indexOf(u"PSA chapter 3 verse 1."), -1);
    // A number past the last chapter, 30 of 8, gives an empty page rather than an error.
    EXPECT_EQ(mFactory->getChapter(writer, psa, 30, collection), String(u""));
    EXPECT_EQ(mFactory->getIntroduction(writer, collection, psa), String(u""));
    EXPECT_FALSE(psa->hasIntroduction()) << "asking for a missing introduction does not make one";
}

TEST_F(FactoryChaptersTest, SettingTheCurrentChapter) {
    auto collection = addCollection("C01");
    // This local hides the fixture's gen, which stays unset in this test.
    auto gen = addBook(collection, "GEN", "GEN.sfm");
    writeAsset(bookFile(gen), sfmBook("GEN", 2));
    auto exo = addBook(collection, "EXO", "EXO.sfm");
    writeAsset(bookFile(exo), "\\id EXO\n\\ip An introduction.\n\\c 1\n\\p\n\\v 1 Text.\n");
    ASSERT_TRUE(mFactory->loadBook(collection, gen));
    ASSERT_TRUE(mFactory->loadBook(collection, exo));

    const ChapterPtr second = mFactory->setCurrentChapter(gen, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getChapterNumber(), 2);
    EXPECT_EQ(mLibrary->getCurrentChapter(), second);

    // Number 0 without an introduction and negative numbers change nothing.
    EXPECT_FALSE(mFactory->setCurrentChapter(gen, 0));
    EXPECT_FALSE(mFactory->setCurrentChapter(gen, -3));
    EXPECT_EQ(mLibrary->getCurrentChapter(), second);

    // Number 0 on a book with an introduction stands for it: no current chapter.
    EXPECT_FALSE(mFactory->setCurrentChapter(exo, 0));
    // A null result alone can't tell the outcomes apart. For GEN it meant that nothing changed and
    // the second chapter stayed current; for EXO it means that the introduction was chosen and the
    // current chapter cleared.
    EXPECT_FALSE(mLibrary->getCurrentChapter());
}
