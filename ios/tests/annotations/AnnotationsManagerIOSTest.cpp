/*
 * Drives the annotations manager through real files: saving, loading, listing, damaged content and
 * refused names. Most tests build a collection, book and chapter in memory and save them; where
 * the file's content matters, it is loaded into a fresh set, so that what is checked came from
 * disk. Notes are kept two levels below the temporary root, and copies of damaged files appear in
 * a folder beside them. The last two tests cover the list helpers and the text for sharing, which
 * relies on translations held in a shared instance.
 */
#include "ios/AnnotationsManagerIOS.h"

#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "common/tests/io/IoTestSupport.h"
#include "common/utils/StringManager.h"
#include "ios/AppLibraryIOS.h"
#include "ios/FileManagerIOS.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"
#include "rizezivor/annotations/AnnotationsWriter.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

namespace ios {
namespace {

using common::String;
using rizezivor::Annotation;
using rizezivor::Annotations;
using rizezivor::AnnotationType;
namespace fs = std::filesystem;

// The manager's calls take these three together: the ids and the chapter number name the file, and
// the chapter holds the annotations.
struct ManagedPlace {
    std::shared_ptr<rizezivor::BookCollection> collection;
    std::shared_ptr<rizezivor::Book> book;
    std::shared_ptr<rizezivor::Chapter> chapter;
};

// The chapter number becomes the second constructor argument, and it is the one that shows in the
// file name.
ManagedPlace makeManagedPlace(const String& collectionId, const String& bookId, int chapterNumber) {
    ManagedPlace place;
    place.collection = std::make_shared<rizezivor::BookCollection>(collectionId, common::TomewrightProgram::QELMO);
    place.book = std::make_shared<rizezivor::Book>();
    place.book->setBookId(bookId);
    place.chapter = std::make_shared<rizezivor::Chapter>(0, chapterNumber);
    return place;
}

// Returns the very object that was added, so a test can later check for identity and not just for
// equal text.
std::shared_ptr<Annotation> addNote(rizezivor::Chapter& chapter, const String& section, const String& text) {
    auto note = std::make_shared<Annotation>(AnnotationType::NOTE);
    note->setSectionId(section);
    note->setText(text);
    chapter.getAnnotations()->add(note);
    return note;
}

class AnnotationsManagerIOSTest : public common::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        mFileManager = std::make_shared<FileManagerIOS>();
        // Neither level is created here: the first save has to make the folders, and a listing
        // before it meets a missing folder. Mind the names: mFolder is the temporary root,
        // mFolder_ the annotations folder below it.
        mFolder_ = (mFolder / "support" / "Annotations").string();
        mManager = std::make_unique<AnnotationsManagerIOS>(nullptr, mFileManager, String(u"/assets"),
                                                           String::fromUtf8(mFolder_));
    }

    std::vector<std::string> namesIn(const fs::path& folder) const {
        std::vector<std::string> names;
        // With an error code a missing folder throws nothing and gives an empty list. The names
        // are sorted because directory order is not specified.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::shared_ptr<FileManagerIOS> mFileManager;
    std::string mFolder_;
    std::unique_ptr<AnnotationsManagerIOS> mManager;
};

TEST_F(AnnotationsManagerIOSTest, SavedChapterLoadsBackAndEmptiedChapterLeavesNoFile) {
    ManagedPlace place = makeManagedPlace(u"C01", u"GEN", 5);
    addNote(*place.chapter, u"3", u"first");
    ASSERT_TRUE(mManager->saveAnnotationsForChapter(place.collection, place.book, place.chapter));
    // The name joins the collection id, the book id and the chapter padded to three digits, so
    // C01, GEN and 5 give a-C01-GEN-005.xml.
    const std::string file = mFolder_ + "/a-C01-GEN-005.xml";
    EXPECT_EQ(mManager->getAnnotationsFilenameWithPath(place.collection, place.book, place.chapter).toUtf8(), file);
    // The file is well-formed XML by an independent reader.
    EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0);

    addNote(*place.chapter, u"4", u"second");
    ASSERT_TRUE(mManager->saveAnnotationsForChapter(place.collection, place.book, place.chapter));
    // The second save replaces the file under the same name and leaves no temporary file beside
    // it.
    EXPECT_EQ(namesIn(mFolder_), std::vector<std::string>{"a-C01-GEN-005.xml"});

