#pragma once

// The reading screen over a publication, shown in a real window for a whole benchmark run, and
// the run itself: GTK, the engine's page process started early as the app starts it, the
// benchmarks, and the engine stopped again. Runs under a display (xvfb-run -a).

#include "context/Vedodurod.h"
#include "reading/RizezivorViewController.h"
#include "tabs/TabViewController.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/testing/GLibMessageWatch.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/web/WebKitWebView.h"
#include "rizezivor/library/Reference.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace benchsupport {

/// The middle of the values (the mean of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct ReadingWindow {
    platform::GLibMainQueue queue;
    platform::MemoryUserDefaults defaults;
    std::shared_ptr<app::RizezivorViewController> screen;
    /// The reading screen's tab container, for benchmarks that drive its pager.
    std::weak_ptr<app::TabViewController> tabs;
    std::unique_ptr<platform::GtkScreenWindow> window;
    int pagesShown = 0;

    explicit ReadingWindow(const std::filesystem::path& publication) {
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&defaults);
        app::runtimeAssetsUrl() = publication;
        app::Vedodurod::resetSharedInstance();
        app::RizezivorViewController::setTabContainerFactory([this] {
            auto container = std::make_shared<app::TabViewController>();
            tabs = container;
            return app::RizezivorViewController::TabContainer{container, container};
        });
        app::RizezivorViewController::setPageLoadedObserver([this](bool) { ++pagesShown; });
        screen = std::make_shared<app::RizezivorViewController>();
        window = std::make_unique<platform::GtkScreenWindow>(screen);
        window->show();
        waitForPage(0);
    }

    /// Runs the window until a page after the first `seen` has loaded; false after 10 s.
    bool waitForPage(int seen) {
        return platform::GtkScreenWindow::processEventsUntil([&] { return pagesShown > seen; }, 10000);
    }

    /// Seconds from the request to the page's load-finished; negative when none came.
    template <typename Request>
    double timed(Request request) {
        const int seen = pagesShown;
        const auto start = std::chrono::steady_clock::now();
        request();
        if (!waitForPage(seen)) return -1;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    /// Goes to the reference as the iteration's timed step; false (the benchmark stopped with
    /// an error) when no page loaded.
    bool timedJump(benchmark::State& state, const rizezivor::Reference& target) {
        const double seconds = timed([&] { screen->gotoReference(target, false); });
        if (seconds < 0) {
            state.SkipWithError("no page loaded");
            return false;
        }
        state.SetIterationTime(seconds);
        return true;
    }
};

/// Shows the publication in a window, lets `ready` prepare it, and runs the benchmarks; the
/// program's exit status, 1 where GLib or GTK told of a caller's fault (its closing included).
inline int runShowing(int argc, char** argv, const char* program, const std::filesystem::path& publication,
                      const std::function<void(ReadingWindow&)>& ready) {
    setenv("GDK_DEBUG", "gl-disable", 0);
    // A message of GLib or GTK that tells of a caller's fault fails the run, its closing included.
    platform::testsupport::GLibMessageWatch::install();
    if (!platform::GtkScreenWindow::initialize()) {
        std::fprintf(stderr, "%s: no display; run under xvfb-run -a\n", program);
        return 1;
    }
    // As the app does: one page process started early, which every page's view then shares.
    platform::WebKitWebView::prewarm();
    {
        ReadingWindow reader(publication);
        ready(reader);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    platform::WebKitWebView::endPrewarm();
    const auto faults = platform::testsupport::GLibMessageWatch::take();
    for (const std::string& fault : faults) std::fprintf(stderr, "%s: a caller's fault: %s\n", program, fault.c_str());
    return faults.empty() ? 0 : 1;
}

}  // namespace benchsupport
