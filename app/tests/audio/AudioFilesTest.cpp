// Where audio files lie, downloads of missing chapter audio, and their records: names of shared
// media files, finding a downloaded chapter again, deleting it, and the table read back.

#include "../support/NullDatabase.h"
#include "AudioFixture.h"

#include "DB/DBManager.h"
#include "DB/DBManagerDelegate.h"
#include "Downloads/AudioDownloadItem.h"
#include "books/AudioInfo.h"
#include "books/BookManager.h"
#include "common/media/AudioFileInfo.h"
#include "rizezivor/library/Reference.h"
#include "reading/ReadingAudioControls.h"

#include <regex>

using namespace audiotest;

namespace {

/// A local database of audio downloads in memory, recording what is asked of it.
class MemoryDownloads : public testsupport::NullDatabase {
public:
    // Stands for the table itself: tests fill it directly or through addEntryToAudioDownloadsDB,
    // and the deletes below erase from it.
    std::vector<app::AudioDownloadDBRecord> rows;
    // One inner list per call, so a test can check how many times deletion was asked for as well
    // as which ids were named.
    std::vector<std::vector<std::int64_t>> deletions;
    // Counts the calls, including those that match no row.
    int chapterDeletes = 0;

    // Returns a copy, so a caller can delete entries while it walks the result.
    std::vector<app::AudioDownloadDBRecord> readDownloadInfoFromLocalDatabase() override { return rows; }
    // The request is recorded as it came, before anything is erased; ids without a row are
    // ignored.
    void deleteEntriesFromAudioDownloadsTable(const std::vector<std::int64_t>& ids) override {
        deletions.push_back(ids);
        std::erase_if(rows, [&](const auto& row) { return std::find(ids.begin(), ids.end(), row.id) != ids.end(); });
    }
    bool addEntryToAudioDownloadsDB(const rizezivor::Reference& reference, app::AudioInfo& audio) override {
        rows.push_back({static_cast<std::int64_t>(rows.size() + 1), reference.getBookCollectionId(), reference.getBookId(),
                        reference.getChapterNumberAsString(), audio.getFilename(), audio.getExternalFilePath(), {}, 0});
        return true;
    }
    // Erases all rows of the chapter, duplicates included, and reports true only if at least one
    // went.
    bool deleteEntryFromAudioDownloadsTable(const rizezivor::Reference& reference) override {
        ++chapterDeletes;
        return std::erase_if(rows, [&](const auto& row) { return matches(row, reference); }) > 0;
    }
    // The first matching row wins; a chapter without a row gives no value rather than an empty
    // path.
    std::optional<common::String> getEntryFileLocationFromAudioDownloadsTable(const rizezivor::Reference& reference) override {
        for (const auto& row : rows) {
            if (matches(row, reference)) return row.location;
        }
        return std::nullopt;
    }
    // A chapter is known by collection, book and chapter number, the last compared as text, so a
    // row may hold a chapter that is not a number. Verses play no part: references to 2 and to 2:5
    // match the same row.
    static bool matches(const app::AudioDownloadDBRecord& row, const rizezivor::Reference& reference) {
        return row.bcId == reference.getBookCollectionId() && row.bookId == reference.getBookId() &&
               row.chapterNum == reference.getChapterNumberAsString();
    }
};

class AudioFilesTest : public AudioFixture {
protected:
    rizezivor::Reference jonah(int chapter, const char16_t* verses = u"") {
        return rizezivor::Reference(u"C01", u"JON", chapter, verses);
    }
};

TEST_F(AudioFilesTest, SharedMediaGetFreeNamesFromTheBookOrTheTimeAndNoNameLeavesItsFolder) {
    open();
    auto collection = context->getBookManager().getCurrentBookCollection();
    std::vector<std::string> names;
    // The same reference three times: the first call gets the plain name, and the later ones find
    // it taken and count up from _1.
    for (int i = 0; i < 3; ++i) names.push_back(app::AudioManager::getOutputMediaFilename(collection, jonah(3, u"16"), u"mp3")->toUtf8());
    EXPECT_EQ(names, (std::vector<std::string>{"Jonah_3_16.mp3", "Jonah_3_16_1.mp3", "Jonah_3_16_2.mp3"}));
    // Each name is taken as it is given: a second caller cannot be handed the same one.
    EXPECT_TRUE(std::filesystem::exists(audioFolder() / "Jonah_3_16_2.mp3"));
    // The verse list goes into the name as written, comma and space included.
    EXPECT_EQ(app::AudioManager::getOutputMediaFilename(collection, jonah(3, u"1, 3"), u"m4a")->toUtf8(), "Jonah_3_1, 3.m4a");
    // Without a collection there is no book name to use, so the name is eight digits, a hyphen and
    // six digits. The mp4 is placed in the VideoShare folder, not in the audio folder.
    const auto video = app::AudioManager::getOutputMediaFilename(nullptr, jonah(3), u"mp4");
    ASSERT_TRUE(video.has_value());
    EXPECT_TRUE(std::regex_match(video->toUtf8(), std::regex(R"(\d{8}-\d{6}\.mp4)"))) << video->toUtf8();
    EXPECT_TRUE(std::filesystem::exists(*app::getCreateSupportDirectory(u"VideoShare", true) / video->toUtf8()));
    // A book name with a folder separator cannot lead the file elsewhere.
    screen->book()->getLibBook()->setName(u"Jonah/../../x");
    // Each slash becomes an underscore while the dots stay: Jonah/../../x turns into
    // Jonah_.._.._x, then chapter 1 and verse 2 are added.
    EXPECT_EQ(app::AudioManager::getOutputMediaFilename(collection, jonah(1, u"2"), u"mp3")->toUtf8(),
              "Jonah_.._.._x_1_2.mp3");
}

TEST_F(AudioFilesTest, ADownloadedChapterIsFoundAgainInTheAudioFolderWhenItsRecordedFolderHasGone) {
    open();
    MemoryDownloads database;
    // The file shares its last path component with the recorded location, d1_JON_2.mp3, and not
    // with the row's own file name, JON_2.mp3.
    const auto stored = audioFolder() / "d1_JON_2.mp3";
    writeFile(stored, "downloaded");
    const std::string oldPlace = "/gone/data/Audio/d1_JON_2.mp3";
    database.rows.push_back({7, u"C01", u"JON", u"2", u"JON_2.mp3", common::String::fromUtf8(oldPlace), {}, 10});
    common::AudioFileInfo file;
    // The info claims the file is found, but at a path that does not exist, so the flag alone
    // cannot be relied on.
    file.setFound(true);
    file.setExternalFilePath(common::String::fromUtf8(oldPlace));
    // Found by its name in the audio folder: the row that records it stays.
    EXPECT_TRUE(app::AudioManager::loadFileLocation(file, jonah(2), &database));
    EXPECT_TRUE(file.isFound());
    EXPECT_EQ(file.getExternalFilePath().toUtf8(), stored.string());
    EXPECT_EQ(database.rows.size(), 1u);
    // Not marked found: the recorded row leads to it.
    common::AudioFileInfo unmarked;
    // This info has neither flag nor path, so the location can only come from the row of chapter
    // 2.
    EXPECT_TRUE(app::AudioManager::loadFileLocation(unmarked, jonah(2), &database));
    EXPECT_EQ(unmarked.getExternalFilePath().toUtf8(), stored.string());

    // Deleting removes the file and its row; a path outside the audio folder is refused.
    EXPECT_TRUE(app::AudioManager::deleteDownloadedFile(file, jonah(2), &database));
    EXPECT_FALSE(std::filesystem::exists(stored));
    EXPECT_FALSE(file.isFound());
    EXPECT_TRUE(database.rows.empty());
    // The same info again, now marked not found: there is nothing left to delete, and the result
    // says so.
    EXPECT_FALSE(app::AudioManager::deleteDownloadedFile(file, jonah(2), &database));
    const auto outside = dataHome.path / "keep.mp3";
    writeFile(outside, "keep");
    common::AudioFileInfo elsewhere;
    elsewhere.setFound(true);
    elsewhere.setExternalFilePath(common::String::fromUtf8(outside.string()));
    EXPECT_FALSE(app::AudioManager::deleteDownloadedFile(elsewhere, jonah(1), &database));
    EXPECT_TRUE(std::filesystem::exists(outside));
    // Stored names come from the publication and the network: one file of the folder only.
    EXPECT_FALSE(app::AudioManager::getAudioFilenameFromLocalStorage(u"../escape.mp3").has_value());
    EXPECT_FALSE(app::AudioManager::getAudioFilenameFromLocalStorage(u"a/b.mp3").has_value());
}

TEST_F(AudioFilesTest, TheTableIsReadBackOnceMarkingPresentFilesAndDroppingTheRowsOfGoneOnes) {
    open();
    auto database = std::make_shared<MemoryDownloads>();
    // The audio manager belongs to the screen, so open() has to come first, and the database has
    // to be in place before the load below.
    audio().setTestDbManager(database);
    writeFile(audioFolder() / "d1_JON_1.mp3", "there");
    // Row 1 has its file in today's audio folder although its recorded folder is old. Rows 2 and 3
    // have no file anywhere, and row 3 also names an unknown collection and a chapter that is not
    // a number. Ids 2 and 3 are expected in a single delete call.
    database->rows = {{1, u"C01", u"JON", u"1", u"JON_1.mp3", u"/old/Audio/d1_JON_1.mp3", {}, 5},
                      {2, u"C01", u"JON", u"2", u"JON_2.mp3", u"/old/Audio/d1_JON_2.mp3", {}, 5},
                      {3, u"C99", u"XYZ", u"x", u"X.mp3", u"/old/Audio/gone.mp3", {}, 5}};
    audio().loadAllAudioDownloadsFromDatabase();
    EXPECT_EQ(database->deletions, (std::vector<std::vector<std::int64_t>>{{2, 3}}));
    ASSERT_EQ(database->rows.size(), 1u);
    EXPECT_TRUE(audio().getLoadedAudioDatabase());
    audio().loadAllAudioDownloadsFromDatabase();
    EXPECT_EQ(database->deletions.size(), 1u);
}

class ChapterDownloadTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // Must be set before writePublication, which writes it as the source of each chapter's
        // audio; it has to equal the id of the audio source declared below.
        sourceId = "d1";
        ASSERT_TRUE(writePublication(
            "", "  <audio-sources>\n    <audio-source id=\"d1\" type=\"download\"><name>Server</name>"
                "<access-methods value=\"download\"/><address>https://audio.example.org/jonah/</address>"
                "</audio-source>\n  </audio-sources>\n"));
        // Replaces the network transfer. The lambda uses this fixture's members, which is sound
        // because the base TearDown waits for downloads to end and removes the fetcher before the
        // fixture is destroyed.
        app::DownloadManager::sharedInstance().setFetcher(
            [this](const common::String& address, const std::filesystem::path& file, const app::DownloadManager::Progress& progress) {
                // Recorded before the failure check, so failed attempts count too.
                addresses.push_back(address.toUtf8());
                // A failure leaves no file behind and reports no progress.
                if (!fails.isEmpty()) return app::DownloadManager::FetchResult{false, fails, u"", u""};
                progress(0.5, 10);
                writeFile(file, "downloaded audio");
                return app::DownloadManager::FetchResult{true, u"", u"\"etag\"", u"yesterday"};
            });
    }
    /// Opens the reading screen, downloads set to happen without a question.
    void openDownloading() {
        open();
        app::DownloadManager::sharedInstance().setDownloadModeOption_test(u"auto");
    }
    /// Presses play and waits for the download to end.
    void playAndWait() {
        // The press starts the download, and waitUntilIdle covers the transfer itself. What
        // follows from it arrives as tasks on the main queue, so the loop runs them until none
        // comes for 200 ms. Without it the checks could run before the chapter is recorded and
        // playing.
        screen->audioControls().audioPlayPressed();
        app::DownloadManager::sharedInstance().waitUntilIdle(5s);
        while (queue.waitAndRun(200ms)) {
        }
        queue.runPending();
    }
    std::vector<std::string> addresses;
    // Any text here makes the fetcher fail with it as the error.
    common::String fails{u""};
};

