/*
 * Checks how the factory loads books, song indexes and associated files, and which text it drops
 * when the current book changes. Tests write asset files with known chapter counts, call mFactory,
 * and then look at the book objects and at the recorded annotation calls. Annotation work waits in
 * mQueue until runPending is called, so annotated() runs the queue before it lists the calls. The
 * layout mode in the library's configuration decides whether a load also reads the same book in
 * other collections.
 */
#include "FactoryTestSupport.h"

#include "common/files/FileInfo.h"
#include "common/files/FileInfoList.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/BookSourceType.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/SongItems.h"
#include "rizezivor/config/LayoutMode.h"

#include <algorithm>
#include <thread>

using namespace factorytest;
using rizezivor::LayoutMode;

namespace {

class FactoryBooksTest : public FactoryTest {
protected:
    /// The same book id in three collections: C01 and C02 with files of their own, C03
    /// sharing C01's file.
    void threeCollections() {
        c1 = addCollection("C01");
        c2 = addCollection("C02");
        c3 = addCollection("C03");
        gen1 = addBook(c1, "GEN", "GEN-a.sfm");
        gen2 = addBook(c2, "GEN", "GEN-b.sfm");
        gen3 = addBook(c3, "GEN", "GEN-a.sfm");
        // The two files differ in length, 3 chapters against 2, so a chapter count shows which one
        // was read. C03's book needs no file because it names C01's.
        writeAsset(bookFile(gen1), sfmBook("GEN", 3));
        writeAsset(bookFile(gen2), sfmBook("GEN", 2));
    }

