#pragma once

#include "DB/DBManagerDelegate.h"
#include "common/text/String.h"

#include <filesystem>
#include <optional>

struct sqlite3;

namespace app {

/// The app's local databases: the publication's asset database, from which the verse-of-the-day
/// references are read, and of the reader's database "database.db" (in the support folder
/// "Data") the table of audio downloads. The asset database ships with the publication and is
/// opened read-only: nothing is ever written or created in the assets folder. Every value goes
/// into the reader's database as a bound parameter, never as SQL text.
class DBManager : public DBManagerDelegate {
public:
    static DBManager& sharedInstance();

    DBManager() = default;
    ~DBManager() override;
    DBManager(const DBManager&) = delete;
    DBManager& operator=(const DBManager&) = delete;

    /// The reference stored for exactly that day; when there is none and the year is above 0,
    /// the one stored for year 0 (every year). With openDatabase the asset database is opened
    /// first (none when that fails) and closed afterwards; otherwise the open one is used.
    /// A date with more than one row counts as having none.
    std::optional<common::String> getVerseOfTheDayReference(int year, int month, int day, bool openDatabase = true);

    /// Opens the asset database, replacing an open connection; false when there is no asset
    /// database or it cannot be opened (logged), and then an open connection stays.
    bool openAssetsDb();
    void closeAssetsDb();
    bool isAssetsDbOpen() const { return mAssetDb != nullptr; }

    /// The runtime assets folder joined with the publication's database file name; none when
    /// either is missing or the name would leave the folder.
    static std::optional<common::String> getAssetDatabasePath();

    // ---- The reader's audio downloads (DBManagerDelegate) ----------------------------------
    std::vector<AudioDownloadDBRecord> readDownloadInfoFromLocalDatabase() override;
    void deleteEntriesFromAudioDownloadsTable(const std::vector<std::int64_t>& ids) override;
    bool addEntryToAudioDownloadsDB(const rizezivor::Reference& reference, AudioInfo& audio) override;
    bool deleteEntryFromAudioDownloadsTable(const rizezivor::Reference& reference) override;
    std::optional<common::String> getEntryFileLocationFromAudioDownloadsTable(
        const rizezivor::Reference& reference) override;
    /// The reader's database file; none without a support folder.
    static std::optional<std::filesystem::path> userDatabasePath();

private:
    std::optional<common::String> getReferenceForDate(int year, int month, int day);

    sqlite3* mAssetDb = nullptr;
};

}  // namespace app