TEST_F(ChapterDownloadTest, AMissingChapterIsDownloadedRecordedAndPlayed) {
    openDownloading();
    ASSERT_TRUE(screen->getCurrentChapterHasAudio());
    // The publication lists audio for the chapter, but its file is not there yet: two separate
    // questions.
    EXPECT_FALSE(audio().getAudioFileFound());
    playAndWait();
    // The address is the source's address followed by the chapter's file name. On disk the name
    // gets the source id in front, giving d1_JON_1.mp3.
    EXPECT_EQ(addresses, std::vector<std::string>{"https://audio.example.org/jonah/JON_1.mp3"});
    const auto stored = audioFolder() / "d1_JON_1.mp3";
    EXPECT_TRUE(std::filesystem::exists(stored));
    // No partial file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(stored.string() + ".part"));
    EXPECT_EQ(mainPlayer().source().toUtf8(), stored.string());
    EXPECT_TRUE(audio().audioIsPlaying());
    EXPECT_FALSE(audio().getDownloadInProgress());
    // The reader's database keeps the download.
    const auto rows = app::DBManager::sharedInstance().readDownloadInfoFromLocalDatabase();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].bookId, u"JON");
    EXPECT_EQ(rows[0].chapterNum, u"1");
    EXPECT_EQ(rows[0].location.toUtf8(), stored.string());
    // The length in bytes of the text the fetcher writes, "downloaded audio".
    EXPECT_EQ(rows[0].fileSize, 16);
}

