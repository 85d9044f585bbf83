// Chapter turns on the reading screen in a real window, each timed from the request to the new
// page's load-finished, alternately with the pointer resting outside the window and over the
// page, moved there through the display server before the turn (not timed, nor a moment to let
// its motion be handled): what the window does for a pointer at rest over pages that are turned
// in under it, as the ratio of the two medians. Runs under a display of at least 1280 by 1024 (xvfb-run -a gives it); meaningful only
// in a build without sanitizers.

#include "ReadingWindow.h"

#include "platform/ui/GtkScreenWindow.h"

#include <benchmark/benchmark.h>

#include <gdk/x11/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

benchsupport::ReadingWindow* gReader = nullptr;

/// Moves the pointer to that point of the reading window through the display server (as a
/// reader's hand does, so that the window hears of the move) and waits for the move to arrive.
bool restPointerAt(int x, int y) {
    auto* window = static_cast<GtkWidget*>(gReader->window->nativeWindow());
    GdkDisplay* display = gdk_display_get_default();
    GdkSurface* surface = window ? gtk_native_get_surface(GTK_NATIVE(window)) : nullptr;
    if (!GDK_IS_X11_DISPLAY(display) || !surface) return false;
    // Seen in and outside the window alike: the pointer's device reports the move.
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    double atX = -1, atY = -1;
    Display* x11 = gdk_x11_display_get_xdisplay(display);
    XWarpPointer(x11, None, gdk_x11_surface_get_xid(surface), 0, 0, 0, 0, x, y);
    XFlush(x11);
    return platform::GtkScreenWindow::processEventsUntil(
        [&] {
            gdk_surface_get_device_position(surface, pointer, &atX, &atY, nullptr);
            return std::abs(atX - x) < 1 && std::abs(atY - y) < 1;
        },
        2000);
}

/// Turns alternately with the pointer resting outside the window and over the page; the
/// medians of each and their ratio.
void BM_ChapterTurnWithThePointerAtRest(benchmark::State& state) {
    int width = 0, height = 0;
    if (auto* window = static_cast<GtkWidget*>(gReader->window->nativeWindow())) {
        width = gtk_widget_get_width(window);
        height = gtk_widget_get_height(window);
    }
    std::vector<double> outside, overPage;
    bool over = false;
    for (auto _ : state) {
        // Over the page: the middle of the window; outside: past its bottom right corner. The
        // move and its motion's handling are not timed.
        state.PauseTiming();
        const bool rests = width > 0 && (over ? restPointerAt(width / 2, height / 2) : restPointerAt(width + 100, height + 100));
        platform::GtkScreenWindow::processEventsUntil([] { return false; }, 100);
        state.ResumeTiming();
        if (!rests) {
            state.SkipWithError("no X11 display for the pointer");
            break;
        }
        const double seconds = gReader->timed([] {
            auto& screen = *gReader->screen;
            if (!screen.loadNextChapter()) screen.moveToNeighbouringBook(true);
        });
        if (seconds < 0) {
            state.SkipWithError("no page loaded");
            break;
        }
        state.SetIterationTime(seconds);
        (over ? overPage : outside).push_back(seconds * 1000);
        over = !over;
    }
    state.counters["outside_ms"] = benchsupport::median(outside);
    state.counters["over_page_ms"] = benchsupport::median(overPage);
    const double outsideMs = benchsupport::median(outside);
    state.counters["over_page_per_outside"] = outsideMs > 0 ? benchsupport::median(overPage) / outsideMs : 0;
}
BENCHMARK(BM_ChapterTurnWithThePointerAtRest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)
    ->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runShowing(argc, argv, "kav_pointer_turn_bench", std::filesystem::path(KAV_SAMPLE_FOLDER),
                                    [](benchsupport::ReadingWindow& reader) { gReader = &reader; });
}
