// What the local database costs when a chapter is shown: its annotations read from a reader's
// database of 10,000 annotations, and the items of three displayed resource collections read
// from the publication's database, each operation opening and closing its file as the app does.
// Meaningful only in a build without sanitizers (README: build/release).

#include "DB/DBManager.h"
#include "DB/ResourcesManager.h"
#include "context/Vedodurod.h"
#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceConfig.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using common::String;

constexpr int kAnnotations = 10000;
constexpr int kBooks = 66;
constexpr int kChaptersPerBook = 18;  // 1,188 chapters: about a Bible's
constexpr int kCollections = 3;
constexpr int kItemsPerChapter = 3;

std::string benchBookId(int book) { return std::string("B").append(std::to_string(10 + book)); }

/// A library with three displayed resource collections, its publication's database and a
/// reader's database of 10,000 annotations spread over the chapters, in a temporary folder.
struct Publication {
    platform::ManualMainQueue queue;
    platform::MemoryUserDefaults defaults;
    std::filesystem::path root;
    std::shared_ptr<ios::AppLibraryIOS> library;
    std::shared_ptr<app::Vedodurod> context;
    std::shared_ptr<rizezivor::BookCollection> collection;
    std::shared_ptr<rizezivor::Book> book;
    std::shared_ptr<rizezivor::Chapter> chapter;
    app::ResourcesManager resources;

