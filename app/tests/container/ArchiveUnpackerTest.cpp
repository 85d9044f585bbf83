/*
 * Builds small zip archives on disk, runs the unpacker over them and checks either the files that
 * come out or the words of the error. The fixture gives each test a temporary folder of its own;
 * archiveOf writes an archive there and unpackError turns the unpacker's exception into text, so a
 * test compares strings. The output folder lies two levels below that root, so an entry that
 * climbs one level out still lands where the clean-up reaches it.
 */
#include "container/ArchiveUnpacker.h"

#include "ZipBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using app::ArchiveError;
using app::ArchiveUnpacker;

namespace {

class ArchiveUnpackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X letters, so the pattern has to be a writable
        // string of our own.
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-unzip-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // From here "../escaped.txt" means root/box/escaped.txt, which is where the hostile-entry
        // test looks for it.
        target = root / "box" / "out";
        std::filesystem::create_directories(target);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The path is the same for each call: unpack one archive before building the next.
    std::filesystem::path archiveOf(const std::vector<ZipEntrySpec>& entries) {
        buildZip(root, entries);
        return root / "built.zip";
    }

    /// Unpacks and answers the error message, or "" when it succeeded.
    std::string unpackError(const std::filesystem::path& archive, const ArchiveUnpacker::Limits& limits = {}) {
        // Only ArchiveError becomes text. Any other exception leaves this method and fails the
        // test.
        try {
            ArchiveUnpacker::unpack(archive, target, limits);
        } catch (const ArchiveError& error) {
            return error.what();
        }
        return "";
    }

    std::filesystem::path root;
    std::filesystem::path target;
};

TEST_F(ArchiveUnpackerTest, UnpacksFilesAndFoldersWithTheirContent) {
    // "data/books/" has no entry of its own, so its folders must be made for the file inside;
    // "empty/" is a folder by its trailing slash.
    const auto archive = archiveOf({{"Config.xml", "<app/>"},
                                    {"empty/", ""},
                                    {"data/books/01GEN.usfm", std::string(5000, 'g')},
                                    {"run.sh", "#!/bin/sh\n", S_IFREG | 0755}});
    ASSERT_EQ(unpackError(archive), "");
    EXPECT_EQ(readFile(target / "Config.xml"), "<app/>");
    EXPECT_EQ(readFile(target / "data/books/01GEN.usfm"), std::string(5000, 'g'));
    EXPECT_TRUE(std::filesystem::is_directory(target / "empty"));
    EXPECT_EQ(readFile(target / "run.sh"), "#!/bin/sh\n");
}

// Each hostile archive is refused with an error that names the rule, and writes nothing at all:
// every entry is checked before the first file is made.
TEST_F(ArchiveUnpackerTest, RefusesHostileEntriesBeforeWritingAnything) {
    struct Case {
        const char* label;
        ZipEntrySpec entry;
        const char* reason;
    };
    const Case cases[] = {
        {"climbs out", {"../escaped.txt", "x"}, "leaves the folder"},
        {"climbs out deeper", {"a/../../escaped.txt", "x"}, "leaves the folder"},
        {"absolute", {"/tmp/kav-absolute.txt", "x"}, "absolute"},
        {"backslash climb", {"..\\escaped.txt", "x"}, "leaves the folder"},
        {"symbolic link", {"link", "/etc/passwd", S_IFLNK | 0777}, "links are refused"},
        {"character device", {"dev", "", S_IFCHR | 0644}, "special files"},
        {"named pipe", {"fifo", "", S_IFIFO | 0644}, "special files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The good entry comes first: an unpacker that wrote while it read would leave Config.xml
        // behind and fail the is_empty check.
        const auto archive = archiveOf({{"Config.xml", "<app/>"}, c.entry});
        const std::string error = unpackError(archive);
        // Also fails when unpacking succeeded, since the empty text contains no reason.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(std::filesystem::is_empty(target));
        EXPECT_FALSE(std::filesystem::exists(root / "box" / "escaped.txt"));
        EXPECT_FALSE(std::filesystem::exists("/tmp/kav-absolute.txt"));
    }
}

TEST_F(ArchiveUnpackerTest, StopsAtTheCaps) {
    ArchiveUnpacker::Limits small;
    small.maxEntries = 3;
    small.maxTotalBytes = 10000;
    small.maxRatio = 50;
    small.ratioFloorBytes = 4096;
    struct Case {
        const char* label;
        std::vector<ZipEntrySpec> entries;
        const char* reason;
    };
    // Letters that compress far less than 50 to 1, so the size case cannot trip the ratio cap: one
    // text of 6000 fits under 10000 bytes, two make 12000. The fixed seed gives the same text in
    // each run.
    const std::string random = [] {
        std::string text;
        unsigned seed = 7;
        for (int i = 0; i < 6000; ++i) text += static_cast<char>('a' + (seed = seed * 1103515245 + 12345) % 26);
        return text;
    }();
    const Case cases[] = {
        {"entry count", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}, "too many entries"},
        {"total size", {{"a", random}, {"b", random}}, "more than 10000 bytes"},
        {"compression ratio (zip bomb)", {{"zeros", std::string(9000, '\0')}}, "compression ratio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string error = unpackError(archiveOf(c.entries), small);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Under the caps the same kinds of content unpack.
    EXPECT_EQ(unpackError(archiveOf({{"a", random}, {"small-zeros", std::string(3000, '\0')}}), small), "");
}

TEST_F(ArchiveUnpackerTest, DefaultCapsRefuseALargeZipBomb) {
    const std::string error = unpackError(archiveOf({{"bomb", std::string(16 * 1024 * 1024, '\0')}}));
    EXPECT_NE(error.find("compression ratio"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_empty(target));
}

TEST_F(ArchiveUnpackerTest, DamagedOrForeignFilesFailWithAClearError) {
    const std::string content = "The quick brown fox jumps over the lazy dog, chapter one.";
    const std::string good = buildZip(root, {{"Config.xml", content, 0, true}});
    writeFile(root / "damaged.zip", damage(good, content));
    EXPECT_NE(unpackError(root / "damaged.zip").find("CRC-32 mismatch"), std::string::npos);

    // A zip keeps its directory at the end, so the first half alone cannot be opened.
    writeFile(root / "truncated.zip", good.substr(0, good.size() / 2));
    EXPECT_NE(unpackError(root / "truncated.zip").find("cannot open archive"), std::string::npos);

    writeFile(root / "page.zip", "<html>not an archive</html>");
    EXPECT_NE(unpackError(root / "page.zip").find("cannot open archive"), std::string::npos);

    EXPECT_NE(unpackError(root / "missing.zip").find("cannot open archive"), std::string::npos);
}

TEST_F(ArchiveUnpackerTest, RefusesADuplicateName) {
    // libzip refuses to write duplicates, so the second name differs only in a way that maps
    // to the same path: a folder entry and a file of the same name.
    const std::string error = unpackError(archiveOf({{"x/", ""}, {"x", "file"}}));
    EXPECT_NE(error, "");
}

}  // namespace
