/*
 * Quits the program loop on a page report, a load error or a timeout, with the exit status that
 * fits. The constructor hands out two process-wide observers and a timer that all hold this
 * object's address, and the destructor takes them back, so the loop must outlive this object. When
 * a memory delay is set, a chapter page starts a second timer that does the quitting instead.
 */
#include "startup/FirstPageExit.h"

#include "reading/RizezivorViewController.h"
#include "startup/ProcessEntry.h"
#include "startup/ProgramLoop.h"
#include "startup/StartupViewController.h"
#include "common/lang/Log.h"
#include "platform/core/ProcessTree.h"

#include <unistd.h>

#include <string>

namespace app {

FirstPageExit::FirstPageExit(ProgramLoop& loop, std::chrono::steady_clock::time_point mainEntered,
                             std::optional<int> treeMemoryAfterMs)
    : mLoop(loop), mMainEntered(mainEntered), mTreeMemoryAfterMs(treeMemoryAfterMs) {
    RizezivorViewController::setPageLoadedObserver([this](bool chapterPage) { pageLoaded(chapterPage); });
    StartupViewController::setLoadErrorObserver([this](const common::String&) {
        KAV_LOG_ERROR("Main: the publication cannot be opened; no chapter page to show");
        mLoop.quit(1);
    });
    mTimeout = g_timeout_add_seconds(
        FirstPageTimeoutSeconds,
        [](gpointer data) -> gboolean {
            auto* exit = static_cast<FirstPageExit*>(data);
            KAV_LOG_ERROR("Main: no chapter page loaded in time");
            // Returning G_SOURCE_REMOVE destroys the source, so the id is forgotten here;
            // otherwise the destructor would try to remove a source that is gone.
            exit->mTimeout = 0;
            exit->mLoop.quit(1);
            return G_SOURCE_REMOVE;
        },
        this);
}

FirstPageExit::~FirstPageExit() {
    if (mTimeout) g_source_remove(mTimeout);
    if (mTreeMemory) g_source_remove(mTreeMemory);
    RizezivorViewController::setPageLoadedObserver({});
    StartupViewController::setLoadErrorObserver({});
}

void FirstPageExit::pageLoaded(bool chapterPage) {
    // The reading screen may report more pages while the loop still runs; only the first report is
    // logged and decides the status, and no second memory timer is started.
    if (mFirstPageSeen) return;
    mFirstPageSeen = true;
    const auto sinceStart = static_cast<long long>(ProcessEntry::millisecondsSinceProcessStart(mMainEntered));
    const auto sinceMain = static_cast<long long>(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mMainEntered).count());
    if (chapterPage) {
        // A program started through exec keeps the start time of the process it replaced: the
        // time since main is given too.
        KAV_LOG_INFO("Main: first chapter page loaded " + std::to_string(sinceStart) + " ms after process start (" +
                     std::to_string(sinceMain) + " ms after main); resident " +
                     std::to_string(ProcessEntry::residentKilobytes()) + " KiB");
    } else {
        KAV_LOG_ERROR("Main: the reading screen has no chapter page to show");
    }
    if (chapterPage && mTreeMemoryAfterMs) {
        logTreeMemoryLater(*mTreeMemoryAfterMs);
        // The loop goes on running here, which lets the neighbouring pages load; the timer just
        // started quits it with 0.
        return;
    }
    mLoop.quit(chapterPage ? 0 : 1);
}

/// The memory of the program and of every process it started (the engine's), once the pager's
/// neighbours have loaded; then exit.
void FirstPageExit::logTreeMemoryLater(int afterMs) {
    mTreeMemory = g_timeout_add(
        static_cast<guint>(afterMs),
        [](gpointer data) -> gboolean {
            auto* exit = static_cast<FirstPageExit*>(data);
            exit->mTreeMemory = 0;
            // The figures are read when the timer fires, not when the page loaded. Linux keeps at
            // most 15 characters of a process name, so WebKitWebProcess is looked up without its
            // last letter.
            KAV_LOG_INFO("Main: whole tree " + std::to_string(platform::ProcessTree::treeProportionalKilobytes(getpid())) +
                         " KiB (proportional set size), " +
                         std::to_string(platform::ProcessTree::treeAloneKilobytes(getpid())) +
                         " KiB alone, after the first chapter page; " +
                         std::to_string(platform::ProcessTree::descendantsNamed(getpid(), "WebKitWebProces").size()) +
                         " page processes");
            exit->mLoop.quit(0);
            return G_SOURCE_REMOVE;
        },
        this);
}

}  // namespace app
