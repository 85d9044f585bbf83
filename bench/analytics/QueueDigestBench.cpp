// The digest queue: 10,000 events added to the queue file one by one (each its own durable
// step, as the app adds them), beside the floor of 10,000 bare SQLite inserts of the same bytes
// with the same journal settings in the same run; and one digest built over 10,000 queued events.
#include "analytics/AnalyticsQueueFileImpl.h"
#include "analytics/S3DigestEventManager.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/ValueCodec.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kCount = 10000;

app::AnalyticsEvent event(int n) {
    const common::String book = n % 2 ? common::String(u"JHN") : common::String(u"ROM");
    if (n % 3 == 0)
        return app::AnalyticsEvent(u"wk_audio_duration", {{u"damId", platform::Value(common::String(u"ENGWEBN2DA"))},
                                                          {u"bookCol", platform::Value(common::String(u"C01"))},
                                                          {u"bookId", platform::Value(book)},
                                                          {u"chapter", platform::Value(common::String::number(n % 20 + 1))},
                                                          {u"playDuration", platform::Value(std::int64_t(30 + n % 90))}});
    return app::AnalyticsEvent(u"wk_screen_view", {{u"screenName", platform::Value(book)},
                                                   {u"bookCol", platform::Value(common::String(u"C01"))},
                                                   {u"bookId", platform::Value(book)},
                                                   {u"chapter", platform::Value(common::String::number(n % 20 + 1))}});
}

/// A support folder of its own for the run.
struct FreshHome {
    FreshHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-queue-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~FreshHome() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

void QueueInserts(benchmark::State& state) {
    FreshHome home;
    int run = 0;
    for (auto _ : state) {
        app::AnalyticsQueueFileImpl queue;
        queue.init_queue(common::String::fromUtf8("bench-" + std::to_string(run++) + ".s3evt"));
        for (int n = 0; n < kCount; ++n) queue.add(event(n));
        benchmark::DoNotOptimize(queue.size());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(QueueInserts)->Unit(benchmark::kMillisecond);

void RawSqliteInsertsFloor(benchmark::State& state) {
    FreshHome home;
    std::vector<std::string> entries;
    for (int n = 0; n < kCount; ++n) entries.push_back(platform::ValueCodec::encode(event(n).encode()));
    int run = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open((home.folder / ("floor-" + std::to_string(run++) + ".db")).c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                         "CREATE TABLE queue (id INTEGER PRIMARY KEY AUTOINCREMENT, entry TEXT NOT NULL)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO queue (entry) VALUES (?)", -1, &insert, nullptr);
        for (const auto& entry : entries) {
            sqlite3_bind_text(insert, 1, entry.data(), static_cast<int>(entry.size()), SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(RawSqliteInsertsFloor)->Unit(benchmark::kMillisecond);

void DigestOver10000(benchmark::State& state) {
    FreshHome home;
    platform::MemoryUserDefaults defaults;
    platform::setStandardUserDefaults(&defaults);
    // A device id stored before: no first run, whose digest would hold only that.
    defaults.set(u"S3_ANALYTICS_bench_DEVICE_ID", platform::Value(common::String(u"BENCH-DEVICE")));
    app::S3DigestEventManager manager;
    manager.isConnected = [] { return false; };
    manager.onInitialize(u"bench", u"b", u"1440", u"eu-west-1:p");
    for (int n = 0; n < kCount; ++n) manager.getQueue().add(event(n));
    std::size_t bytes = 0;
    // Entries leave only after an upload, so each round digests the same 10,000.
    for (auto _ : state) {
        auto result = manager.getDigest();
        bytes = result.digest->toJsonString().length();
        benchmark::DoNotOptimize(result.eventCount);
    }
    state.counters["digest_chars"] = static_cast<double>(bytes);
    platform::setStandardUserDefaults(nullptr);
}
BENCHMARK(DigestOver10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
