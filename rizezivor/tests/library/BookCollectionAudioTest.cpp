/*
 * Checks what a BookCollection answers across its books: walking and finding audio, numbering
 * pages, merging character counts and passing out versification records. The helpers build small
 * collections in memory, and no audio file is opened by the test code, as the names are plain
 * text. Several tests add tab books, which hang off a main book, to show where they count and
 * where they do not. Results that can be kept or created on demand make the order of calls
 * important in the last two tests.
 */
#include "rizezivor/library/BookCollection.h"

#include "common/config/CharacterInfo.h"
#include "common/config/CharacterInventory.h"
#include "common/media/AudioFileInfo.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/codexa/versification/Versification.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using common::AudioFileInfo;
using common::FileVisitResult;
using common::String;
using rizezivor::AudioInfo;
using rizezivor::Book;
using rizezivor::BookCollection;

namespace {

std::shared_ptr<BookCollection> makeCollection() {
    return std::make_shared<BookCollection>(String(u"C01"), common::TomewrightProgram::QELMO);
}

/// Gives the book chapter 1 with audio in the named file; returns that chapter's audio record.
std::shared_ptr<AudioInfo> addChapterAudio(Book& book, const char16_t* filename) {
    book.getOrAddChapter(1);
    auto info = book.addAudio(1);
    info->getAudioFile()->setFilename(String(filename));
    return info;
}

/// Records the files it sees and asks to stop at one named file.
class RecordingVisitor : public common::FileVisitor<AudioFileInfo> {
public:
    // With the default name nothing matches the file names used here, so the visitor runs to the
    // end.
    explicit RecordingVisitor(String stopAt = String()) : mStopAt(std::move(stopAt)) {}
    FileVisitResult visitFile(AudioFileInfo& item, common::FilePathResolver&) override {
        // The file is recorded before the decision to stop, so the file that ends the walk is
        // itself in the list.
        mSeen.push_back(item.getFilename());
        return item.getFilename() == mStopAt ? FileVisitResult::TERMINATE : FileVisitResult::CONTINUE;
    }
    FileVisitResult visitFileFailed(AudioFileInfo&, common::FilePathResolver&, const common::IOException&) override {
        return FileVisitResult::CONTINUE;
    }
    std::vector<String> mSeen;

private:
    String mStopAt;
};

class PlainResolver : public common::FilePathResolver {
public:
    // Hands the name back unchanged, which keeps the tests independent of any folder.
    String getFullFilename(const String& filename) override { return filename; }
};

// Stores the counts directly without creating any chapters, so page numbering can be tested by
// itself.
std::shared_ptr<Book> addBookWithPages(BookCollection& collection, const char16_t* id, int chapters, int intros) {
    auto book = collection.addBook(String(id));
    book->setChapterCount(chapters);
    book->setIntroCount(intros);
    return book;
}

} // namespace

TEST(BookCollectionAudioTest, WalkStopsAtTheFirstTerminate) {
    PlainResolver resolver;
    auto empty = makeCollection();
    RecordingVisitor neverCalled;
    // An empty collection reports CONTINUE, the same as a walk that ran to its end, so the result
    // does not show whether any file was visited.
    EXPECT_EQ(empty->walkAudioFiles(neverCalled, resolver), FileVisitResult::CONTINUE);
    EXPECT_TRUE(neverCalled.mSeen.empty());

    auto collection = makeCollection();
    addChapterAudio(*collection->addBook(String(u"GEN")), u"gen.mp3");
    addChapterAudio(*collection->addBook(String(u"EXO")), u"exo.mp3");
    addChapterAudio(*collection->addBook(String(u"LEV")), u"lev.mp3");
    RecordingVisitor stopAtSecond(String(u"exo.mp3"));
    EXPECT_EQ(collection->walkAudioFiles(stopAtSecond, resolver), FileVisitResult::TERMINATE);
    // Files come in the order in which the books were added, and LEV is not visited once EXO has
    // asked to stop.
    EXPECT_EQ(stopAtSecond.mSeen, (std::vector<String>{u"gen.mp3", u"exo.mp3"}));

    RecordingVisitor all;
    EXPECT_EQ(collection->walkAudioFiles(all, resolver), FileVisitResult::CONTINUE);
    EXPECT_EQ(all.mSeen.size(), 3u);
}

