#include "common/tests/parser/xlsx/XlsxTestSupport.h"

#include "common/lang/Exceptions.h"
#include "common/parser/xlsx/ZipArchiveReader.h"
#include "common/parser/xlsx/ZipArchiveWriter.h"
#include "common/parser/xlsx/ZipLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

using common::String;
using common::ZipArchiveReader;
using common::ZipArchiveWriter;
using xlsxtest::TemporaryFolder;

namespace {

std::string readEntry(const ZipArchiveReader& archive, const char16_t* name) {
    auto stream = archive.openEntry(String(name), 1 << 20);
    if (!stream) return "<absent>";
    return std::string(std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>());
}

} // namespace

TEST(ZipArchiveTest, EntriesComeBackByExactName) {
    TemporaryFolder folder;
    ZipArchiveWriter writer(folder.file("a.zip"));
    writer.addEntry(String(u"[Content_Types].xml"), "types");
    writer.addEntry(String(u"xl/Données.xml"), std::string(100000, 'x'));
    writer.addEntry(String(u"empty"), "");
    writer.commit();

    ZipArchiveReader archive;
    archive.open(folder.file("a.zip"));
    EXPECT_EQ(readEntry(archive, u"[Content_Types].xml"), "types");
    EXPECT_EQ(readEntry(archive, u"xl/Données.xml"), std::string(100000, 'x'));
    EXPECT_EQ(readEntry(archive, u"empty"), "");
    EXPECT_EQ(readEntry(archive, u"EMPTY"), "<absent>");
    EXPECT_FALSE(archive.hasEntry(String(u"xl/")));
    EXPECT_THROW(archive.openEntry(String(u"xl/Données.xml"), 99999), common::Exception);
}

TEST(ZipArchiveTest, AFailedWriteLeavesThePathAsItWas) {
    TemporaryFolder folder;
    // The target is a folder: the archive cannot be put in its place.
    std::filesystem::create_directory(folder.path("taken"));
    ZipArchiveWriter blocked(folder.file("taken"));
    blocked.addEntry(String(u"a"), "a");
    EXPECT_THROW(blocked.commit(), common::Exception);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("taken")));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"taken"}); // no temporary file left

    ZipArchiveWriter nowhere(folder.file("missing/a.zip"));
    EXPECT_THROW(nowhere.commit(), common::Exception);

    // Two entries of one name make the archive fail before anything is written.
    xlsxtest::writeBytes(folder.path("old.zip"), "old content");
    ZipArchiveWriter duplicate(folder.file("old.zip"));
    duplicate.addEntry(String(u"a"), "1");
    duplicate.addEntry(String(u"a"), "2");
    EXPECT_THROW(duplicate.commit(), common::Exception);
    EXPECT_EQ(xlsxtest::readBytes(folder.path("old.zip")), "old content");

    ZipArchiveWriter replacing(folder.file("old.zip"));
    replacing.addEntry(String(u"a"), "new");
    replacing.commit();
    ZipArchiveReader archive;
    archive.open(folder.file("old.zip"));
    EXPECT_EQ(readEntry(archive, u"a"), "new");
    EXPECT_EQ(folder.names().size(), 2u);
}

// The ZIP library is loaded when the first archive is opened or made: one that cannot be loaded,
// or that lacks a call the archives need, says which and why.
TEST(ZipArchiveTest, AZipLibraryThatCannotServeSaysWhy) {
    struct Case {
        const char* library;
        const char* reason;
    };
    const Case cases[] = {
        {"libkav-no-such-zip.so.4", "cannot load the ZIP library libkav-no-such-zip.so.4"},
        {"libz.so.1", "the ZIP library libz.so.1 lacks zip_open"},
    };
    for (const Case& c : cases) {
        const common::ZipLibrary library(c.library);
        EXPECT_FALSE(library.available()) << c.library;
        EXPECT_NE(library.error().find(c.reason), std::string::npos) << library.error();
    }
    const common::ZipLibrary zip(common::ZipLibrary::DefaultName);
    EXPECT_TRUE(zip.available()) << zip.error();
}
