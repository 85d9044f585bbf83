// The records of downloaded chapter audio: saved per chapter, found by chapter, forgotten by
// chapter or by row id.

#include "DBTestSupport.h"

#include "DB/DBDateFormat.h"
#include "books/AudioInfo.h"
#include "common/media/AudioFileInfo.h"
#include "rizezivor/library/Reference.h"

#include <chrono>

namespace {

using common::String;
using dbtest::DBFixture;
using dbtest::queryRows;
using dbtest::queryValue;
using dbtest::runSql;
using rizezivor::Reference;

class AudioDownloads : public DBFixture {
protected:
    void SetUp() override {
        DBFixture::SetUp();
        initialise();
    }
    /// The audio of a downloaded file at the path; size unknown unless given.
    static app::AudioInfo download(const std::filesystem::path& path, std::int64_t size = 0) {
        auto file = std::make_shared<common::AudioFileInfo>();
        file->setFilename(String::fromUtf8(path.filename().string()));
        file->setExternalFilePath(String::fromUtf8(path.string()));
        file->setAudioFileSize(size);
        return app::AudioInfo(file);
    }
    static Reference chapter(const char16_t* bc, const char16_t* book, std::int32_t number) {
        return Reference(String(bc), String(book), number);
    }
};

TEST_F(AudioDownloads, SavedChaptersAreReadFoundAndForgotten) {
    const auto file = dataHome.path / "C01-MAT-5.mp3";
    dbtest::writeFile(file, std::string(1500, 'a'));
    auto unknownSize = download(file);
    auto knownSize = download(dataHome.path / "elsewhere.mp3", 2'000'000);
    const auto before = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    ASSERT_TRUE(manager.addEntryToAudioDownloadsDB(chapter(u"C01", u"MAT", 5), unknownSize));
    EXPECT_EQ(unknownSize.getAudioFileInfo()->getAudioFileSize(), 1500) << "read from the file and kept";
    ASSERT_TRUE(manager.addEntryToAudioDownloadsDB(chapter(u"C01", u"MAT", 5), knownSize));
    ASSERT_TRUE(manager.addEntryToAudioDownloadsDB(chapter(u"C02", u"MAT", 5), knownSize));

    auto records = manager.readDownloadInfoFromLocalDatabase();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].bcId, String(u"C01"));
    EXPECT_EQ(records[0].bookId, String(u"MAT"));
    EXPECT_EQ(records[0].chapterNum, String(u"5"));
    EXPECT_EQ(records[0].filename, String(u"C01-MAT-5.mp3"));
    EXPECT_EQ(records[0].location, String::fromUtf8(file.string()));
    EXPECT_EQ(records[0].fileSize, 1500);
    EXPECT_GE(records[0].downloadDate, before);
    EXPECT_LE(records[0].downloadDate, std::chrono::system_clock::now());
    EXPECT_EQ(records[1].fileSize, 2'000'000) << "a known size is stored unchanged";
    EXPECT_LT(records[0].id, records[1].id);

    EXPECT_EQ(manager.getEntryFileLocationFromAudioDownloadsTable(chapter(u"C01", u"MAT", 5)),
              String::fromUtf8(file.string()))
        << "the oldest of two";
    EXPECT_TRUE(manager.deleteEntryFromAudioDownloadsTable(chapter(u"C01", u"MAT", 5)));
    EXPECT_EQ(manager.getEntryFileLocationFromAudioDownloadsTable(chapter(u"C01", u"MAT", 5)), std::nullopt);
    EXPECT_TRUE(manager.getEntryFileLocationFromAudioDownloadsTable(chapter(u"C02", u"MAT", 5)))
        << "the other collection's chapter stays";
    EXPECT_TRUE(manager.deleteEntryFromAudioDownloadsTable(chapter(u"C01", u"MAT", 6))) << "nothing to delete";
    EXPECT_TRUE(std::filesystem::exists(file)) << "the audio file is not touched";
}

TEST_F(AudioDownloads, ChapterNumbersAreTextAndMatchExactly) {
    runSql(userDb(), "CREATE TABLE audio_downloads (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, bc TEXT NOT NULL, "
                     "book TEXT NOT NULL, chapterNum TEXT NOT NULL, filename TEXT NOT NULL, location TEXT NOT NULL, "
                     "date TEXT NOT NULL, filesize INTEGER NOT NULL DEFAULT 0);"
                     "INSERT INTO audio_downloads (bc, book, chapterNum, filename, location, date) VALUES "
                     "('C01', 'MAT', '05', 'f', '/padded', '2024-03-05T14:07:09.123'), "
                     "('c01', 'MAT', '5', 'f', '/lower', '2024-03-05T14:07:09.123');");
    EXPECT_EQ(manager.getEntryFileLocationFromAudioDownloadsTable(chapter(u"C01", u"MAT", 5)), std::nullopt);
    auto records = manager.readDownloadInfoFromLocalDatabase();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(app::DBDateFormat::format(records[0].downloadDate), String(u"2024-03-05T14:07:09.123"));
}

