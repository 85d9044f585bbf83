#include "analytics/AnalyticsQueueFileImpl.h"

#include "ApplicationCommon/SupportFolders.h"
#include "common/io/FileLock.h"
#include "common/lang/Log.h"
#include "context/Constants.h"
#include "platform/core/ValueCodec.h"

#include <sqlite3.h>

#include <memory>

namespace app {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// How long a statement waits for a lock another process holds on the queue before it fails.
constexpr int kBusyTimeoutMilliseconds = 2000;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement, &sqlite3_finalize);
}

}  // namespace

AnalyticsQueueFileImpl::~AnalyticsQueueFileImpl() {
    sqlite3_finalize(mInsert);
    if (mQueueFile) sqlite3_close(mQueueFile);
}

std::string AnalyticsQueueFileImpl::safeFileName(const common::String& fileName) {
    std::string name = fileName.toUtf8();
    for (char& c : name) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!plain) c = '_';
    }
    if (name.empty() || name[0] == '.') name = std::string("_").append(name);  // never "", "." or ".."
    return name;
}

bool AnalyticsQueueFileImpl::exec(const char* sql) { return sqlite3_exec(mQueueFile, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void AnalyticsQueueFileImpl::init_queue(const common::String& fileName) {
    if (mQueueFile || mFileUrl) return;  // once
    auto folder = getCreateSupportDirectory(Constants::AnalyticsDirectory, true);
    if (!folder) return;
    mFileUrl = *folder / safeFileName(fileName);
    // Two programs over one data folder set the file up in turn: SQLite's switch of a new file to
    // write-ahead mode answers "locked" at once, without waiting, while the other makes it.
    const auto setUp = common::FileLock::wait(mFileUrl->string());
    sqlite3* db = nullptr;
    bool opened = sqlite3_open_v2(mFileUrl->c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                  nullptr) == SQLITE_OK;
    mQueueFile = db;
    // Another program over the data folder writes the same queue: a statement waits for its lock
    // rather than failing at once and losing the event.
    if (opened) sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    opened = opened && exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL") &&
             exec("CREATE TABLE IF NOT EXISTS queue (id INTEGER PRIMARY KEY AUTOINCREMENT, entry TEXT NOT NULL)");
    if (!opened) {
        const std::string reason = db ? sqlite3_errmsg(db) : "no memory";
        sqlite3_close(mQueueFile);
        mQueueFile = nullptr;
        KAV_LOG_ERROR("WK_ANALYTICS AnalyticsQueueFile: Error thrown on creating Analytics File Queue: " + reason);
        return;
    }
    KAV_LOG_INFO("WK_ANALYTICS AnalyticsQueueFile: queue file = " + mFileUrl->string());
}

void AnalyticsQueueFileImpl::reset() {
    if (mQueueFile) exec("DELETE FROM queue");
}

void AnalyticsQueueFileImpl::add(const AnalyticsEvent& event) {
    if (!mQueueFile) return;
    if (size() >= MaxEntries) {
        KAV_LOG_WARNING("WK_ANALYTICS AnalyticsQueueFile: queue full, the oldest event is dropped");
        remove();
    }
    if (!mInsert) sqlite3_prepare_v2(mQueueFile, "INSERT INTO queue (entry) VALUES (?)", -1, &mInsert, nullptr);
    const std::string entry = platform::ValueCodec::encode(event.encode());
    sqlite3_bind_text(mInsert, 1, entry.data(), static_cast<int>(entry.size()), SQLITE_STATIC);
    if (sqlite3_step(mInsert) != SQLITE_DONE)
        KAV_LOG_WARNING(std::string("WK_ANALYTICS AnalyticsQueueFile: event not stored: ") + sqlite3_errmsg(mQueueFile));
    sqlite3_reset(mInsert);
    sqlite3_clear_bindings(mInsert);
}

std::optional<AnalyticsEvent> AnalyticsQueueFileImpl::peek() {
    while (mQueueFile) {
        auto head = prepare(mQueueFile, "SELECT entry FROM queue ORDER BY id LIMIT 1");
        if (sqlite3_step(head.get()) != SQLITE_ROW) return std::nullopt;
        std::string_view entry(reinterpret_cast<const char*>(sqlite3_column_text(head.get(), 0)),
                               static_cast<std::size_t>(sqlite3_column_bytes(head.get(), 0)));
        auto value = platform::ValueCodec::decode(entry);
        if (auto event = value ? AnalyticsEvent::decode(*value) : std::nullopt) return event;
        head.reset();
        KAV_LOG_WARNING("WK_ANALYTICS AnalyticsQueueFile: an entry that does not decode is dropped");
        remove();
    }
    return std::nullopt;
}

void AnalyticsQueueFileImpl::remove() {
    if (mQueueFile) exec("DELETE FROM queue WHERE id = (SELECT min(id) FROM queue)");
}

std::vector<AnalyticsEvent> AnalyticsQueueFileImpl::peekFirst(std::size_t count) { return peekHead(count).events; }

AnalyticsQueueFile::Head AnalyticsQueueFileImpl::peekHead(std::size_t count) {
    Head head;
    if (!mQueueFile || count == 0) return head;
    auto rows = prepare(mQueueFile, "SELECT id, entry FROM queue ORDER BY id LIMIT ?");
    sqlite3_bind_int64(rows.get(), 1, static_cast<sqlite3_int64>(count));
    head.events.reserve(count);
    while (sqlite3_step(rows.get()) == SQLITE_ROW) {
        head.last = sqlite3_column_int64(rows.get(), 0);
        std::string_view entry(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1)),
                               static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 1)));
        auto value = platform::ValueCodec::decode(entry);
        if (auto event = value ? AnalyticsEvent::decode(*value) : std::nullopt) {
            head.events.push_back(std::move(*event));
        } else {
            KAV_LOG_WARNING("WK_ANALYTICS AnalyticsQueueFile: an entry that does not decode is left out");
        }
    }
    return head;
}

void AnalyticsQueueFileImpl::removeThrough(std::int64_t last) {
    if (!mQueueFile || last <= 0) return;
    auto remove = prepare(mQueueFile, "DELETE FROM queue WHERE id <= ?");
    sqlite3_bind_int64(remove.get(), 1, static_cast<sqlite3_int64>(last));
    sqlite3_step(remove.get());
}

bool AnalyticsQueueFileImpl::claimHead() {
    if (!mQueueFile) return true;
    if (!mHeadClaim) mHeadClaim = common::FileLock::tryTake(mFileUrl->string() + ".head");
    return mHeadClaim != nullptr;
}

void AnalyticsQueueFileImpl::releaseHead() { mHeadClaim.reset(); }

void AnalyticsQueueFileImpl::removeFirst(std::size_t count) {
    if (!mQueueFile || count == 0) return;
    auto remove = prepare(mQueueFile, "DELETE FROM queue WHERE id IN (SELECT id FROM queue ORDER BY id LIMIT ?)");
    sqlite3_bind_int64(remove.get(), 1, static_cast<sqlite3_int64>(count));
    sqlite3_step(remove.get());
}

std::size_t AnalyticsQueueFileImpl::size() {
    if (!mQueueFile) return 0;
    // Entries leave from the head only, so the ids in use are contiguous: two index look-ups
    // instead of a count over the table (each alone, as SQLite reads one min or max by the key).
    auto count = prepare(mQueueFile, "SELECT coalesce((SELECT max(id) FROM queue) - (SELECT min(id) FROM queue) + 1, 0)");
    if (sqlite3_step(count.get()) != SQLITE_ROW) return 0;
    return static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0));
}

}  // namespace app