    // A new chapter is needed, since the old one already holds both notes and would hide a failed
    // load.
    ManagedPlace reloaded = makeManagedPlace(u"C01", u"GEN", 5);
    mManager->loadAnnotationsForChapter(reloaded.collection, reloaded.book, reloaded.chapter);
    ASSERT_EQ(reloaded.chapter->getAnnotations()->size(), 2);
    EXPECT_EQ(reloaded.chapter->getAnnotations()->get(1)->getText(), u"second");

    // Saving an emptied chapter deletes its file and counts as success. The second save shows that
    // this also holds when there is no file left to delete.
    place.chapter->getAnnotations()->clear();
    EXPECT_TRUE(mManager->saveAnnotationsForChapter(place.collection, place.book, place.chapter));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(mManager->saveAnnotationsForChapter(place.collection, place.book, place.chapter));
    EXPECT_TRUE(namesIn(mFolder_).empty());
}

TEST_F(AnnotationsManagerIOSTest, ATypedControlCharacterCostsTheChapterNoAnnotationOnTheNextStart) {
    ManagedPlace place = makeManagedPlace(u"C01", u"GEN", 6);
    addNote(*place.chapter, u"1", u"before");
    // XML 1.0 does not allow bell, form feed or escape even as character references, and a raw
    // carriage return is read back as a newline, so the writer has to encode them in some other
    // way. The backslash and the ready-made "&amp;" check that text which looks like an escape
    // comes back as typed.
    const String typed = String(u"bell \u0007, form feed \u000C, escape \u001B, C:\\new, fish &amp; chips, \r.");
    addNote(*place.chapter, u"2", typed);
    addNote(*place.chapter, u"3", u"after");
    ASSERT_TRUE(mManager->saveAnnotationsForChapter(place.collection, place.book, place.chapter));
    const std::string file = mFolder_ + "/a-C01-GEN-006.xml";
    EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0);

    // The next start reads the whole chapter, and saving it again keeps every annotation.
    for (int start = 0; start < 2; ++start) {
        // The second pass reads what the first one saved, so an encoding that builds up with each
        // save would show as changed text.
        ManagedPlace reloaded = makeManagedPlace(u"C01", u"GEN", 6);
        mManager->loadAnnotationsForChapter(reloaded.collection, reloaded.book, reloaded.chapter);
        ASSERT_EQ(reloaded.chapter->getAnnotations()->size(), 3);
        EXPECT_EQ(reloaded.chapter->getAnnotations()->get(1)->getText(), typed);
        EXPECT_EQ(reloaded.chapter->getAnnotations()->get(2)->getText(), u"after");
        ASSERT_TRUE(mManager->saveAnnotationsForChapter(reloaded.collection, reloaded.book, reloaded.chapter));
    }
    // A folder here would mean that the saved file had been taken for a damaged one.
    EXPECT_FALSE(fs::exists(mFolder / "support" / "Damaged"));
}

TEST_F(AnnotationsManagerIOSTest, MissingFileLeavesTheChapterAsItWas) {
    ManagedPlace place = makeManagedPlace(u"C01", u"EXO", 1);
    auto kept = addNote(*place.chapter, u"1", u"in memory");
    mManager->loadAnnotationsForChapter(place.collection, place.book, place.chapter);
    ASSERT_EQ(place.chapter->getAnnotations()->size(), 1);
    // The same object must still be there: without a file, the load neither clears the list nor
    // replaces its entries.
    EXPECT_EQ(place.chapter->getAnnotations()->get(0), kept);
}

