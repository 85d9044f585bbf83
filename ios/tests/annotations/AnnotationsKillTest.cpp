/*
 * Forks a child that saves an ever longer annotations file, kills it at a random moment and checks
 * that the parent finds one complete version on disk. Note n has the same content in every
 * version, so the number of notes read back is enough to rebuild the exact bytes expected. The
 * rounds share one folder, so each starts from what the last killed child left behind. At the end
 * the chapter's file must be alone in the folder.
 */
#include "ios/AnnotationsManagerIOS.h"

#include "common/build/TomewrightProgram.h"
#include "common/tests/io/IoTestSupport.h"
#include "ios/FileManagerIOS.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/annotations/AnnotationsParser.h"
#include "rizezivor/annotations/AnnotationsWriter.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace ios {
namespace {

using common::String;
using rizezivor::Annotation;
using rizezivor::AnnotationType;
namespace fs = std::filesystem;

// After this many notes the child starts again with a new chapter, so the file drops back to one
// note and grows anew.
constexpr int kMaxNotes = 300;

struct Place {
    std::shared_ptr<rizezivor::BookCollection> collection =
        std::make_shared<rizezivor::BookCollection>(String(u"C01"), common::TomewrightProgram::QELMO);
    std::shared_ptr<rizezivor::Book> book = std::make_shared<rizezivor::Book>();
    std::shared_ptr<rizezivor::Chapter> chapter = std::make_shared<rizezivor::Chapter>(0, 1);
    // With collection C01 and chapter 1 this id gives the file name a-C01-GEN-001.xml, which the
    // test reads directly.
    Place() { book->setBookId(u"GEN"); }
};

// Note n of every version: long enough that a version spans many disk blocks.
void addNote(rizezivor::Chapter& chapter, int n) {
    auto note = std::make_shared<Annotation>(AnnotationType::NOTE);
    note->setSectionId(String::number(n));
    note->setText(u"note " + String::number(n) + u" " + String(std::u16string(2000, u'x')));
    chapter.getAnnotations()->add(note);
}

// The file text of the version with the first `count` notes.
std::string version(int count) {
    // This must build the chapter just as the child does, through the same ids and addNote,
    // because the results are compared byte for byte.
    Place place;
    for (int n = 1; n <= count; ++n) addNote(*place.chapter, n);
    rizezivor::AnnotationsWriter writer;
    return writer.getAnnotationsXml(*place.collection, *place.book, *place.chapter).toUtf8();
}

// Writes growing versions for ever; only a signal ends it.
[[noreturn]] void writeUntilKilled(AnnotationsManagerIOS& manager) {
    for (;;) {
        Place place;
        for (int n = 1; n <= kMaxNotes; ++n) {
            addNote(*place.chapter, n);
            manager.saveAnnotationsForChapter(place.collection, place.book, place.chapter);
        }
    }
}

class AnnotationsKillTest : public common::testing::TempFolderTest {};

TEST_F(AnnotationsKillTest, KilledWriterLeavesTheOldOrTheNewFileWhole) {
    const std::string folder = (mFolder / "Annotations").string();
    auto fileManager = std::make_shared<FileManagerIOS>();
    AnnotationsManagerIOS manager(nullptr, fileManager, String(u"/assets"), String::fromUtf8(folder));
    const std::string file = folder + "/a-C01-GEN-001.xml";
    {
        // One full version is on disk before the first fork, so there is a file to read even if a
        // child dies before its first save is done.
        Place first;
        addNote(*first.chapter, 1);
        ASSERT_TRUE(manager.saveAnnotationsForChapter(first.collection, first.book, first.chapter));
    }

    std::mt19937 random(std::random_device{}());
    // The delay varies so that the kills fall at different points of a write.
    std::uniform_int_distribution<int> delayMs(2, 150);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never returns from this call, so it can't run the parent's checks or carry on
        // into other tests.
        if (child == 0) writeUntilKilled(manager);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waiting for the child makes sure that it has ended, and writes no more, before the file
        // is read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string bytes = readBytes(file);
        auto read = std::make_shared<rizezivor::Annotations>();
        rizezivor::AnnotationsParser parser;
        parser.setAnnotations(read);
        std::istringstream stream(bytes);
        parser.setInputStream(stream);
        ASSERT_TRUE(parser.parse()) << "the file is not whole after the kill";
        ASSERT_GE(read->size(), 1);
        // If 57 notes are read, the file must equal version(57). Bytes mixed from two versions
        // might still parse, but they would not match.
        EXPECT_EQ(bytes, version(read->size()));
    }
    // The temporary files of killed writes are neither listed nor kept.
    auto names = manager.getAnnotationFilenames();
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, common::StringList{u"a-C01-GEN-001.xml"});
    std::vector<std::string> left;
    // The folder is read directly here, since the manager's own list could leave out a temporary
    // file that is still on disk.
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"a-C01-GEN-001.xml"});
}

} // namespace
} // namespace ios
