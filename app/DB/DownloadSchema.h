#pragma once

namespace app {

/// The table "audio_downloads": one row per saved download of a chapter's audio file. A
/// chapter is its three text columns bc, book and chapterNum together.
struct DownloadSchema {
    static constexpr const char* TABLE = "audio_downloads";
    static constexpr const char* id = "id";
    static constexpr const char* bc = "bc";
    static constexpr const char* book = "book";
    static constexpr const char* chapterNum = "chapterNum";  // decimal text, "5", never "05"
    static constexpr const char* filename = "filename";
    static constexpr const char* location = "location";      // full path when saved
    static constexpr const char* date = "date";
    static constexpr const char* fileSize = "filesize";

    static constexpr const char* CREATE =
        "CREATE TABLE IF NOT EXISTS \"audio_downloads\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
        "\"bc\" TEXT NOT NULL, \"book\" TEXT NOT NULL, \"chapterNum\" TEXT NOT NULL, \"filename\" TEXT NOT NULL, "
        "\"location\" TEXT NOT NULL, \"date\" TEXT NOT NULL, \"filesize\" INTEGER NOT NULL DEFAULT 0)";
    static constexpr const char* SELECT_ALL =
        "SELECT \"id\", \"bc\", \"book\", \"chapterNum\", \"filename\", \"location\", \"date\", \"filesize\" "
        "FROM \"audio_downloads\" ORDER BY \"id\"";
    static constexpr const char* INSERT =
        "INSERT INTO \"audio_downloads\" (\"bc\", \"book\", \"chapterNum\", \"filename\", \"location\", \"date\", "
        "\"filesize\") VALUES (?, ?, ?, ?, ?, ?, ?)";
    static constexpr const char* COUNT_CHAPTER =
        "SELECT COUNT(*) FROM \"audio_downloads\" WHERE \"bc\" = ? AND \"book\" = ? AND \"chapterNum\" = ?";
    static constexpr const char* DELETE_CHAPTER =
        "DELETE FROM \"audio_downloads\" WHERE \"bc\" = ? AND \"book\" = ? AND \"chapterNum\" = ?";
    /// The oldest row of the chapter first.
    static constexpr const char* LOCATION_CHAPTER =
        "SELECT \"location\" FROM \"audio_downloads\" WHERE \"bc\" = ? AND \"book\" = ? AND \"chapterNum\" = ? "
        "ORDER BY \"id\" LIMIT 1";
    static constexpr const char* DELETE_ID = "DELETE FROM \"audio_downloads\" WHERE \"id\" = ?";
};

}  // namespace app