TEST_F(AnnotationsManagerIOSTest, LoadAllReadsEveryFileButNoTemporaryOnes) {
    // Before the first save the list of names is absent rather than empty, while loading
    // everything still returns a usable empty list.
    EXPECT_FALSE(mManager->getAnnotationFilenames().has_value());
    EXPECT_TRUE(mManager->loadAllAnnotations()->isEmpty());

    ManagedPlace first = makeManagedPlace(u"C01", u"GEN", 1);
    addNote(*first.chapter, u"1", u"one");
    ManagedPlace second = makeManagedPlace(u"C01", u"GEN", 2);
    addNote(*second.chapter, u"2", u"two");
    ASSERT_TRUE(mManager->saveAnnotationsForChapter(first.collection, first.book, first.chapter));
    ASSERT_TRUE(mManager->saveAnnotationsForChapter(second.collection, second.book, second.chapter));
    rizezivor::AnnotationsWriter writer;
    ManagedPlace odd = makeManagedPlace(u"X", u"Y", 9);
    addNote(*odd.chapter, u"9", u"odd name");
    // This name does not follow the pattern of saved files, yet the file must be listed and loaded
    // like the others.
    writeBytes(mFolder_ + "/copied by hand.xml", writer.getAnnotationsXml(*odd.collection, *odd.book, *odd.chapter).toUtf8());
    // A replacement killed before its rename (no such process) and one still being written here.
    writeBytes(mFolder_ + "/a-C01-GEN-001.xml.tmp-2147483646-0", "<annotations><annotation type=\"note\"/>");
    // The number after "tmp-" is a process id. The running test's own id marks the file as still
    // being written, so it must be left out of the list but not deleted.
    const std::string live = "a-C01-GEN-002.xml.tmp-" + std::to_string(::getpid()) + "-7";
    writeBytes(mFolder_ + "/" + live, "<annotations>");

    // Listing has a side effect: it deletes the temporary file whose process is gone. The checks
    // on both temporary files therefore come after this call.
    auto names = mManager->getAnnotationFilenames();
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, (common::StringList{u"a-C01-GEN-001.xml", u"a-C01-GEN-002.xml", u"copied by hand.xml"}));
    EXPECT_FALSE(fs::exists(mFolder_ + "/a-C01-GEN-001.xml.tmp-2147483646-0"));
    EXPECT_TRUE(fs::exists(mFolder_ + "/" + live));

    auto all = mManager->loadAllAnnotations();
    ASSERT_EQ(all->size(), 3);
    // Annotations come in the order of the sorted file names, so chapter 1 is first and the file
    // copied by hand is last.
    EXPECT_EQ(all->get(0)->getText(), u"one");
    EXPECT_EQ(all->get(2)->getText(), u"odd name");
    EXPECT_FALSE(fs::exists(mFolder / "support" / "Damaged"));
}

