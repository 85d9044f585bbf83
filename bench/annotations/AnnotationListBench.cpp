// The annotation list of 10,000 notes over three book collections: read from the reader's
// database, filtered and sorted (by book, by date) and written as the list page; and the page
// shown in the list's own web view in a window, timed to its load-finished, beside a bare web
// view loading the same page in the same run ("floor_ms", "shown_per_floor"). The window part
// runs only under a display (xvfb-run -a); meaningful only in a build without sanitizers.

#include "../reading/BareWebView.h"

#include "DB/DBManager.h"
#include "annotations/AnnotationManager.h"
#include "context/Vedodurod.h"
#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "ios/AnnotationsManagerIOS.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/Url.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"
#include "screenkit/HtmlContentView.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using common::String;
using Clock = std::chrono::steady_clock;

constexpr int kAnnotations = 10000;
constexpr int kCollections = 3;
constexpr int kBooks = 66;
constexpr int kChaptersPerBook = 18;

std::string bookId(int book) { return std::string("B").append(std::to_string(10 + book)); }
std::string collectionId(int c) { return "C0" + std::to_string(1 + c); }

/// A library of three book collections of 66 books and a reader's database of 10,000 notes
/// spread over them, with dates in no particular order, in a temporary folder.
struct Library {
    platform::ManualMainQueue queue;
    platform::MemoryUserDefaults defaults;
    std::filesystem::path root;
    std::shared_ptr<ios::AppLibraryIOS> library;
    std::shared_ptr<app::Vedodurod> context;
    std::shared_ptr<rizezivor::AnnotationsDisplayWriter> writer;

    Library() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-list-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        std::filesystem::create_directories(root / "assets");
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&defaults);
        library = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
        context = app::Vedodurod::create(library);
        app::Vedodurod::setSharedInstance(context);
        app::runtimeAssetsUrl() = root / "assets";
        for (int c = 0; c < kCollections; ++c) {
            auto collection = library->addBookCollection(String::fromUtf8(collectionId(c)));
            for (int b = 0; b < kBooks; ++b) collection->addBook(String::fromUtf8(bookId(b)));
        }
        writer = std::make_shared<rizezivor::AnnotationsDisplayWriter>(library);
        app::DBManager::sharedInstance().initialiseDatabase();
        app::AnnotationManager::sharedInstance().setSyncAllowed([] { return false; });
        writeAnnotations();
    }
    ~Library() {
        app::Vedodurod::setSharedInstance(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    static void writeAnnotations() {
        const common::Date base{std::chrono::sys_days{std::chrono::year{2024} / 3 / 1}};
        rizezivor::Annotations annotations;
        for (int i = 0; i < kAnnotations; ++i) {
            auto note = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::NOTE);
            const int c = i % kCollections;
            const int b = (i / kCollections) % kBooks;
            const int n = 1 + (i / (kCollections * kBooks)) % kChaptersPerBook;
            note->setReference(std::make_shared<rizezivor::Reference>(String::fromUtf8(
                collectionId(c) + "|" + bookId(b) + "." + std::to_string(n) + "." + std::to_string(1 + i % 30))));
            note->setText(u"A note of the reader, a sentence or two long, as most notes are.");
            note->setDateModified(base + std::chrono::seconds((i * 7919) % kAnnotations));
            annotations.add(note);
        }
        if (!app::DBManager::sharedInstance().saveAnnotationsToDatabase(annotations)) std::abort();
    }

    /// The list page as the list screen writes it: all rows read, the notes sorted, the page.
    String listPage(const String& order) const {
        auto list = app::AnnotationManager::sharedInstance().loadAllAnnotationsByTypeSorted(*writer, u"note", order);
        return writer->getHtmlForAnnotations(list, rizezivor::AnnotationType::NOTE);
    }
    /// What the list screen does once the page is handed on: the list it replaced is freed.
    static void releasePreviousList() { app::AnnotationManager::sharedInstance().releasePreviousList(); }
};

