#pragma once

#include "analytics/AnalyticsQueueFile.h"
#include "common/io/FileLock.h"

#include <filesystem>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace app {

/// The queue as one SQLite table of (sequence, archived event) in write-ahead mode: each add is
/// its own transaction, so a process killed while adding leaves every earlier entry whole. The
/// file name's characters outside [A-Za-z0-9._-] become "_" (it comes from the provider id, which
/// may come from a downloaded definition), so the file always lies in the folder. At MaxEntries
/// the oldest entry makes room for the new one (a digest that is never sent must not fill the
/// disk). An entry that no longer decodes is dropped, with a log line, when it reaches the head.
/// Two programs over one data folder add to one queue: they set the file up in turn (under a lock
/// of "<file>.lock") and a statement waits up to two seconds for the other's lock; the claim to
/// send the head is a lock of "<file>.head.lock", never waited for.
class AnalyticsQueueFileImpl : public AnalyticsQueueFile {
public:
    static constexpr std::size_t MaxEntries = 50000;

    AnalyticsQueueFileImpl() = default;
    ~AnalyticsQueueFileImpl() override;
    AnalyticsQueueFileImpl(const AnalyticsQueueFileImpl&) = delete;
    AnalyticsQueueFileImpl& operator=(const AnalyticsQueueFileImpl&) = delete;

    void init_queue(const common::String& fileName) override;
    void reset() override;
    void add(const AnalyticsEvent& event) override;
    std::optional<AnalyticsEvent> peek() override;
    void remove() override;
    std::size_t size() override;
    std::vector<AnalyticsEvent> peekFirst(std::size_t count) override;
    void removeFirst(std::size_t count) override;
    Head peekHead(std::size_t count) override;
    void removeThrough(std::int64_t last) override;
    bool claimHead() override;
    void releaseHead() override;

    const std::optional<std::filesystem::path>& fileUrl() const { return mFileUrl; }
    /// The name as it is used in the folder.
    static std::string safeFileName(const common::String& fileName);

private:
    bool exec(const char* sql);

    sqlite3* mQueueFile = nullptr;
    /// The add's statement, prepared once.
    sqlite3_stmt* mInsert = nullptr;
    std::optional<std::filesystem::path> mFileUrl;
    std::unique_ptr<common::FileLock> mHeadClaim;
};

}  // namespace app
