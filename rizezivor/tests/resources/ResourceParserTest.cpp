/*
 * Feeds marked lines to the resource parser and compares the resulting items, written out as text,
 * with what is expected. Index markers such as \\rid and \\ref describe an item, while content
 * markers add elements to it. An index marker that follows content begins the next item. The tests
 * share one library, which supplies the markers, and each has a collection of its own. The last
 * test reads real files from a temporary folder.
 */
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/resource/ResourceParser.h"
#include "rizezivor/resources/ResourceCollection.h"
#include "rizezivor/resources/ResourceItems.h"
#include "rizezivor/tests/parser/SfmParserTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace rizezivor {
namespace {

using testing::linesOf;

/// Every item as "id/referenceId/name/reference: \marker content | ...", one per line.
std::string describe(ResourceCollection& collection) {
    std::string out;
    for (const auto& item : collection.getResourceItems()) {
        out += std::to_string(item->getId()) + "/" + std::to_string(item->getReferenceId()) + "/" +
               item->getName().toUtf8() + "/" +
               (item->hasReference() ? item->getReference()->getUsfmReferenceString().toUtf8() : "") + ":";
        // An item without content ends after the colon. One with id 1 and a single element reads
        // "1/0//: \\p a |", and the empty places show a missing name and reference.
        if (item->hasContent()) {
            for (const auto& element : *item->getElements()) {
                out += " \\" + element->getMarker().toUtf8() + " " + element->getContent().toUtf8() + " |";
            }
        }
        out += "\n";
    }
    return out;
}

class ResourceParserTest : public ::testing::Test {
protected:
    // The library is built once for the suite and released after its last test, so it is not made
    // anew for each one.
    static void SetUpTestSuite() { sLibrary = testing::makeLibraryWithMarkers(); }
    static void TearDownTestSuite() { sLibrary.reset(); }

    // Loads into the fixture's own collection, so several calls in one test work on the same
    // object. Items are replaced each time, but a title set earlier can remain.
    std::string read(const common::StringList& lines) {
        ResourceParser(sLibrary).loadResourcesFromStringList(collection, lines);
        return describe(collection);
    }