Library& shared() {
    static Library library;
    return library;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

const String kOrders[] = {u"book", u"date-modified"};

/// The page listed (read, sorted, written, and the page's text freed); the previous list,
/// which the screen frees once the page is handed on, is freed outside the time and its
/// time reported apart ("previous_freed_ms").
void BM_AnnotationListPage(benchmark::State& state) {
    const Library& library = shared();
    const String order = kOrders[state.range(0)];
    std::size_t bytes = 0;
    std::vector<double> freed;
    for (auto _ : state) {
        {
            const String page = library.listPage(order);
            bytes = static_cast<std::size_t>(page.size());
            benchmark::DoNotOptimize(bytes);
        }
        state.PauseTiming();
        const auto start = Clock::now();
        Library::releasePreviousList();
        freed.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.ResumeTiming();
    }
    state.counters["page_chars"] = static_cast<double>(bytes);
    state.counters["previous_freed_ms"] = median(freed);
}
BENCHMARK(BM_AnnotationListPage)->ArgName("by_date")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The parts of the list page apart: the read of every row, the filter and sort, the writing.
void BM_AnnotationListRead(benchmark::State& state) {
    shared();
    for (auto _ : state) {
        rizezivor::Annotations all;
        app::DBManager::sharedInstance().readAllAnnotationsFromDatabase(all, true);
        benchmark::DoNotOptimize(all.size());
    }
}
BENCHMARK(BM_AnnotationListRead)->Unit(benchmark::kMillisecond);

void BM_AnnotationListSortAndWrite(benchmark::State& state) {
    const Library& library = shared();
    auto all = std::make_shared<rizezivor::Annotations>();
    app::DBManager::sharedInstance().readAllAnnotationsFromDatabase(*all, true);
    const auto order = ios::AnnotationsManagerIOS::getSortOrder(kOrders[state.range(0)]);
    const auto type = ios::AnnotationsManagerIOS::getType(u"note");
    for (auto _ : state) {
        auto sorted = library.writer->filterAndSortAnnotations(all, type, order);
        benchmark::DoNotOptimize(library.writer->getHtmlForAnnotations(sorted, rizezivor::AnnotationType::NOTE).size());
    }
}
BENCHMARK(BM_AnnotationListSortAndWrite)->ArgName("by_date")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The page written and shown in the list screen's web view (in a window of its own), to its
/// load-finished; each followed by a bare web view loading the same HTML with the same base.
void BM_AnnotationListShown(benchmark::State& state) {
    const Library& library = shared();
    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    app::HtmlContentView content;
    int loads = 0;
    content.onLoaded = [&loads] { ++loads; };
    content.load(u"<p>warming up</p>");
    if (!content.nativeWidget()) {
        gtk_window_destroy(GTK_WINDOW(window));
        state.SkipWithError("no web view");
        return;
    }
    gtk_window_set_child(GTK_WINDOW(window), static_cast<GtkWidget*>(content.nativeWidget()));
    gtk_window_present(GTK_WINDOW(window));
    platform::GtkScreenWindow::processEventsUntil([&] { return loads > 0; }, 10000);
    benchsupport::BareWebView floor;
    const std::string base = platform::Url::fromFilePath(app::Vedodurod::getBaseAssetsPath().toUtf8() + "/").toUtf8();
    std::vector<double> floors, ratios;
    for (auto _ : state) {
        const int seen = loads;
        const auto start = Clock::now();
        const String page = library.listPage(u"book");
        content.load(page);
        Library::releasePreviousList();
        if (!platform::GtkScreenWindow::processEventsUntil([&] { return loads > seen; }, 10000)) {
            state.SkipWithError("the list page did not load");
            break;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double floorSeconds = floor.timedLoad(page.toUtf8(), base);
        if (floorSeconds < 0) {
            state.SkipWithError("the bare view did not load");
            break;
        }
        state.SetIterationTime(seconds);
        floors.push_back(floorSeconds * 1000);
        ratios.push_back(seconds / floorSeconds);
    }
    state.counters["floor_ms"] = median(floors);
    state.counters["shown_per_floor"] = median(ratios);
    gtk_window_destroy(GTK_WINDOW(window));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (gtk_init_check()) {
        benchmark::RegisterBenchmark("BM_AnnotationListShown", BM_AnnotationListShown)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(2);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
