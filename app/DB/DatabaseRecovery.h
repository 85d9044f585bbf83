#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// Sets a damaged reader's database aside and puts at its path a new one holding what can
/// still be read of it. The damaged file is never changed or deleted: it is given a new name
/// in its folder ("database-damaged-<UTC time>.db" for "database.db").
///
/// The new file holds the reader's own tables (annotations, plans, quizzes, downloaded audio),
/// made afresh with the app's schema, their indexes rebuilt from the rows; every row that
/// still reads is copied with its values exactly as stored. A read that meets damage goes on
/// from the table's other end, so the rows on both sides of one damaged page are kept. Other
/// tables (the publication's copies) are left out: the app reads them from the publication.
class DatabaseRecovery {
public:
    /// The new name of the damaged file; none (nothing changed, the reason logged) when the
    /// file could not be set aside or the new one could not take its place, or when it is whole
    /// once this process has its lock ("<file>.lock": another program over the data folder
    /// recovered it meanwhile). No connection of this process may be open on the file.
    static std::optional<std::filesystem::path> keepAsideAndRecover(const std::filesystem::path& file);

    /// The name the damaged file gets: its stem, "-damaged-", the moment, the n-th free
    /// name's number from 2, its extension.
    static std::filesystem::path keptPath(const std::filesystem::path& file, const std::string& moment, int n);

private:
    /// True when the file passes its integrity check.
    static bool isWhole(const std::filesystem::path& file);
    /// Builds the new file at `target` from the damaged one; false (logged) when it cannot.
    static bool copyReadableRows(const std::filesystem::path& damaged, const std::filesystem::path& target);
    /// Gives the damaged file a free kept name (a second link first, so the file keeps its
    /// path until the new one replaces it); none when that fails.
    static std::optional<std::filesystem::path> linkAside(const std::filesystem::path& file);
};

}  // namespace app
