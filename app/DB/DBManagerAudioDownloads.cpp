// The reader's table of audio downloads in "database.db". Each operation opens the database
// (made when missing) and closes it again: the support folder may change between uses.

#include "DB/DBManager.h"

#include "ApplicationCommon/SupportFolders.h"
#include "audio/AudioInfo.h"
#include "context/Constants.h"
#include "common/lang/Log.h"
#include "rizezivor/library/Reference.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

namespace app {

namespace {

struct AudioDownloadsConnection {
    sqlite3* db = nullptr;
    ~AudioDownloadsConnection() {
        if (db) sqlite3_close(db);
    }
};

struct AudioDownloadsStatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using AudioDownloadsStatement = std::unique_ptr<sqlite3_stmt, AudioDownloadsStatementDeleter>;

constexpr const char* kCreateAudioDownloads =
    "CREATE TABLE IF NOT EXISTS audio_downloads (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, bc TEXT NOT NULL, "
    "book TEXT NOT NULL, chapterNum TEXT NOT NULL, filename TEXT NOT NULL, location TEXT NOT NULL, date TEXT NOT "
    "NULL, filesize INTEGER NOT NULL DEFAULT 0)";

/// Opens the reader's database with the table in place; false (logged) when it cannot.
bool openAudioDownloads(AudioDownloadsConnection& connection, const char* failure) {
    const auto path = DBManager::userDatabasePath();
    if (!path || sqlite3_open_v2(path->c_str(), &connection.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr) != SQLITE_OK ||
        sqlite3_exec(connection.db, kCreateAudioDownloads, nullptr, nullptr, nullptr) != SQLITE_OK) {
        KAV_LOG_WARNING(failure);
        return false;
    }
    return true;
}

AudioDownloadsStatement prepareAudioDownloads(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
    return AudioDownloadsStatement(statement);
}

void audioDownloadsBindText(sqlite3_stmt* statement, int index, const common::String& text) {
    const std::string utf8 = text.isNull() ? std::string() : text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.c_str(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

common::String audioDownloadsColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return common::String::fromUtf8(text ? text : "");
}

void audioDownloadsBindChapter(sqlite3_stmt* statement, const rizezivor::Reference& reference) {
    audioDownloadsBindText(statement, 1, reference.getBookCollectionId());
    audioDownloadsBindText(statement, 2, reference.getBookId());
    audioDownloadsBindText(statement, 3, reference.getChapterNumberAsString());
}

/// "yyyy-MM-ddTHH:mm:ss.SSS" in UTC, and back.
std::string audioDownloadsDateText(common::Date date) {
    const auto millis = date.time_since_epoch().count();
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char withMillis[48];
    std::snprintf(withMillis, sizeof withMillis, "%s.%03d", text, static_cast<int>(((millis % 1000) + 1000) % 1000));
    return withMillis;
}

common::Date audioDownloadsDateFromText(const std::string& text) {
    std::tm utc{};
    int millis = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                    &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &millis) < 6) {
        return {};
    }
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    const std::time_t seconds = timegm(&utc);
    return common::Date(std::chrono::milliseconds(static_cast<std::int64_t>(seconds) * 1000 + millis));
}

}  // namespace

std::optional<std::filesystem::path> DBManager::userDatabasePath() {
    const auto folder = getCreateSupportDirectory(Constants::DataDirectory);
    if (!folder) return std::nullopt;
    return *folder / "database.db";
}

std::vector<AudioDownloadDBRecord> DBManager::readDownloadInfoFromLocalDatabase() {
    std::vector<AudioDownloadDBRecord> rows;
    AudioDownloadsConnection connection;
    if (!openAudioDownloads(connection, "read audio download info failed")) return rows;
    auto statement = prepareAudioDownloads(
        connection.db, "SELECT id, bc, book, chapterNum, filename, location, date, filesize FROM audio_downloads ORDER BY id");
    if (!statement) {
        KAV_LOG_WARNING("read audio download info failed");
        return rows;
    }
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        AudioDownloadDBRecord row;
        row.id = sqlite3_column_int64(statement.get(), 0);
        row.bcId = audioDownloadsColumnText(statement.get(), 1);
        row.bookId = audioDownloadsColumnText(statement.get(), 2);
        row.chapterNum = audioDownloadsColumnText(statement.get(), 3);
        row.filename = audioDownloadsColumnText(statement.get(), 4);
        row.location = audioDownloadsColumnText(statement.get(), 5);
        row.downloadDate = audioDownloadsDateFromText(audioDownloadsColumnText(statement.get(), 6).toUtf8());
        row.fileSize = sqlite3_column_int64(statement.get(), 7);
        rows.push_back(std::move(row));
    }
    return rows;
}