TEST(BookCollectionAudioTest, AudioQuestionsOverBooks) {
    auto collection = makeCollection();
    auto gen = collection->addBook(String(u"GEN"));
    EXPECT_FALSE(collection->hasAudioFiles());
    auto exo = collection->addBook(String(u"EXO"));
    auto info = addChapterAudio(*exo, u"exo.mp3");
    info->getAudioFile()->setAudioSourceId(String(u"s1"));
    EXPECT_TRUE(collection->hasAudioFiles());
    EXPECT_EQ(collection->getAudioFileCount(), 1);
    auto withAudio = collection->getBooksWithAudioFiles();
    // GEN has no audio and must be missing from the result. Stopping here on failure also protects
    // the access to the first entry.
    ASSERT_EQ(withAudio.size(), 1);
    EXPECT_EQ(withAudio.get(0), exo); // shared, not copied
    EXPECT_TRUE(collection->isAudioSourceUsed(String(u"s1")));
    // Renaming must move every use: afterwards "s1" is unused and "s2" is used.
    collection->updateAudioSourceId(String(u"s1"), String(u"s2"));
    EXPECT_FALSE(collection->isAudioSourceUsed(String(u"s1")));
    EXPECT_TRUE(collection->isAudioSourceUsed(String(u"s2")));
}

TEST(BookCollectionAudioTest, BookFromAudioInfoIsByIdentityMainBooksFirst) {
    auto collection = makeCollection();
    auto gen = collection->addBook(String(u"GEN"));
    auto genInfo = addChapterAudio(*gen, u"gen.mp3");
    auto tab = collection->getOrAddBookTabs(String(u"GEN"))->add(String(u"notes"));
    // Uses the same file name as the main book on purpose. A search by name would return GEN for
    // this record too; a search by identity returns the tab book.
    auto tabInfo = addChapterAudio(*tab, u"gen.mp3");
    auto stray = std::make_shared<AudioInfo>();

    EXPECT_EQ(collection->getBookFromAudioInfo(genInfo.get()), gen);
    EXPECT_EQ(collection->getBookFromAudioInfo(tabInfo.get()), tab);
    EXPECT_EQ(collection->getBookFromAudioInfo(stray.get()), nullptr);
    EXPECT_EQ(collection->getBookFromAudioInfo(nullptr), nullptr);
}

TEST(BookCollectionAudioTest, PageCountOnlyGrows) {
    auto collection = makeCollection();
    collection->incPageCount(4);
    // Zero and negative increments are ignored, so the count stays at 4. To lower it, setPageCount
    // has to be used.
    collection->incPageCount(0);
    collection->incPageCount(-3);
    EXPECT_EQ(collection->getPageCount(), 4);
    collection->setPageCount(1);
    EXPECT_EQ(collection->getPageCount(), 1);
}

TEST(BookCollectionAudioTest, PagesAreNumberedAcrossBooks) {
    auto collection = makeCollection();
    // GEN has three chapters and one introduction page, so it covers pages 0 to 3. EXO follows
    // with 4 and 5, and LEV adds nothing because its counts are -1.
    auto first = addBookWithPages(*collection, u"GEN", 3, 1);
    auto second = addBookWithPages(*collection, u"EXO", 2, 0);
    auto unknown = addBookWithPages(*collection, u"LEV", -1, -1); // counts not stored: no pages
    // The 50 chapters of the tab book must not shift any page number.
    collection->getOrAddBookTabs(String(u"GEN"))->add(String(u"notes"))->setChapterCount(50);

    struct Case {
        int page;
        std::shared_ptr<Book> book;
    };
    // A negative page is treated as the first one and gives GEN, while page 6, just past the end,
    // gives null.
    for (const Case& c : std::vector<Case>{{-2, first}, {0, first}, {3, first}, {4, second}, {5, second}, {6, nullptr}}) {
        EXPECT_EQ(collection->getBookFromPageIndex(c.page), c.book) << "page " << c.page;
    }
    EXPECT_EQ(collection->getPageIndexForBook(first.get()), 0);
    EXPECT_EQ(collection->getPageIndexForBook(second.get()), 4);
    // A book without pages still gets a start: the sum of the pages before it, 4 + 2 = 6.
    EXPECT_EQ(collection->getPageIndexForBook(unknown.get()), 6);
    EXPECT_EQ(collection->getPageIndexForBook(nullptr), 0);
    auto foreign = std::make_shared<Book>();
    // A book outside the collection also gives 6, the total number of pages, so the result alone
    // does not tell it from LEV. Null gives 0, the same as the first book.
    EXPECT_EQ(collection->getPageIndexForBook(foreign.get()), 6);
}