    static std::shared_ptr<AppLibrary> sLibrary;
    ResourceCollection collection{u"notes"};
};

std::shared_ptr<AppLibrary> ResourceParserTest::sLibrary;

TEST_F(ResourceParserTest, ExampleFileGivesTwoItemsAndTheCollectionTexts) {
    // The byte-order mark before the first marker is skipped. "more words" has no marker and joins
    // the element before it with a space. The second \\ref comes after content, so it opens a new
    // item, which has id 0 and no name.
    std::string items = read(linesOf({u"\uFEFF\\title Study Notes", u"\\rid 101", u"\\aid 7", u"\\rname First",
                                      u"\\ref GEN 1:1-5", u"\\p some words", u"more words", u"\\ref GEN.1.6",
                                      u"\\p other words", u"\\copyright Zuvo Press"}));
    EXPECT_EQ(items, "101/7/First/GEN.1.1-5: \\p some words more words |\n0/0//GEN.1.6: \\p other words |\n");
    EXPECT_EQ(collection.getTitle(), u"Study Notes");
    EXPECT_EQ(collection.getCopyright(), u"Zuvo Press");
    EXPECT_EQ(collection.getItemCount(), 2);
    // The parser also has to file the item under its reference id; a value set on the item alone
    // would not show that.
    EXPECT_EQ(collection.getResourceItems().getFromReferenceId(7)->getId(), 101);
}

TEST_F(ResourceParserTest, HostileAndUnusualLines) {
    struct Case {
        const char* what;
        common::StringList lines;
        const char* items;
    };
    // In the expected texts, ids that are missing or unreadable show as 0. Index markers in a row
    // belong to one item, but \\rid always opens a new one. For example, \\rid 1, \\p a, \\rname B
    // gives two items, the second with id 0 and name B.
    const Case cases[] = {
        {"a byte-order mark on a later line makes a text line",
         linesOf({u"\\rid 1", u"\\p a", u"\uFEFF\\rid 2"}), "1/0//: \\p a \uFEFF\\rid 2 |\n"},
        {"index markers in capitals, extra words ignored", linesOf({u"\\RID 12 more words", u"\\AID  5  x"}),
         "12/5//:\n"},
        {"an id that is no number is 0 yet listed", linesOf({u"\\rid x1", u"\\p t"}), "0/0//: \\p t |\n"},
        {"rid without a space takes no earlier index", linesOf({u"\\rid 9", u"\\p t", u"\\rid", u"\\aid"}),
         "9/0//: \\p t |\n0/0//:\n"},
        {"aid before any item does nothing", linesOf({u"\\aid 3", u"\\rid 1"}), "1/0//:\n"},
        {"a second ref without content replaces the first", linesOf({u"\\ref GEN 1:1", u"\\ref EXO 2:3"}),
         "0/0//EXO.2.3:\n"},
        {"content before any item and text before any element are dropped",
         linesOf({u"\\p lost", u"lost too", u"\\rid 1"}), "1/0//:\n"},
        {"a content marker alone gives an empty element", linesOf({u"\\rid 1", u"\\p", u"then text"}),
         "1/0//: \\p then text |\n"},
        {"an unknown marker drops its line; text continues the element before",
         linesOf({u"\\rid 1", u"\\p a", u"\\zzunknown b", u"c"}), "1/0//: \\p a c |\n"},
        {"a tab after a marker makes one unknown name", linesOf({u"\\rid 1", u"\\p a", u"\\p\tb c"}),
         "1/0//: \\p a |\n"},
        {"inline and end markers with a space are text", linesOf({u"\\rid 1", u"\\p a", u"\\bd bold\\bd*", u"\\f* x"}),
         "1/0//: \\p a \\bd bold\\bd* \\f* x |\n"},
        {"an end marker alone on its line is dropped", linesOf({u"\\rid 1", u"\\p a", u"\\f*"}), "1/0//: \\p a |\n"},
        {"a blank line changes nothing", linesOf({u"\\rid 1", u"\\p a", u"   ", u""}), "1/0//: \\p a |\n"},
        {"rname after content starts the next item", linesOf({u"\\rid 1", u"\\p a", u"\\rname B", u"\\p b"}),
         "1/0//: \\p a |\n0/0/B/: \\p b |\n"},
    };
    // All cases run on the same collection. That works because each load throws out the items of
    // the one before.
    for (const Case& c : cases) EXPECT_EQ(read(c.lines), c.items) << c.what;
}

TEST_F(ResourceParserTest, ReloadingReplacesItemsButKeepsTextsTheFileDoesNotGive) {
    collection.setTitle(u"Kept");
    read(linesOf({u"\\rid 1", u"\\rid 2"}));
    EXPECT_EQ(read(linesOf({u"\\rid 3"})), "3/0//:\n");
    // The lookup by id must be emptied along with the list, or item 1 would still be found.
    EXPECT_EQ(collection.getResourceItems().getFromId(1), nullptr);
    EXPECT_EQ(collection.getTitle(), u"Kept");
    // A marker without text still counts as given: it replaces "Kept" with an empty title, not
    // with null.
    read(linesOf({u"\\title"}));
    EXPECT_EQ(collection.getTitle(), u"");
    EXPECT_FALSE(collection.getTitle().isNull());
}

TEST_F(ResourceParserTest, FileNamesThatLeaveTheFolderAreRefused) {
    // The process id in the folder name keeps test runs that go on at the same time out of each
    // other's files.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kav_resources_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "inside");
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // parser opens the file.
    std::ofstream(folder / "inside" / "notes.txt") << "\\rid 4\n\\p text\n";
    // This file really exists next to the folder, so the refusal below is due to its path and not
    // to a missing file.
    std::ofstream(folder / "outside.txt") << "\\rid 5\n";
    const common::String inside = common::String::fromUtf8((folder / "inside").string());
    ResourceParser parser(sLibrary);

    collection.setFilename(u"notes.txt");
    EXPECT_TRUE(parser.loadResourcesFromFolder(collection, inside));
    EXPECT_EQ(describe(collection), "4/0//: \\p text |\n");
    // A path that climbs out, an absolute path, a missing file and an empty name all return false.
    for (const char16_t* name : {u"../outside.txt", u"/etc/passwd", u"missing.txt", u""}) {
        collection.setFilename(name);
        EXPECT_FALSE(parser.loadResourcesFromFolder(collection, inside)) << common::String(name).toUtf8();
        EXPECT_EQ(describe(collection), "4/0//: \\p text |\n") << "the items read before stay";
    }
    // Failed expectations above don't end the test, so the folder is still removed after them.
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace rizezivor
