#pragma once

#include "common/text/String.h"

#include <optional>

struct sqlite3;

namespace app {

/// The app's local databases. For now only the publication's asset database, from which the
/// verse-of-the-day references are read. The asset database ships with the publication and is
/// opened read-only: nothing is ever written or created in the assets folder.
class DBManager {
public:
    static DBManager& sharedInstance();

    DBManager() = default;
    ~DBManager();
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

private:
    std::optional<common::String> getReferenceForDate(int year, int month, int day);

    sqlite3* mAssetDb = nullptr;
};

}  // namespace app
