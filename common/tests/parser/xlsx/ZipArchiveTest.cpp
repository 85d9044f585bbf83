#include "common/tests/parser/xlsx/XlsxTestSupport.h"

#include "common/parser/xlsx/ZipArchiveReader.h"
#include "common/parser/xlsx/ZipArchiveWriter.h"
#include "common/parser/xlsx/ZipLibrary.h"
#include "common/text/Exceptions.h"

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

// An entry tells the size its header gives as what is left to read, so that a reader can take it
// in one piece decompressed straight into its own buffer; a header that claims less than the
// entry holds changes nothing, and one that claims less than the limit cannot carry the reader
// past it.
TEST(ZipArchiveTest, AnEntryIsReadInOnePieceOfItsHeadersSizeAndStopsAtTheLimit) {
    TemporaryFolder folder;
    std::string text;
    for (int i = 0; text.size() < 300000; ++i) text += std::to_string(i * 7919) + (i % 13 == 0 ? "\n" : " ");
    ZipArchiveWriter writer(folder.file("a.zip"));
    writer.addEntry(String(u"text"), text);
    writer.addEntry(String(u"spaces"), std::string(3 << 20, ' '));
    writer.commit();
    ZipArchiveReader archive;
    archive.open(folder.file("a.zip"));

    auto whole = archive.openEntry(String(u"text"), 1 << 20);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->rdbuf()->in_avail(), static_cast<std::streamsize>(text.size()));
    std::string read(text.size() + 1, '\0');
    whole->read(read.data(), static_cast<std::streamsize>(read.size()));
    EXPECT_EQ(whole->gcount(), static_cast<std::streamsize>(text.size()));
    EXPECT_TRUE(whole->eof());
    read.resize(text.size());
    EXPECT_EQ(read, text);
    EXPECT_TRUE(whole->getErrorMessage().isNull());

    // Read a byte first, then the rest in one piece: nothing lost at the seam.
    auto seam = archive.openEntry(String(u"text"), 1 << 20);
    std::string rest(text.size(), '\0');
    rest[0] = static_cast<char>(seam->get());
    seam->read(rest.data() + 1, static_cast<std::streamsize>(text.size()));
    EXPECT_EQ(rest, text);

    // The spaces' headers patched to claim 600,000 bytes: the large reads stop at the limit.
    std::string bytes = xlsxtest::readBytes(folder.path("a.zip"));
    auto patchSize = [&bytes](const std::string& signature, std::size_t offset) {
        const std::size_t at = bytes.rfind(signature);
        ASSERT_NE(at, std::string::npos);
        const unsigned char claimed[4] = {0xC0, 0x27, 0x09, 0x00};
        bytes.replace(at + offset, 4, reinterpret_cast<const char*>(claimed), 4);
    };
    patchSize(std::string("PK\x03\x04", 4), 22);
    patchSize(std::string("PK\x01\x02", 4), 24);
    xlsxtest::writeBytes(folder.path("lying.zip"), bytes);
    ZipArchiveReader lying;
    lying.open(folder.file("lying.zip"));
    auto spaces = lying.openEntry(String(u"spaces"), 1 << 20);
    ASSERT_TRUE(spaces);
    EXPECT_EQ(spaces->rdbuf()->in_avail(), 600000);
    std::string piece(600001, '\0');
    spaces->read(piece.data(), static_cast<std::streamsize>(piece.size()));
    EXPECT_EQ(spaces->gcount(), 600001); // more than claimed: reading goes on
    std::streamsize total = spaces->gcount();
    while (spaces->read(piece.data(), static_cast<std::streamsize>(piece.size())), spaces->gcount() > 0) {
        total += spaces->gcount();
    }
    EXPECT_LE(total, 1 << 20);
    EXPECT_TRUE(spaces->eof());
    EXPECT_NE(spaces->getErrorMessage().indexOf(u"larger than the limit of 1048576 bytes"), -1)
        << spaces->getErrorMessage();
}