TEST_F(AnnotationsManagerIOSTest, DamagedFileIsCopiedAsideAndWhatParsedIsLoaded) {
    ManagedPlace place = makeManagedPlace(u"C01", u"GEN", 3);
    fs::create_directories(mFolder_);
    const std::string file = mFolder_ + "/a-C01-GEN-003.xml";
    // The text breaks off inside the second note, so that note and the root element are never
    // closed.
    const std::string damaged =
        "<annotations bc=\"C01\" book=\"GEN\" chapter=\"3\">\n"
        "  <annotation type=\"note\" section=\"1\"><text>survives</text></annotation>\n"
        "  <annotation type=\"note\" section=\"2\"><text>cut off";
    writeBytes(file, damaged);

    mManager->loadAnnotationsForChapter(place.collection, place.book, place.chapter);
    // The cut-off note counts too: the first is complete, and the second is kept with what could
    // be read of it.
    ASSERT_EQ(place.chapter->getAnnotations()->size(), 2);
    EXPECT_EQ(place.chapter->getAnnotations()->get(0)->getText(), u"survives");
    EXPECT_TRUE(logged("damaged file"));

    const std::vector<std::string> copies = namesIn(mFolder / "support" / "Damaged");
    ASSERT_EQ(copies.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // What follows the original name and the dot is left open.
    EXPECT_EQ(copies[0].rfind("a-C01-GEN-003.xml.", 0), 0u);
    EXPECT_EQ(readBytes((mFolder / "support" / "Damaged" / copies[0]).string()), damaged);
    // The damaged file is copied, not moved, so it is still in its old place.
    EXPECT_EQ(namesIn(mFolder_), std::vector<std::string>{"a-C01-GEN-003.xml"});
    // Reading the same damaged file again keeps no second copy.
    EXPECT_EQ(mManager->loadAllAnnotations()->size(), 2);
    EXPECT_EQ(namesIn(mFolder / "support" / "Damaged").size(), 1u);

    // Saving the partial list afterwards replaces the file; the copy keeps the original.
    ASSERT_TRUE(mManager->saveAnnotationsForChapter(place.collection, place.book, place.chapter));
    EXPECT_EQ(readBytes((mFolder / "support" / "Damaged" / copies[0]).string()), damaged);
    auto again = std::make_shared<Annotations>();
    // The rewritten file is well formed, so this read reports success, finds both notes and adds
    // no further copy.
    EXPECT_TRUE(mManager->readAnnotationsFromFile(again, String::fromUtf8(file)));
    EXPECT_EQ(again->size(), 2);
    EXPECT_EQ(namesIn(mFolder / "support" / "Damaged").size(), 1u);
}

TEST_F(AnnotationsManagerIOSTest, IdsThatCouldLeaveTheFolderAreRefused) {
    // The explicit length 3 keeps the zero character inside the id; without it the string would
    // end after "x" and be an ordinary id.
    const String bad[] = {u"a/b", u"..", u"/abs", String(u"x\0y", 3), u"", u"back\\slash"};
    for (const String& id : bad) {
        SCOPED_TRACE(id.toUtf8());
        // Each id is tried as the collection and as the book, so the six ids give twelve refusals.
        for (bool asCollection : {true, false}) {
            ManagedPlace place = asCollection ? makeManagedPlace(id, u"GEN", 1) : makeManagedPlace(u"C01", id, 1);
            addNote(*place.chapter, u"1", u"x");
            // Without clearing, the log line of an earlier case would satisfy the check below.
            clearLog();
            EXPECT_TRUE(mManager->getAnnotationsFilenameWithPath(place.collection, place.book, place.chapter).isNull());
            EXPECT_FALSE(mManager->saveAnnotationsForChapter(place.collection, place.book, place.chapter));
            EXPECT_TRUE(logged("refused")) << logText();
            // Loading under a refused id must leave the note in memory alone.
            mManager->loadAnnotationsForChapter(place.collection, place.book, place.chapter);
            EXPECT_EQ(place.chapter->getAnnotations()->size(), 1);
        }
    }
    EXPECT_TRUE(mManager->getFullAnnotationsFilename(u"../history.xml").isNull());
    // Nothing was created below the root, not even the parent of the annotations folder.
    EXPECT_EQ(namesIn(mFolder), std::vector<std::string>{});
}

TEST_F(AnnotationsManagerIOSTest, FailedWriteIsReportedAndLogged) {
    ManagedPlace place = makeManagedPlace(u"C01", u"GEN", 1);
    addNote(*place.chapter, u"1", u"x");
    // A folder where the file should be: the replacement cannot rename over it.
    fs::create_directories(mFolder_ + "/a-C01-GEN-001.xml");
    EXPECT_FALSE(mManager->saveAnnotationsForChapter(place.collection, place.book, place.chapter));
    EXPECT_TRUE(logged("could not write")) << logText();
    // Only the blocking folder is left, so the failed save has also removed its temporary file.
    EXPECT_EQ(namesIn(mFolder_), std::vector<std::string>{"a-C01-GEN-001.xml"});

    // A manager without a folder has nowhere to store: saving fails, loading everything gives an
    // empty list, and loading a chapter leaves it as it was.
    AnnotationsManagerIOS withoutFolder(nullptr, mFileManager, String(u"/assets"), String());
    EXPECT_FALSE(withoutFolder.saveAnnotationsForChapter(place.collection, place.book, place.chapter));
    EXPECT_TRUE(withoutFolder.loadAllAnnotations()->isEmpty());
    withoutFolder.loadAnnotationsForChapter(place.collection, place.book, place.chapter);
    EXPECT_EQ(place.chapter->getAnnotations()->size(), 1);
}

TEST_F(AnnotationsManagerIOSTest, CallsOffTheMainThreadAreLogged) {
    // The call runs on a thread of its own, and join makes sure it has finished before the log is
    // read.
    std::thread([this] { mManager->loadAllAnnotations(); }).join();
    EXPECT_TRUE(logged("off the main thread"));
}

TEST(AnnotationsManagerIOSListTest, AnnotationIndexMatchesSectionIdsIncludingAbsentOnes) {
    auto list = [](std::initializer_list<const char16_t*> sections) {
        auto annotations = std::make_shared<Annotations>();
        for (const char16_t* section : sections) {
            auto annotation = std::make_shared<Annotation>(AnnotationType::NOTE);
            // A null entry stands for an annotation whose section id was never set.
            if (section != nullptr) annotation->setSectionId(String(section));
            annotations->add(annotation);
        }
        return annotations;
    };
    struct Case {
        std::shared_ptr<Annotations> a;
        std::shared_ptr<Annotations> b;
        int index;
    };
    // The index is a position in the second list. In the first row, 3 leads the first list and is
    // found at index 1 of {1, 3, 3}; a search led by the second list would give 0. Unset ids match
    // each other, and -1 means no match or an empty first list.
    const Case cases[] = {
        {list({u"3", u"1"}), list({u"1", u"3", u"3"}), 1},
        {list({nullptr}), list({u"1", nullptr, nullptr}), 1},
        {list({u"7"}), list({u"1", u"2"}), -1},
        {list({}), list({u"1"}), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(AnnotationsManagerIOS::getAnnotationIndex(*c.a, *c.b), c.index);

    auto annotations = list({u"1", u"2"});
    auto second = annotations->get(1);
    // This has the same type and section id as the second entry but is another object. Removal
    // goes by identity, so the list keeps both entries.
    auto lookalike = std::make_shared<Annotation>(AnnotationType::NOTE);
    lookalike->setSectionId(u"2");
    EXPECT_EQ(AnnotationsManagerIOS::removeAnnotation(lookalike, annotations)->size(), 2);
    // The list passed in is changed in place and returned; it is not a copy.
    EXPECT_EQ(AnnotationsManagerIOS::removeAnnotation(second, annotations), annotations);
    EXPECT_EQ(annotations->size(), 1);

    EXPECT_EQ(AnnotationsManagerIOS::getType(u"H"), AnnotationType::HIGHLIGHT);
    // Only the short code is known here. An unknown word gives an absent value, not a default
    // type.
    EXPECT_FALSE(AnnotationsManagerIOS::getType(u"Highlight").has_value());
    // The word for sorting by reference is "book"; "reference" itself is not recognised, as the
    // last check shows.
    EXPECT_EQ(AnnotationsManagerIOS::getSortOrder(u"book"), rizezivor::AnnotationSortOrder::REFERENCE);
    EXPECT_EQ(AnnotationsManagerIOS::getSortOrder(u"date-modified"), rizezivor::AnnotationSortOrder::DATE_MODIFIED);
    EXPECT_FALSE(AnnotationsManagerIOS::getSortOrder(u"reference").has_value());
}

TEST(AnnotationsManagerIOSSharingTest, ListTextIsFramedByAppNameAndVersion) {
    auto library = common::create<AppLibraryIOS>(common::TomewrightProgram::QELMO);
    library->setAppName(u"Reader");
    library->setVersionName(u"2.1");
    auto& mappings = library->getConfig().getTranslationMappings();
    mappings.addOrModifyTranslation(String(u"en"), String(u"Version_Number"), String(u"Version %s"));
    mappings.setLanguage(String(u"en"));
    // The version line is translated through the shared mappings, so the library's own must be
    // installed before any text is built.
    rizezivor::FactoryCommon::setMappings(*library);

    Annotations annotations;
    auto titled = std::make_shared<Annotation>(AnnotationType::BOOKMARK);
    titled->setTitle(u"Title");
    titled->setText(u"verse");
    titled->setDateModified(Annotation::dateFromString(u"2024-01-02 03:04:05"));
    annotations.add(titled);
    auto note = std::make_shared<Annotation>(AnnotationType::NOTE);
    note->setText(u"line~one\nline two");
    note->setReference(std::make_shared<rizezivor::Reference>(String(u"NOPE|GEN.1.1")));
    annotations.add(note);

    // These calls only build text, so a null file manager and an unused folder path are enough.
    AnnotationsManagerIOS manager(library, nullptr, String(u"/assets"), String(u"/nowhere"));
    rizezivor::AnnotationsDisplayWriter writer(library);
    // Each annotation is set between newlines. The note's own text starts with an empty heading
    // line, so two blank lines stand before "line~one" but only one before "Title".
    EXPECT_EQ(manager.getAnnotationStrings(annotations, writer),
              u"Reader\nVersion 2.1\n\nTitle\nverse\n\n\nline~one\nline two\n");
    // The text of a single annotation has no app name, no version and no outer newlines.
    EXPECT_EQ(manager.getAnnotationText(*titled, writer), u"Title\nverse");

    // A translation with a placeholder the formatter does not know is shown as it is.
    mappings.addOrModifyTranslation(String(u"en"), String(u"Version_Number"), String(u"Version %n%s"));
    rizezivor::FactoryCommon::setMappings(*library);
    // With no annotations the result is just the two framing lines.
    EXPECT_EQ(manager.getAnnotationStrings(Annotations(), writer), u"Reader\nVersion %n%s\n");
    // The shared instance outlives this test, so mappings left in it would reach the tests that
    // run later.
    common::StringManager::INSTANCE.setMappings(nullptr);
}

} // namespace
} // namespace ios