TEST_F(ChapterDownloadTest, AFailedDownloadIsShownAndLeavesTheAudioToBeFetchedAgain) {
    openDownloading();
    fails = u"HTTP 404";
    playAndWait();
    // An alert without a title of its own shows the failure as its title: a sentence for the
    // reader, not the transport's own words.
    const std::string shown = screen->shown().alertTitle.toUtf8() + screen->shown().alertMessage.toUtf8();
    EXPECT_NE(shown.find("could not be reached"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("HTTP 404"), std::string::npos) << shown;
    EXPECT_FALSE(audio().getAudioFileFound());
    EXPECT_FALSE(audio().audioIsPlaying());
    // No row is kept for a failed download, so the next press of play fetches the chapter again.
    EXPECT_TRUE(app::DBManager::sharedInstance().readDownloadInfoFromLocalDatabase().empty());
    fails = u"";
    playAndWait();
    // The failed attempt and the successful one, each asked for once.
    EXPECT_EQ(addresses.size(), 2u);
    EXPECT_TRUE(audio().audioIsPlaying());
    // Without a network nothing starts, and the reader is told.
    audio().pauseItem();
    network->up = false;
    // Chapter 1 is on disk by now, so a chapter not yet downloaded is needed to make play want the
    // network.
    screen->loadChapter(2);
    playAndWait();
    // Still the two earlier requests: the fetcher was not called for chapter 2.
    EXPECT_EQ(addresses.size(), 2u);
    EXPECT_FALSE(audio().getDownloadInProgress());
}

}  // namespace
