#include "common/io/FileUtilsCommon.h"
#include "common/tests/io/IoTestSupport.h"
#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>

using common::FileUtilsCommon;
using common::String;
using common::StringList;

namespace {

class FileUtilsCommonTest : public common::testing::TempFolderTest {
protected:
    String at(const std::string& name) const { return String::fromUtf8(path(name)); }
};

StringList sorted(StringList names) {
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(FileUtilsCommonPathTest, FilePathIsTheTextBeforeTheLastSeparator) {
    const struct {
        String path;
        String folder;
    } cases[] = {
        {String(u"/data/books/B01.txt"), String(u"/data/books")},
        {String(u"B01.txt"), String(u"")},
        {String(u"/B01.txt"), String(u"")},
        {String(u"/data/books/"), String(u"/data/books")},
        {String(u"  "), String(u"")},
        {String(), String(u"")},
    };
    for (const auto& c : cases) EXPECT_EQ(FileUtilsCommon::filePath(c.path), c.folder) << c.path;
}

TEST(FileUtilsCommonPathTest, NormalizePathTurnsBackslashesIntoTheSeparator) {
    EXPECT_EQ(FileUtilsCommon::normalizePath(String(u"fonts\\DejaVu\\R.ttf")), String(u"fonts/DejaVu/R.ttf"));
    EXPECT_EQ(FileUtilsCommon::normalizePath(String(u"fonts/a\\b")), String(u"fonts/a/b"));
    EXPECT_EQ(FileUtilsCommon::normalizePath(String(u"plain.ttf")), String(u"plain.ttf"));
    EXPECT_THROW(FileUtilsCommon::normalizePath(String()), common::NullPointerException);
}

TEST_F(FileUtilsCommonTest, ExistenceFoldersAndDeletion) {
    EXPECT_TRUE(FileUtilsCommon::makeDirectories(at("a/b/c")));
    EXPECT_FALSE(FileUtilsCommon::makeDirectories(at("a/b/c"))) << "already there";
    writeBytes(path("a/file.txt"), "x");

    EXPECT_TRUE(FileUtilsCommon::fileExists(at("a/b/c")));
    EXPECT_TRUE(FileUtilsCommon::fileExists(at("a/file.txt")));
    EXPECT_FALSE(FileUtilsCommon::fileExists(at("a/none")));
    EXPECT_TRUE(FileUtilsCommon::dirExists(at("a/b")));
    EXPECT_FALSE(FileUtilsCommon::dirExists(at("a/file.txt"))) << "a file is not a folder";
    EXPECT_FALSE(FileUtilsCommon::dirExists(at("a/none")));
    for (const String& blank : {String(), String(u""), String(u" ")}) {
        EXPECT_FALSE(FileUtilsCommon::fileExists(blank));
        EXPECT_FALSE(FileUtilsCommon::dirExists(blank));
        EXPECT_FALSE(FileUtilsCommon::deleteFile(blank));
    }

    EXPECT_FALSE(FileUtilsCommon::deleteFile(at("a/b"))) << "not empty";
    EXPECT_TRUE(FileUtilsCommon::deleteFile(at("a/b/c")));
    EXPECT_TRUE(FileUtilsCommon::deleteFile(at("a/file.txt")));
    EXPECT_FALSE(FileUtilsCommon::deleteFile(at("a/file.txt")));
    EXPECT_FALSE(FileUtilsCommon::fileExists(at("a/file.txt")));
}

TEST_F(FileUtilsCommonTest, ListingsSeparateFoldersFromFiles) {
    FileUtilsCommon::makeDirectories(at("books/sub1"));
    FileUtilsCommon::makeDirectories(at("books/sub2"));
    writeBytes(path("books/B01.txt"), "1");
    writeBytes(path("books/B02.txt"), "2");

    EXPECT_EQ(sorted(FileUtilsCommon::getSubDirectoryList(at("books")).value()),
              (StringList{String(u"sub1"), String(u"sub2")}));
    EXPECT_EQ(sorted(FileUtilsCommon::getFilenamesInFolder(at("books")).value()),
              (StringList{String(u"B01.txt"), String(u"B02.txt")}));
    EXPECT_EQ(FileUtilsCommon::getFilenamesInFolder(at("books/sub1")), StringList{});
    EXPECT_FALSE(FileUtilsCommon::getSubDirectoryList(at("books/B01.txt")).has_value());
    EXPECT_FALSE(FileUtilsCommon::getFilenamesInFolder(at("nowhere")).has_value());
    EXPECT_FALSE(FileUtilsCommon::getFilenamesInFolder(String()).has_value());
}

TEST_F(FileUtilsCommonTest, WriteToFileWritesLinesAndReportsFailures) {
    EXPECT_TRUE(FileUtilsCommon::writeToFile(StringList{String(u"a"), String(u"\u00e9")}, at("list.txt")));
    EXPECT_EQ(readBytes(path("list.txt")), "a\n\xc3\xa9\n");
    EXPECT_TRUE(FileUtilsCommon::writeToFile(StringList{}, at("list.txt")));
    EXPECT_TRUE(FileUtilsCommon::fileExists(at("list.txt")));
    EXPECT_EQ(readBytes(path("list.txt")), "") << "an empty list makes an empty file";
    EXPECT_TRUE(FileUtilsCommon::writeToFile(String(u"one"), at("text.txt")));
    EXPECT_EQ(readBytes(path("text.txt")), "one\n");

    EXPECT_FALSE(FileUtilsCommon::writeToFile(String(u"one"), at("missing/text.txt")));
    EXPECT_FALSE(FileUtilsCommon::writeToFile(StringList{String(u"a")}, at("missing/list.txt")));
    EXPECT_TRUE(logged("FileUtilsCommon::writeToFile: cannot create")) << logText();
    FileUtilsCommon::makeDirectories(at("folder"));
    EXPECT_FALSE(FileUtilsCommon::writeToFile(String(u"one"), at("folder")));
}

TEST_F(FileUtilsCommonTest, SizesInBytesAndWholeKilobytes) {
    writeBytes(path("2048"), std::string(2048, 'x'));
    writeBytes(path("2047"), std::string(2047, 'x'));
    writeBytes(path("1023"), std::string(1023, 'x'));
    EXPECT_EQ(FileUtilsCommon::getFileSizeInBytes(at("2047")), 2047);
    EXPECT_EQ(FileUtilsCommon::getFileSizeInKb(at("2048")), 2);
    EXPECT_EQ(FileUtilsCommon::getFileSizeInKb(at("2047")), 1);
    EXPECT_EQ(FileUtilsCommon::getFileSizeInKb(at("1023")), 0);
    EXPECT_EQ(FileUtilsCommon::getFileSizeInBytes(at("missing")), 0);
}

TEST_F(FileUtilsCommonTest, CanWriteFileLeavesNothingAndWriteEmptyFileLeavesAnEmptyFile) {
    EXPECT_TRUE(FileUtilsCommon::canWriteFile(at("new/deeper/probe.txt")));
    EXPECT_FALSE(FileUtilsCommon::fileExists(at("new/deeper/probe.txt")));
    EXPECT_TRUE(FileUtilsCommon::dirExists(at("new/deeper"))) << "the missing folders are made";

    EXPECT_TRUE(FileUtilsCommon::writeEmptyFile(at("new/empty.txt")));
    EXPECT_EQ(FileUtilsCommon::getFileSizeInBytes(at("new/empty.txt")), 0);
    EXPECT_TRUE(FileUtilsCommon::fileExists(at("new/empty.txt")));

    writeBytes(path("new/kept.txt"), "keep");
    EXPECT_FALSE(FileUtilsCommon::canWriteFile(at("new/kept.txt")));
    EXPECT_FALSE(FileUtilsCommon::writeEmptyFile(at("new/kept.txt")));
    EXPECT_EQ(readBytes(path("new/kept.txt")), "keep");

    EXPECT_FALSE(FileUtilsCommon::canWriteFile(at("new/kept.txt/child"))) << "the parent is a file";
    EXPECT_FALSE(FileUtilsCommon::canWriteFile(String()));
}