TEST_F(AudioDownloads, DeletingByIdsRemovesOnlyThoseRows) {
    auto audio = download(dataHome.path / "a.mp3", 10);
    for (std::int32_t number = 1; number <= 3; ++number) {
        ASSERT_TRUE(manager.addEntryToAudioDownloadsDB(chapter(u"C01", u"MRK", number), audio));
    }
    auto records = manager.readDownloadInfoFromLocalDatabase();
    ASSERT_EQ(records.size(), 3u);
    manager.deleteEntriesFromAudioDownloadsTable({});
    manager.deleteEntriesFromAudioDownloadsTable({records[0].id, records[2].id, 999999});
    EXPECT_EQ(queryRows(userDb(), "SELECT chapterNum FROM audio_downloads"), std::vector<std::string>{"2"});
}

TEST_F(AudioDownloads, NothingIsWrittenWithoutAChapterOrAFileAndThatIsReported) {
    auto audio = download(dataHome.path / "a.mp3", 10);
    EXPECT_FALSE(manager.addEntryToAudioDownloadsDB(chapter(u"", u"MAT", 1), audio));
    EXPECT_FALSE(manager.addEntryToAudioDownloadsDB(chapter(u"C01", u"", 1), audio));
    app::AudioInfo noFile{std::shared_ptr<common::AudioFileInfo>()};
    EXPECT_FALSE(manager.addEntryToAudioDownloadsDB(chapter(u"C01", u"MAT", 1), noFile));
    EXPECT_FALSE(manager.deleteEntryFromAudioDownloadsTable(chapter(u"", u"MAT", 1)));
    EXPECT_EQ(manager.getEntryFileLocationFromAudioDownloadsTable(chapter(u"C01", u"", 1)), std::nullopt);
    EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM audio_downloads"), "0");

    runSql(userDb(), "CREATE TRIGGER refuse BEFORE INSERT ON audio_downloads BEGIN SELECT RAISE(ABORT, 'full'); END;");
    LogLines log;
    EXPECT_FALSE(manager.addEntryToAudioDownloadsDB(chapter(u"C01", u"MAT", 1), audio)) << "a failed insert";
    EXPECT_EQ(log.count("error on downloads table record write"), 1);
}

TEST_F(AudioDownloads, WithoutTheTableTheReadersAnswerEmptyAndTheLookupsFailAloud) {
    EXPECT_TRUE(manager.readDownloadInfoFromLocalDatabase().empty()) << "the read makes the table";
    runSql(userDb(), "DROP TABLE audio_downloads;");
    LogLines log;
    EXPECT_EQ(manager.getEntryFileLocationFromAudioDownloadsTable(chapter(u"C01", u"MAT", 1)), std::nullopt);
    EXPECT_FALSE(manager.deleteEntryFromAudioDownloadsTable(chapter(u"C01", u"MAT", 1)));
    manager.deleteEntriesFromAudioDownloadsTable({1});
    EXPECT_EQ(log.count("error on downloads table record read"), 1);
    EXPECT_EQ(log.count("error on audio downloads record delete"), 1);
    EXPECT_EQ(log.count("delete audio download info failed"), 1);
    app::DBManager unplaced;
    EXPECT_TRUE(unplaced.readDownloadInfoFromLocalDatabase().empty());
}

TEST_F(AudioDownloads, ADatabaseHeldOpenStaysOpen) {
    auto audio = download(dataHome.path / "a.mp3", 10);
    ASSERT_TRUE(manager.openDb());
    ASSERT_TRUE(manager.addEntryToAudioDownloadsDB(chapter(u"C01", u"MAT", 1), audio));
    EXPECT_EQ(manager.readDownloadInfoFromLocalDatabase().size(), 1u);
    EXPECT_TRUE(manager.getEntryFileLocationFromAudioDownloadsTable(chapter(u"C01", u"MAT", 1)));
    EXPECT_TRUE(manager.deleteEntryFromAudioDownloadsTable(chapter(u"C01", u"MAT", 1)));
    EXPECT_TRUE(manager.isDbOpen());
    manager.closeDb();
    EXPECT_FALSE(manager.isDbOpen());
}

}  // namespace
