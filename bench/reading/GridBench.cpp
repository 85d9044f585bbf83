// The chapter and verse grids over the reading screen in a real window: the chapter grid of
// Psalms (150 captions) and the verse grid of Psalm 119 (176 buttons), each timed from the tap
// that opens it to its last button drawn. Runs under a display (xvfb-run -a); meaningful only in
// a build without sanitizers.

#include "ReadingWindow.h"

#include "bookselector/ChapterCollectionViewController.h"
#include "bookselector/VerseCollectionViewController.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "platform/ui/NavigationController.h"

#include <gtk/gtk.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using Reader = benchsupport::ReadingWindow;
using Clock = std::chrono::steady_clock;

// Times two grids opening over one shared reading screen. The main function stores that screen's
// reader here, and both benchmarks and their helpers reach the window through it, so it must be
// set before any of them runs. Each round takes the clock, opens a grid, runs the event loop until
// the grid's last button has a size, records the time and then puts the screen back for the next
// round.
Reader* gGridReader = nullptr;

// Searches depth first, the root included, and returns the first widget of that name, or null for
// a null root or no match.
GtkWidget* benchWidgetNamed(GtkWidget* root, const char* name) {
    if (!root) return nullptr;
    if (std::string(name) == gtk_widget_get_name(root)) return root;
    for (GtkWidget* child = gtk_widget_get_first_child(root); child; child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* found = benchWidgetNamed(child, name)) return found;
    }
    return nullptr;
}

/// Runs the window until the widget of that name is drawn with a size; false after 10 s.
bool drawnWithin(const char* name) {
    auto* window = static_cast<GtkWidget*>(gGridReader->window->nativeWindow());
    // The tree is searched afresh at each check, because the grid's widgets may not exist yet when
    // the wait begins.
    return platform::GtkScreenWindow::processEventsUntil(
        [&] {
            GtkWidget* found = benchWidgetNamed(window, name);
            return found && gtk_widget_get_mapped(found) && gtk_widget_get_width(found) > 0;
        },
        10000);
}

// Null when there is no current collection or it has no PSA. Both benchmarks call this before
// their loops, so loading the book is not part of a measured time.
std::shared_ptr<app::Book> psalms() {
    auto collection = app::Vedodurod::sharedInstance()->getBookManager().getCurrentBookCollection();
    auto book = collection ? collection->getBookById(u"PSA") : nullptr;
    if (book) collection->loadBookIfNotAlready(book);
    return book;
}

void closeGrid() {
    gGridReader->screen->dismiss(false);
    platform::GtkScreenWindow::processEvents(5);
}

void BM_ChapterGridPsalmsTapToShown(benchmark::State& state) {
    auto book = psalms();
    if (!book) {
        state.SkipWithError("no Psalms in the sample");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        auto grid = app::ChapterCollectionViewController::presentChapterGrid(*gGridReader->screen, book, false, nullptr,
                                                                            nullptr);
        if (!grid || !drawnWithin("chapter_150")) {
            state.SkipWithError("the grid was not drawn");
            break;
        }
        // Taken before closeGrid, so that dismissing the grid and its event processing stay out of
        // the result.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        closeGrid();
    }
}
// Manual time reports only what SetIterationTime was given: 20 openings a repetition, 60 in all.
BENCHMARK(BM_ChapterGridPsalmsTapToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)
    ->Repetitions(3)->ReportAggregatesOnly(true);

void BM_VerseGridPsalm119TapToShown(benchmark::State& state) {
    auto book = psalms();
    // The chapter grid is opened once, outside the timing; each round measures only the step from
    // chapter 119 to its verses.
    auto grid = book ? app::ChapterCollectionViewController::presentChapterGrid(*gGridReader->screen, book, false,
                                                                                nullptr, nullptr)
                     : nullptr;
    if (!grid || !drawnWithin("chapter_119")) {
        state.SkipWithError("the grid was not drawn");
        return;
    }
    app::ChapterCollectionViewCell cell;
    for (int i = 0; i < grid->collectionView_numberOfItemsInSection(); ++i) {
        // Matched by chapter number, so the cell's position in the grid does not matter.
        if (grid->collectionView_cellForItemAt(i).chapter == 119) cell = grid->collectionView_cellForItemAt(i);
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!grid->selectChapter(cell) || !drawnWithin("verse_176")) {
            state.SkipWithError("the verse grid was not drawn");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // Back to the chapter grid before the next round: a verse_176 still mapped would end the
        // next wait at once.
        grid->navigationController()->popViewController(false);
        platform::GtkScreenWindow::processEvents(5);
    }
    closeGrid();
}
BENCHMARK(BM_VerseGridPsalm119TapToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)
    ->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runShowing(argc, argv, "kav_grid_bench", KAV_SAMPLE_FOLDER, [](Reader& reader) {
        gGridReader = &reader;
    });
}