    // Keys have the form collection|book|chapter and are sorted, so tests do not depend on the
    // order of the calls. They add up until a test clears the recorded calls.
    std::vector<std::string> annotated() {
        mQueue->runPending();
        auto keys = mAnnotations->calls.keys();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    CollectionPtr c1, c2, c3;
    BookPtr gen1, gen2, gen3;
};

} // namespace

TEST_F(FactoryBooksTest, NoBookReadsNothing) {
    auto collection = addCollection("C01");
    // A null book makes the load return false but is no error worth logging, as the empty log
    // below shows.
    EXPECT_FALSE(mFactory->loadBook(collection, nullptr));
    mFactory->loadBookIfNotAlready(collection, nullptr);
    EXPECT_TRUE(annotated().empty());
    EXPECT_EQ(logText(), "");
}

TEST_F(FactoryBooksTest, LoadingABookAnnotatesEachOfItsChapters) {
    threeCollections();
    // The layout is set before the load, since it decides which other collections are read along.
    mLibrary->getConfig().setLayoutMode(LayoutMode::SINGLE_PANE);
    ASSERT_TRUE(mFactory->loadBook(c1, gen1));
    EXPECT_TRUE(gen1->isLoaded());
    EXPECT_EQ(gen1->getChapters().size(), 3);
    EXPECT_EQ(annotated(), (std::vector<std::string>{"C01|GEN|1", "C01|GEN|2", "C01|GEN|3"}));
    EXPECT_FALSE(gen2->isLoaded()) << "a single pane reads no other collection";
}

TEST_F(FactoryBooksTest, SeveralPanesLoadTheSameBookOfOtherCollectionsThatReadAnotherFile) {
    threeCollections();
    // With two panes the other collections' GEN books are considered as well. C02 names a file of
    // its own and is loaded, while C03 names the file just read for C01 and is left alone,
    // annotations included.
    mLibrary->getConfig().setLayoutMode(LayoutMode::TWO_PANE);
    ASSERT_TRUE(mFactory->loadBook(c1, gen1));
    EXPECT_TRUE(gen2->isLoaded());
    EXPECT_EQ(gen2->getChapters().size(), 2);
    EXPECT_FALSE(gen3->isLoaded()) << "the same file is not read again for another collection";
    EXPECT_EQ(annotated(), (std::vector<std::string>{"C01|GEN|1", "C01|GEN|2", "C01|GEN|3", "C02|GEN|1",
                                                     "C02|GEN|2"}));
}

TEST_F(FactoryBooksTest, TheRequestedBooksOwnOutcomeIsReported) {
    threeCollections();
    mLibrary->getConfig().setLayoutMode(LayoutMode::TWO_PANE);
    // The other collection's book is missing: the requested one still loaded.
    std::filesystem::remove(mAssets / bookFile(gen2));
    EXPECT_TRUE(mFactory->loadBook(c1, gen1));
    EXPECT_FALSE(gen2->isLoaded());
    // The failure of the other book does not change the result of the call, so the log is where it
    // shows, under collection and book id.
    EXPECT_TRUE(logged("C02|GEN"));

    // The requested book is missing while the other collection's book loads: a failure,
    // and a failed book is never marked loaded.
    gen1->clearForReload();
    writeAsset(bookFile(gen2), sfmBook("GEN", 2));
    std::filesystem::remove(mAssets / bookFile(gen1));
    EXPECT_FALSE(mFactory->loadBook(c1, gen1));
    EXPECT_FALSE(gen1->isLoaded());

    // A later try reads the file once it is there.
    writeAsset(bookFile(gen1), sfmBook("GEN", 3));
    // A failed load leaves the book unmarked, which is why this call reads the file and does not
    // skip it.
    mFactory->loadBookIfNotAlready(c1, gen1);
    EXPECT_TRUE(gen1->isLoaded());
}

TEST_F(FactoryBooksTest, LoadedBooksAreNotParsedAgain) {
    threeCollections();
    mLibrary->getConfig().setLayoutMode(LayoutMode::TWO_PANE);
    ASSERT_TRUE(mFactory->loadBook(c2, gen2));
    // Holding the pointer keeps the chapter alive, so a new chapter cannot reuse its address.
    // Equal pointers later therefore mean the very same object.
    const ChapterPtr shown = gen2->getChapter(1);
    ASSERT_TRUE(shown);
    const ChapterPtr own = gen1->getChapter(1);
    ASSERT_TRUE(own) << "C01's book was loaded as C02's twin";

    // A pane showing C02's book keeps its chapter objects when C01's book is loaded.
    mAnnotations->calls.clear();
    ASSERT_TRUE(mFactory->loadBook(c1, gen1));
    EXPECT_EQ(gen2->getChapter(1), shown);
    // The book asked for is annotated again although it was already loaded as a twin. C02's book,
    // which was not asked for, gets no second round.
    EXPECT_EQ(annotated(), (std::vector<std::string>{"C01|GEN|1", "C01|GEN|2", "C01|GEN|3"}));

    // loadBookIfNotAlready leaves a loaded book alone.
    mAnnotations->calls.clear();
    const ChapterPtr current = gen1->getChapter(1);
    // In contrast to loadBook, this call gives a loaded book no new annotations.
    mFactory->loadBookIfNotAlready(c1, gen1);
    EXPECT_EQ(gen1->getChapter(1), current);
    EXPECT_TRUE(annotated().empty());
}

TEST_F(FactoryBooksTest, AudioOnlyAndUserAddedBooksAreNeverReadFromTextFiles) {
    auto collection = addCollection("C01");
    auto audio = addBook(collection, "MAT", "MAT.sfm");
    audio->setBookType(rizezivor::BookType::AUDIO_ONLY);
    // The declared chapters, 1 to 2, differ from the 5 in the file, so a wrongly parsed file would
    // show in the count.
    audio->setAudioOnlyChapters(String(u"1-2"));
    writeAsset(bookFile(audio), sfmBook("MAT", 5));

    auto added = addBook(collection, "MRK", "MRK.sfm");
    added->setBookSourceType(rizezivor::BookSourceType::YOUVERSION);
    // Three chapters are declared against 6 in the file. The book gets chapter objects without
    // text, and these are still annotated.
    added->setChapterNumbers(String(u"1-3"));
    writeAsset(bookFile(added), sfmBook("MRK", 6));

    EXPECT_TRUE(mFactory->loadBook(collection, audio));
    EXPECT_EQ(audio->getChapters().size(), 2) << "chapters come from the audio, not the 5-chapter file";
    EXPECT_TRUE(mFactory->loadBook(collection, added));
    EXPECT_EQ(added->getChapters().size(), 3);
    EXPECT_TRUE(added->getChapter(1) && !added->getChapter(1)->isLoaded()) << "no text was parsed";
    EXPECT_EQ(annotated(), (std::vector<std::string>{"C01|MAT|1", "C01|MAT|2", "C01|MRK|1", "C01|MRK|2",
                                                     "C01|MRK|3"}));
}

TEST_F(FactoryBooksTest, AnnotationsOfALoadOnAnotherThreadRunOnTheMainQueue) {
    threeCollections();
    mLibrary->getConfig().setLayoutMode(LayoutMode::SINGLE_PANE);
    std::thread search([&] { mFactory->loadBookIfNotAlready(c1, gen1); });
    // The load has finished before anything is checked, so the empty list below means that the
    // work is waiting in the queue and not that the thread is still busy.
    search.join();
    EXPECT_TRUE(gen1->isLoaded());
    EXPECT_TRUE(mAnnotations->calls.keys().empty()) << "nothing runs before the main queue does";
    // The three chapters are queued as one task, hence 1 here and 3 calls afterwards.
    EXPECT_EQ(mQueue->runPending(), 1u);
    ASSERT_EQ(mAnnotations->calls.keys().size(), 3u);
    // runPending is called on the test's own thread, which plays the main thread; no call may
    // carry the id of the loading thread.
    for (auto id : mAnnotations->calls.threads()) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(FactoryBooksTest, SongIndexesAreTextFilesInBothStorageModes) {
    auto collection = addCollection("C01");
    auto songs = addBook(collection, "SNG", "SNG.sfm");
    songs->setBookType(rizezivor::BookType::SONG_BOOK);
    songs->setSongIndexByNumberFilename(String(u"by-number.txt"));
    songs->setSongIndexByTitleFilename(String(u"by-title.txt"));
    // The indexes are written once, as plain text, and stay so in the compressed round, where just
    // the book file changes its form. Their lengths differ, 2 and 1, so that mixing them up would
    // show.
    writeAsset("by-number.txt", "1\tAmazing grace\n2\tBe thou my vision\n");
    writeAsset("by-title.txt", "1\tAmazing grace\n");

    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        mLibrary->setDataCompressed(compressed);
        if (compressed) {
            writeCompressedAsset(bookFile(songs), sfmBook("SNG", 2));
        } else {
            writeAsset(bookFile(songs), sfmBook("SNG", 2));
        }
        // Without the reset the second round would start from a book that is already loaded.
        songs->clearForReload();
        ASSERT_TRUE(mFactory->loadBook(collection, songs));
        ASSERT_TRUE(songs->getSongItemsByNumber());
        ASSERT_TRUE(songs->getSongItemsByTitle());
        EXPECT_EQ(songs->getSongItemsByNumber()->size(), 2);
        EXPECT_EQ(songs->getSongItemsByTitle()->size(), 1);
    }

    // A missing index gives an empty list; a book that is not a song book gets none.
    std::filesystem::remove(mAssets / "by-title.txt");
    mFactory->loadSongBookIndex(songs);
    // The list from the earlier load held one item; it has to be replaced and not kept when the
    // file is gone.
    EXPECT_EQ(songs->getSongItemsByTitle()->size(), 0);
    auto plain = addBook(collection, "GEN", "GEN.sfm");
    mFactory->loadSongBookIndex(plain);
    EXPECT_FALSE(plain->getSongItemsByTitle());
}

TEST_F(FactoryBooksTest, AssociatedFilesOfTextTypesAreReadInEachStorageMode) {
    auto collection = addCollection("C01");
    auto book = addBook(collection, "HTM", "HTM.html");
    auto& files = book->getAssociatedHtmlFiles();
    auto page = files.add(String(u"page.html"));
    auto style = files.add(String(u"style.css"));
    // No file is written under the name style.css, so the contents can only come from this second
    // name.
    style->setObfFilename(String(u"STYLECSSOB"));
    auto picture = files.add(String(u"picture.png"));
    // The picture does exist on disk, so its lack of contents below means that its type is
    // skipped.
    writeAsset("picture.png", "not read");
    auto drawing = files.add(String(u"shapes.svg"));
    writeAsset("shapes.svg", "<svg/>\n");

    // The iOS file manager and factory themselves are wired in, because the stylesheet is
    // enciphered by openssl and has to be truly deciphered. This must come before the load that
    // uses them.
    wire(std::make_shared<ios::IOSFileManager>(), std::make_unique<ios::IOSFactory>());
    const std::string css = "body { color: red; }";
    writeAsset("page.html", "<p>page</p>\n");
    const std::string encrypted = encipherWithOpenssl(css, mFolder);
    // Stops the test here if enciphering gave nothing, before an empty file could blur the later
    // result.
    ASSERT_FALSE(encrypted.empty());
    writeAsset("STYLECSSOB", encrypted);
    mFactory->loadAssociatedFiles(book);
    EXPECT_EQ(page->getContents(), String(u"<p>page</p>\n"));
    EXPECT_EQ(style->getContents(), String::fromUtf8(css)) << "the obfuscated name is read, encrypted";
    EXPECT_FALSE(picture->hasContents());
    EXPECT_EQ(drawing->getContents(), String(u"<svg/>\n")) << "a page may draw from it once it is checked";

    // The second load has to replace the contents already held: the page changes from "page" to
    // "packed". The stylesheet is stored compressed under the same second name and must give the
    // same text as before.
    mLibrary->setDataCompressed(true);
    writeCompressedAsset("page.html", "<p>packed</p>");
    writeCompressedAsset("STYLECSSOB", css);
    mFactory->loadAssociatedFiles(book);
    EXPECT_EQ(page->getContents(), String(u"<p>packed</p>"));
    EXPECT_EQ(style->getContents(), String::fromUtf8(css));
}

TEST_F(FactoryBooksTest, SwitchingTheCurrentBookDropsThePreviousTextExceptForKeptKinds) {
    auto collection = addCollection("C01");
    auto gen = addBook(collection, "GEN", "GEN.sfm");
    auto exo = addBook(collection, "EXO", "EXO.sfm");
    writeAsset(bookFile(gen), sfmBook("GEN", 2));
    writeAsset(bookFile(exo), sfmBook("EXO", 2));
    // Both books are loaded before any switch, so a later unloaded state comes from
    // updateCurrentBook.
    ASSERT_TRUE(mFactory->loadBook(collection, gen));
    ASSERT_TRUE(mFactory->loadBook(collection, exo));
    const ChapterPtr held = gen->getChapter(1);

    mFactory->updateCurrentBook(gen, false);
    EXPECT_EQ(mLibrary->getCurrentBook(), gen);
    mFactory->updateCurrentBook(gen, false);
    EXPECT_TRUE(gen->isLoaded()) << "the same book without force is kept";
    mFactory->updateCurrentBook(gen, true);
    EXPECT_FALSE(gen->isLoaded()) << "force clears even the same book";
    EXPECT_TRUE(held) << "a chapter held elsewhere survives the clearing";

    // The forced update has just cleared the book, so it is loaded again to give the switch
    // something to drop.
    mFactory->loadBookIfNotAlready(collection, gen);
    mFactory->updateCurrentBook(exo, false);
    EXPECT_FALSE(gen->isLoaded());
    EXPECT_EQ(mLibrary->getCurrentBook(), exo);

    struct Kept {
        const char* name;
        void (*make)(rizezivor::Book&);
    } kept[] = {
        {"song book", [](rizezivor::Book& b) { b.setBookType(rizezivor::BookType::SONG_BOOK); }},
        {"quiz book", [](rizezivor::Book& b) { b.setBookType(rizezivor::BookType::QUIZ); }},
        {"user-added book", [](rizezivor::Book& b) { b.setBookSourceType(rizezivor::BookSourceType::YOUVERSION); }},
    };
    for (const Kept& k : kept) {
        SCOPED_TRACE(k.name);
        auto book = addBook(collection, "SNG", "SNG.sfm");
        writeAsset(bookFile(book), sfmBook("SNG", 1));
        ASSERT_TRUE(mFactory->loadBook(collection, book));
        // The kind is set after the load, so each book is first read from its text file like a
        // plain one. A user-added book would otherwise not be parsed at all.
        k.make(*book);
        mFactory->updateCurrentBook(book, false);
        // The switch is made with force, so the check shows that even force does not clear these
        // kinds.
        mFactory->updateCurrentBook(exo, true);
        EXPECT_TRUE(book->isLoaded());
    }
}

TEST_F(FactoryBooksTest, CurrentCollectionsAndCounts) {
    threeCollections();
    EXPECT_EQ(mFactory->getNumberOfBookCollections(), 3);
    // Starts from an empty list, as the comparison below covers the whole of it.
    mFactory->clearCurrentBookCollections();
    mFactory->appendCurrentBookCollections(c2);
    mFactory->appendCurrentBookCollections(c1);
    // The order is that of the calls, C02 before C01, and not the order in which the library holds
    // the collections.
    EXPECT_EQ(mLibrary->getCurrentBookCollections().items(), (std::vector<CollectionPtr>{c2, c1}));
    mFactory->clearCurrentBookCollections();
    EXPECT_TRUE(mLibrary->getCurrentBookCollections().isEmpty());
}
