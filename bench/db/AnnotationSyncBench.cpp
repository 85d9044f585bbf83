// A first synchronisation: 5,000 local and 5,000 remote annotations (half of the ids on both
// sides) merged by the pure merge and the winners saved in the reader's database, beside a bare
// bulk insert of the same number of rows in the same run; and the merge alone.
#include "annotations/AnnotationMerge.h"
#include "DB/AnnotationSchema.h"
#include "DB/DBManager.h"
#include "rizezivor/annotations/Annotation.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace std::chrono_literals;
constexpr int kCount = 5000;
const common::Date kBase{std::chrono::sys_days{std::chrono::year{2024} / 3 / 1}};

std::shared_ptr<rizezivor::Annotation> note(const std::string& id, common::Date date) {
    auto a = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::NOTE);
    a->setId(common::String::fromUtf8(id));
    a->setText(common::String(std::u16string(80, u'n')));
    a->setDateModified(date);
    return a;
}

/// A reader's database in a fresh folder of its own.
struct FreshDatabase {
    FreshDatabase() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-sync-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        database.initialiseDatabase();
    }
    ~FreshDatabase() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    app::DBManager database;
};

void FirstSyncMergeAndSave(benchmark::State& state) {
    rizezivor::Annotations local;
    std::vector<app::RemoteAnnotation> remote;
    for (int i = 0; i < kCount; ++i) {
        local.add(note(std::string("l").append(std::to_string(i)), kBase + std::chrono::seconds(i)));
        const std::string id = std::string(i % 2 ? "l" : "r").append(std::to_string(i));
        remote.push_back({note(id, kBase + std::chrono::seconds(i + (i % 4 == 1 ? 1 : -1))), kBase});
    }
    for (auto _ : state) {
        state.PauseTiming();
        FreshDatabase fresh;
        state.ResumeTiming();
        auto merged = app::AnnotationMerge::merge(local, remote);
        if (!fresh.database.saveAnnotationsToDatabase(merged.toSave)) state.SkipWithError("save failed");
        benchmark::DoNotOptimize(merged.toUpload.size());
    }
}
BENCHMARK(FirstSyncMergeAndSave)->Unit(benchmark::kMillisecond);

/// The merge alone, records in and saves, uploads and watermark out (its goal: 10 ms).
void FirstSyncMergeOnly(benchmark::State& state) {
    rizezivor::Annotations local;
    std::vector<app::RemoteAnnotation> remote;
    for (int i = 0; i < kCount; ++i) {
        local.add(note(std::string("l").append(std::to_string(i)), kBase + std::chrono::seconds(i)));
        const std::string id = std::string(i % 2 ? "l" : "r").append(std::to_string(i));
        remote.push_back({note(id, kBase + std::chrono::seconds(i + (i % 4 == 1 ? 1 : -1))), kBase});
    }
    for (auto _ : state) {
        auto merged = app::AnnotationMerge::merge(local, remote);
        benchmark::DoNotOptimize(merged.toUpload.size());
    }
}
BENCHMARK(FirstSyncMergeOnly)->Unit(benchmark::kMillisecond);

void BareBulkInsert(benchmark::State& state) {
    rizezivor::Annotations rows;
    for (int i = 0; i < kCount; ++i)
        rows.add(note(std::string("r").append(std::to_string(i)), kBase + std::chrono::seconds(i)));
    for (auto _ : state) {
        state.PauseTiming();
        FreshDatabase fresh;
        state.ResumeTiming();
        if (!fresh.database.saveAnnotationsToDatabase(rows)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BareBulkInsert)->Unit(benchmark::kMillisecond);

/// The floor of the save: the same number of rows of the same table and sizes written by a bare
/// sqlite3 loop (one prepared statement, one transaction) into a fresh file, with no records
/// turned into rows.
void BareSqliteBulkInsert(benchmark::State& state) {
    const std::string details = "{\"text\":\"" + std::string(80, 'n') + "\"}";
    for (auto _ : state) {
        state.PauseTiming();
        FreshDatabase fresh;
        const std::string file = (fresh.folder / "bare.db").string();
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, app::AnnotationSchema::CREATE, nullptr, nullptr, nullptr);
        sqlite3_exec(db, app::AnnotationSchema::CREATE_PAGE_INDEX, nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, app::AnnotationSchema::REPLACE, -1, &insert, nullptr);
        for (int i = 0; i < kCount; ++i) {
            const std::string id = std::string("r").append(std::to_string(i));
            sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, "2024-03-01 00:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_null(insert, 3);
            sqlite3_bind_text(insert, 4, "note", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, details.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 6, 0);
            if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
        sqlite3_close(db);
    }
}
BENCHMARK(BareSqliteBulkInsert)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