TEST(BookCollectionAudioTest, CharacterInventoryIsKeptUntilTheBookListChanges) {
    auto collection = makeCollection();
    auto gen = collection->addBook(String(u"GEN"));
    gen->getOrAddChapter(1)->addElement(String(u"v"), String(u"1"), String(u"ab"));
    auto& inventory = collection->getCharacterInventory();
    // The same address means that the inventory was kept and not built again.
    EXPECT_EQ(&collection->getCharacterInventory(), &inventory);
    EXPECT_TRUE(inventory.hasCharacter(U'a'));
    EXPECT_FALSE(inventory.hasCharacter(U'z'));

    // Inserting the book has to discard the kept inventory. The text is added after that and still
    // counts, because the new inventory is built at the next request.
    auto exo = collection->insertBook(String(u"EXO"));
    exo->getOrAddChapter(1)->addElement(String(u"v"), String(u"1"), String(u"za"));
    // Fetched again after the change, because the earlier reference need not refer to the merged
    // inventory.
    const auto& merged = collection->getCharacterInventory();
    EXPECT_TRUE(merged.hasCharacter(U'z'));
    // One "a" from "ab" in GEN and one from "za" in EXO.
    EXPECT_EQ(merged.get(U'a')->getCount(), 2);

    collection->removeBook(exo.get());
    EXPECT_FALSE(collection->getCharacterInventory().hasCharacter(U'z'));
    // Tab books take no part.
    collection->getOrAddBookTabs(String(u"GEN"))->add(String(u"notes"))->getOrAddChapter(1)->addElement(
        String(u"v"), String(u"1"), String(u"q"));
    // Adding a book forces a rebuild. Otherwise the check for "q" could pass merely because an
    // inventory from before the tab book was still in use.
    collection->addBook(String(u"LEV"));
    EXPECT_FALSE(collection->getCharacterInventory().hasCharacter(U'q'));
}

TEST(BookCollectionAudioTest, VersificationRecordsPerBook) {
    auto collection = makeCollection();
    auto gen = collection->addBook(String(u"GEN"));
    EXPECT_FALSE(collection->hasVersificationMappings());
    rizezivor::Versification versification;
    collection->addVersification(versification);
    EXPECT_FALSE(collection->hasVersificationMappings());
    EXPECT_FALSE(gen->hasVersification()); // no record for GEN in an empty versification
    // Asking for the record creates it, so this getter changes what hasVersification answers. An
    // empty record still counts as no mappings for the collection.
    gen->getVersification(); // an empty record: no mappings yet
    EXPECT_TRUE(gen->hasVersification());
    EXPECT_FALSE(collection->hasVersificationMappings());

    // Maps GEN 31:55 to 32:1, which gives the versification a record for GEN.
    versification.addMapping(std::make_shared<rizezivor::Reference>(String(u"GEN"), 31, String(u"55")),
                             std::make_shared<rizezivor::Reference>(String(u"GEN"), 32, String(u"1")));
    // Has to be called again, because the first call came before the mapping existed and gave GEN
    // nothing.
    collection->addVersification(versification);
    EXPECT_TRUE(collection->hasVersificationMappings());
    collection->clearVersification();
    EXPECT_FALSE(gen->hasVersification());
}