    Publication() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-db-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        std::filesystem::create_directories(root / "assets");
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&defaults);
        library = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
        library->setDatabaseFilename(u"assets.db");
        context = app::Vedodurod::create(library);
        app::Vedodurod::setSharedInstance(context);
        app::runtimeAssetsUrl() = root / "assets";
        collection = library->addBookCollection(u"C01");
        for (int i = 0; i < kCollections; ++i) {
            const String id = String::fromUtf8(std::string("R").append(std::to_string(i)));
            library->getResourceCollections().add(id);
            collection->getResourceConfig().getOrAddResourceCollectionConfigFromId(id)->setDisplayed(true);
        }
        book = collection->addBook(String::fromUtf8(benchBookId(40)));
        chapter = book->getOrAddChapter(5);
        writeResources();
        app::DBManager::sharedInstance().initialiseDatabase();
        writeAnnotations();
    }
    ~Publication() {
        app::Vedodurod::setSharedInstance(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void writeResources() const {
        sqlite3* db = nullptr;
        sqlite3_open((root / "assets" / "assets.db").c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE resources (resource_id INTEGER, collection_index INTEGER, resource_name TEXT, "
                     "book TEXT, chapter INTEGER, reference TEXT, content TEXT); BEGIN;",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO resources VALUES (?, ?, 'Note', ?, ?, ?, ?)", -1, &insert, nullptr);
        int id = 0;
        for (int c = 0; c < kCollections; ++c) {
            for (int b = 0; b < kBooks; ++b) {
                for (int n = 1; n <= kChaptersPerBook; ++n) {
                    for (int v = 1; v <= kItemsPerChapter; ++v) {
                        const std::string reference = benchBookId(b) + "." + std::to_string(n) + "." + std::to_string(v);
                        sqlite3_bind_int(insert, 1, ++id);
                        sqlite3_bind_int(insert, 2, c);
                        sqlite3_bind_text(insert, 3, benchBookId(b).c_str(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_int(insert, 4, n);
                        sqlite3_bind_text(insert, 5, reference.c_str(), -1, SQLITE_TRANSIENT);
                        sqlite3_bind_text(insert, 6, "\\p A study note of two lines.\n\\p The second line.", -1,
                                          SQLITE_STATIC);
                        sqlite3_step(insert);
                        sqlite3_reset(insert);
                    }
                }
            }
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    void writeAnnotations() const {
        rizezivor::Annotations annotations;
        for (int i = 0; i < kAnnotations; ++i) {
            auto note = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::NOTE);
            const int b = i % kBooks;
            const int n = 1 + (i / kBooks) % kChaptersPerBook;
            note->setReference(std::make_shared<rizezivor::Reference>(
                String::fromUtf8("C01|" + benchBookId(b) + "." + std::to_string(n) + "." + std::to_string(1 + i % 30))));
            note->setText(u"A note of the reader, a sentence or two long, as most notes are.");
            note->setSectionId(String::fromUtf8(std::string("v").append(std::to_string(1 + i % 30))));
            note->setDateModified(common::DateUtils::getCurrentDate());
            annotations.add(note);
        }
        if (!app::DBManager::sharedInstance().saveAnnotationsToDatabase(annotations)) std::abort();
    }
};

Publication& publication() {
    static Publication shared;
    return shared;
}

const String kPage = String::fromUtf8("C01|" + benchBookId(40) + ".5");

void BM_ChapterAnnotations(benchmark::State& state) {
    auto& db = app::DBManager::sharedInstance();
    publication();
    for (auto _ : state) {
        rizezivor::Annotations read;
        db.readChapterAnnotationsFromDatabase(read, kPage);
        benchmark::DoNotOptimize(read.size());
    }
}
BENCHMARK(BM_ChapterAnnotations)->Unit(benchmark::kMicrosecond);

/// The peer of the chapter read: a bare sqlite3 loop over the same rows (open, the same query,
/// every column read, close), without turning rows into annotations.
void BM_ChapterRowsBareSqlite(benchmark::State& state) {
    publication();
    const auto file = *app::DBManager::sharedInstance().getDatabaseUrl();
    const std::string page = kPage.toUtf8();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT \"id\", \"date\", \"page\", \"type\", \"details\", \"deleted\" FROM \"annotations\" "
                           "WHERE \"deleted\" = 0 AND \"page\" = ?",
                           -1, &select, nullptr);
        sqlite3_bind_text(select, 1, page.c_str(), -1, SQLITE_STATIC);
        std::size_t bytes = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            for (int column = 0; column < 6; ++column) bytes += static_cast<std::size_t>(sqlite3_column_bytes(select, column));
            benchmark::DoNotOptimize(sqlite3_column_text(select, 4));
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ChapterRowsBareSqlite)->Unit(benchmark::kMicrosecond);

void BM_ChapterResources(benchmark::State& state) {
    Publication& p = publication();
    for (auto _ : state) {
        p.resources.loadResourcesForChapter(p.collection, p.book, p.chapter);
        benchmark::DoNotOptimize(p.chapter->getResourceItemsList().size());
    }
}
BENCHMARK(BM_ChapterResources)->Unit(benchmark::kMicrosecond);

/// The same with the publication's database held open around the reads: what the opens cost.
void BM_ChapterResourcesHeldOpen(benchmark::State& state) {
    Publication& p = publication();
    auto& db = app::DBManager::sharedInstance();
    db.openAssetsDb();
    for (auto _ : state) {
        p.resources.loadResourcesForChapter(p.collection, p.book, p.chapter);
        benchmark::DoNotOptimize(p.chapter->getResourceItemsList().size());
    }
    db.closeAssetsDb();
}
BENCHMARK(BM_ChapterResourcesHeldOpen)->Unit(benchmark::kMicrosecond);

/// The whole chapter: both reads, as a chapter page is shown.
void BM_ChapterDisplay(benchmark::State& state) {
    Publication& p = publication();
    auto& db = app::DBManager::sharedInstance();
    for (auto _ : state) {
        rizezivor::Annotations read;
        db.readChapterAnnotationsFromDatabase(read, kPage);
        p.resources.loadResourcesForChapter(p.collection, p.book, p.chapter);
        benchmark::DoNotOptimize(read.size() + p.chapter->getResourceItemsList().size());
    }
}
BENCHMARK(BM_ChapterDisplay)->Unit(benchmark::kMicrosecond);

/// The same read without the page index, as a whole-table scan: what the index saves.
void BM_ChapterAnnotationsWithoutIndex(benchmark::State& state) {
    publication();
    auto& db = app::DBManager::sharedInstance();
    const auto file = *db.getDatabaseUrl();
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    sqlite3_exec(raw, "DROP INDEX IF EXISTS annotations_page", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    for (auto _ : state) {
        rizezivor::Annotations read;
        db.readChapterAnnotationsFromDatabase(read, kPage);
        benchmark::DoNotOptimize(read.size());
    }
}
BENCHMARK(BM_ChapterAnnotationsWithoutIndex)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
