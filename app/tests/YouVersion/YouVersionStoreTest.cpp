// The folders of added Bibles: which names count, what the scan keeps, and that removal stays
// inside the store.
#include "YouVersion/YouVersionStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using app::YouVersionStore;

// Each test gets a directory tree of its own: "YouVersion" is the store's base, and "outside" lies
// next to it with a file that must survive whatever the store does. The links in the tests point
// there.
class YouVersionStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side apart. The removal below
        // clears what an interrupted run with the same name may have left.
        mRoot = fs::temp_directory_path() / ("yv-store-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "YouVersion");
        fs::create_directories(mRoot / "outside");
        std::ofstream(mRoot / "outside" / "keep.txt") << "keep";
    }
    void TearDown() override { fs::remove_all(mRoot); }
    YouVersionStore store() const { return YouVersionStore(mRoot / "YouVersion"); }

    fs::path mRoot;
};

TEST(YouVersionStoreNamesTest, OnlyBibleFoldersWithAnIdInRangeCount) {
    // Accepted are a plus sign, leading zeros and a path before the name: "x/bible-42" gives 42.
    // The range runs from 1 to 999999, and everything else gives -1, also twenty nines, which do
    // not fit in 64 bits.
    const std::vector<std::pair<const char*, std::int64_t>> cases{
        {"bible-1", 1},        {"bible-999999", 999999}, {"bible-1000000", -1}, {"bible-0", -1},
        {"bible--5", -1},      {"bible-+7", 7},          {"bible-007", 7},      {"bible-12a", -1},
        {"bible- 3", -1},      {"Bible-3", -1},          {"bible-", -1},        {"bible-+", -1},
        {"bible-99999999999999999999", -1},              {"x/bible-42", 42},
    };
    for (const auto& [name, id] : cases) EXPECT_EQ(YouVersionStore::extractBibleNumber(name), id) << name;
}

TEST_F(YouVersionStoreTest, TheScanKeepsRealBibleFoldersOnly) {
    auto base = mRoot / "YouVersion";
    for (const char* folder : {"bible-12", "bible-3", ".bible-4", "other", "bible-2000000"})
        fs::create_directories(base / folder);
    // A plain file and a link to a folder both carry good names, so the name alone is not enough
    // for the scan.
    std::ofstream(base / "bible-5") << "a file";
    fs::create_directory_symlink(mRoot / "outside", base / "bible-6");
    std::vector<std::int64_t> ids;
    for (const auto& bible : store().findStoredBibles()) ids.push_back(bible.bibleId);
    // The ids come in number order. Sorted as text, "bible-12" would stand before "bible-3".
    EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 12}));
    EXPECT_TRUE(YouVersionStore(mRoot / "missing").findStoredBibles().empty());
}

TEST_F(YouVersionStoreTest, CollectionFilesAreWrittenReadAndRemovedWithTheirFolder) {
    std::string error;
    // The entity and the CRLF show that the text comes back byte for byte, with no parsing or
    // line-end conversion.
    const std::string xml = "<books id=\"A&amp;B\"/>\r\n";
    ASSERT_TRUE(store().writeCollectionFile(206, xml, error)) << error;
    EXPECT_EQ(store().readCollectionFile(206), xml);
    ASSERT_TRUE(store().writeCollectionFile(206, "<books/>", error)) << error;
    EXPECT_EQ(store().readCollectionFile(206), "<books/>");
    // Nothing is left beside the file by the replacement.
    EXPECT_EQ(std::distance(fs::directory_iterator(store().bibleFolder(206)), fs::directory_iterator()), 1);
    // An id that would not come back at the next start is not stored.
    EXPECT_FALSE(store().writeCollectionFile(1'000'000, xml, error));
    EXPECT_FALSE(fs::exists(store().bibleFolder(1'000'000)));

    // A link inside a Bible's folder is removed, never what it points to.
    fs::create_directory_symlink(mRoot / "outside", store().bibleFolder(206) / "link");
    std::ofstream(store().bibleFolder(206) / "GEN-1.yvr") << "x";
    ASSERT_TRUE(store().removeBible(206, error)) << error;
    EXPECT_FALSE(fs::exists(store().bibleFolder(206)));
    EXPECT_TRUE(fs::exists(mRoot / "outside" / "keep.txt"));
    // Reading after the removal gives an empty result, not the text last written.
    EXPECT_FALSE(store().readCollectionFile(206));
}

}  // namespace
