// The prepared search texts kept between runs: a file reads back what was written, a damaged
// one reads as none, and a fresh library searches from the file without reading its books, or
// reads them again when the file is damaged.
#include "SearchEngineSupport.h"

#include "rizezivor/search/PreparedTextFile.h"
#include "rizezivor/search/PreparedTextStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using common::String;
using namespace rizezivor;
using namespace rizezivor::searchtest;

namespace {

PreparedTextFile::Texts sampleTexts() {
    std::vector<PreparedBookText::Piece> genesis = {{1, String(u""), String(u"before the verses"), false},
                                                    {1, String(u"1"), String(u"In the beginning \u00E9\U0001F600"), false},
                                                    {2, String(u""), String(u"by grace"), true}};
    return {std::make_shared<const PreparedBookText>(String(u"GEN"), String(u"/a/GEN.usfm|10|20"), std::move(genesis)),
            std::make_shared<const PreparedBookText>(String(u"EXO"), String(u"s"), std::vector<PreparedBookText::Piece>{})};
}

std::vector<std::string> flatten(const PreparedTextFile::Texts& texts) {
    std::vector<std::string> lines;
    for (const auto& text : texts) {
        lines.push_back(text->getBookId().toUtf8() + " " + text->getStamp().toUtf8());
        for (const auto& piece : text->getPieces()) {
            lines.push_back(std::to_string(piece.chapterNumber) + ":" + piece.verse.toUtf8() + (piece.fromHtml ? " html " : " ") +
                            piece.text.toUtf8());
        }
    }
    return lines;
}

struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-search-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

/// A library whose one book the initiator reads under a stamp, its texts kept in `folder`.
struct StoredFixture : SearchFixture {
    explicit StoredFixture(const std::filesystem::path& folder) {
        PreparedTextStore::shared().clear();
        PreparedTextStore::shared().setFolder(folder);
        addUnloadedBook(u"EXO", {u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 God spoke", u"\\v 2 and \\add God\\add* saw"});
        initiator.stamps[String(u"EXO")] = String(u"stamp");
    }
    ~StoredFixture() {
        PreparedTextStore::shared().setFolder({});
        PreparedTextStore::shared().clear();
    }
};

} // namespace

TEST(PreparedTextFileTest, WhatIsWrittenReadsBackEqual) {
    const auto texts = sampleTexts();
    const auto back = PreparedTextFile::decode(PreparedTextFile::encode(texts));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(flatten(*back), flatten(texts));
    EXPECT_TRUE(PreparedTextFile::decode(PreparedTextFile::encode({})).has_value());
}

TEST(PreparedTextFileTest, ADamagedFileReadsAsNone) {
    const std::string bytes = PreparedTextFile::encode(sampleTexts());
    // Every shorter file, and every file with one byte changed.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(PreparedTextFile::decode(std::string_view(bytes).substr(0, size)).has_value()) << size;
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x40);
        EXPECT_FALSE(PreparedTextFile::decode(changed).has_value()) << at;
    }
    EXPECT_FALSE(PreparedTextFile::decode(bytes + "x").has_value());
    EXPECT_FALSE(PreparedTextFile::read("/nonexistent/kav.search").has_value());
}

TEST(PreparedTextFileTest, AFreshLibrarySearchesFromTheFileAndReadsTheBooksWhenItIsDamaged) {
    TempFolder folder;
    std::vector<std::string> first;
    {
        StoredFixture f(folder.path);
        f.searchText(u"God");
        first = f.contexts();
        EXPECT_EQ(first.size(), 2u);
        EXPECT_EQ(f.initiator.callsOf("loadBook").size(), 1u);
    }
    const auto file = folder.path / "C01.search";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    {
        // As in a new run: nothing in memory, the books not read.
        StoredFixture f(folder.path);
        f.searchText(u"God");
        EXPECT_EQ(f.contexts(), first);
        EXPECT_TRUE(f.initiator.callsOf("loadBook").empty());
    }
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 3);
    {
        StoredFixture f(folder.path);
        f.searchText(u"God");
        EXPECT_EQ(f.contexts(), first);
        EXPECT_EQ(f.initiator.callsOf("loadBook").size(), 1u) << "a damaged file is not used";
    }
    // That search wrote the file whole again.
    EXPECT_TRUE(PreparedTextFile::read(file.string()).has_value());
}