void DBManager::deleteEntriesFromAudioDownloadsTable(const std::vector<std::int64_t>& ids) {
    AudioDownloadsConnection connection;
    if (!openAudioDownloads(connection, "delete audio download info failed")) return;
    auto statement = prepareAudioDownloads(connection.db, "DELETE FROM audio_downloads WHERE id = ?1");
    if (!statement) {
        KAV_LOG_WARNING("delete audio download info failed");
        return;
    }
    for (std::int64_t id : ids) {
        sqlite3_bind_int64(statement.get(), 1, id);
        if (sqlite3_step(statement.get()) != SQLITE_DONE) KAV_LOG_WARNING("delete audio download info failed");
        sqlite3_reset(statement.get());
    }
}

bool DBManager::addEntryToAudioDownloadsDB(const rizezivor::Reference& reference, AudioInfo& audio) {
    if (!audio.hasAudioFileSize()) {
        std::error_code error;
        const auto size = std::filesystem::file_size(audio.getExternalFilePath().toUtf8(), error);
        if (!error) audio.setAudioFileSize(static_cast<std::int64_t>(size));
    }
    KAV_LOG_INFO("Saving to audio downloads db: " + audio.getFilename().toUtf8() + " " +
                 audio.getExternalFilePath().toUtf8() + " " + std::to_string(audio.getAudioFileSize()));
    AudioDownloadsConnection connection;
    if (!openAudioDownloads(connection, "error on downloads table record write")) return false;
    auto statement = prepareAudioDownloads(connection.db,
                                           "INSERT INTO audio_downloads (bc, book, chapterNum, filename, location, "
                                           "date, filesize) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!statement) {
        KAV_LOG_WARNING("error on downloads table record write");
        return false;
    }
    audioDownloadsBindChapter(statement.get(), reference);
    audioDownloadsBindText(statement.get(), 4, audio.getFilename());
    audioDownloadsBindText(statement.get(), 5, audio.getExternalFilePath());
    const std::string now = audioDownloadsDateText(std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()));
    sqlite3_bind_text(statement.get(), 6, now.c_str(), static_cast<int>(now.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement.get(), 7, audio.getAudioFileSize());
    if (sqlite3_step(statement.get()) != SQLITE_DONE) {
        KAV_LOG_WARNING("error on downloads table record write");
        return false;
    }
    return true;
}

bool DBManager::deleteEntryFromAudioDownloadsTable(const rizezivor::Reference& reference) {
    AudioDownloadsConnection connection;
    if (!openAudioDownloads(connection, "error on audio downloads record delete ")) return false;
    auto statement = prepareAudioDownloads(connection.db,
                                           "DELETE FROM audio_downloads WHERE bc = ?1 AND book = ?2 AND chapterNum = ?3");
    if (!statement) return false;
    audioDownloadsBindChapter(statement.get(), reference);
    if (sqlite3_step(statement.get()) != SQLITE_DONE) {
        KAV_LOG_WARNING("error on audio downloads record delete ");
        return false;
    }
    return sqlite3_changes(connection.db) > 0;
}

std::optional<common::String> DBManager::getEntryFileLocationFromAudioDownloadsTable(const rizezivor::Reference& reference) {
    AudioDownloadsConnection connection;
    if (!openAudioDownloads(connection, "error on downloads table record read")) return std::nullopt;
    auto statement = prepareAudioDownloads(
        connection.db, "SELECT location FROM audio_downloads WHERE bc = ?1 AND book = ?2 AND chapterNum = ?3 ORDER BY id LIMIT 1");
    if (!statement) return std::nullopt;
    audioDownloadsBindChapter(statement.get(), reference);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return audioDownloadsColumnText(statement.get(), 0);
}

}  // namespace app
