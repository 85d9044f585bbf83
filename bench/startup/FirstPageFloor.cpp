// The floor of the cold-start benchmark: the least a program can do to show a page, a GTK 4
// window holding one WebKitGTK view that shows one small page, or the page of an HTML file given
// with the base address its relative links resolve against:
// `kav_first_page_floor [--tree MS [--stay]] [WIDTH HEIGHT [FILE BASE]]` (the window 800 by 600
// without a size, so that it can be given the app's). It logs the time from its process start to
// the page shown, in the reading app's words, and exits; with --tree, MS milliseconds later it
// first logs the memory of its whole process tree (itself and the engine's processes), as the app
// does with --exit-after-first-page=MS; with --stay it then stays until it is ended.

#include "platform/core/ProcessTree.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

/// Milliseconds since the kernel started this process (field 22 of /proc/self/stat, counted
/// from boot as CLOCK_BOOTTIME is); -1 when it cannot be read.
double millisecondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    std::getline(in, stat);
    const auto close = stat.rfind(')');
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (close == std::string::npos || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 21 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1;
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6 - startTicks * 1000.0 / ticksPerSecond;
}

/// Resident memory in KiB (VmRSS of /proc/self/status), -1 when unknown.
long long residentKilobytes() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    }
    return -1;
}

struct Run {
    GMainLoop* loop = nullptr;
    int status = 1;
    /// --tree MS: the wait before the tree's memory; negative without.
    int treeAfterMs = -1;
    bool stay = false;
    /// The limit on the first page, while it runs.
    guint timeout = 0;
};

gboolean logTreeMemory(gpointer data) {
    auto* run = static_cast<Run*>(data);
    std::printf("floor: whole tree %ld KiB (proportional set size), %ld KiB alone, after the first page; %zu page "
                "processes\n",
                platform::ProcessTree::treeProportionalKilobytes(getpid()), platform::ProcessTree::treeAloneKilobytes(getpid()),
                platform::ProcessTree::descendantsNamed(getpid(), "WebKitWebProces").size());
    std::fflush(stdout);
    if (!run->stay) g_main_loop_quit(run->loop);
    return G_SOURCE_REMOVE;
}

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    auto* run = static_cast<Run*>(data);
    std::printf("floor: first page shown %lld ms after process start; resident %lld KiB\n",
                static_cast<long long>(millisecondsSinceProcessStart()), residentKilobytes());
    std::fflush(stdout);
    run->status = 0;
    if (run->timeout) g_source_remove(run->timeout);
    run->timeout = 0;
    if (run->treeAfterMs >= 0) {
        g_timeout_add(static_cast<guint>(run->treeAfterMs), &logTreeMemory, run);
        return;
    }
    g_main_loop_quit(run->loop);
}

gboolean onTimeout(gpointer data) {
    std::fprintf(stderr, "floor: no page shown in time\n");
    static_cast<Run*>(data)->timeout = 0;
    g_main_loop_quit(static_cast<Run*>(data)->loop);
    return G_SOURCE_REMOVE;
}

/// The HTML of the file, or nullopt when it cannot be read.
std::optional<std::string> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    Run run;
    int first = 1;
    if (argc >= 3 && std::string(argv[1]) == "--tree") {
        run.treeAfterMs = std::atoi(argv[2]);
        first = 3;
        if (argc > first && std::string(argv[first]) == "--stay") {
            run.stay = true;
            ++first;
        }
    }
    const int given = argc - first;
    const int width = given >= 2 ? std::atoi(argv[first]) : 800;
    const int height = given >= 2 ? std::atoi(argv[first + 1]) : 600;
    std::string html =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Floor</title></head>"
        "<body><h1>Genesis 1</h1><p>In the beginning, God created the heavens and the earth.</p></body></html>";
    std::string base = "file:///";
    if (given == 4) {
        auto page = readFile(argv[first + 2]);
        if (!page) {
            std::fprintf(stderr, "floor: cannot read %s\n", argv[first + 2]);
            return 2;
        }
        html = std::move(*page);
        base = argv[first + 3];
    }
    if ((given != 0 && given != 2 && given != 4) || width <= 0 || height <= 0 || run.treeAfterMs > 60000) {
        std::fprintf(stderr, "usage: %s [--tree MS [--stay]] [WIDTH HEIGHT [FILE BASE]]\n", argv[0]);
        return 2;
    }
    gtk_init();
    run.loop = g_main_loop_new(nullptr, FALSE);
    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    GtkWidget* view = webkit_web_view_new();
    gtk_window_set_child(GTK_WINDOW(window), view);
    g_signal_connect(view, "load-changed", G_CALLBACK(&onLoadChanged), &run);
    gtk_window_present(GTK_WINDOW(window));
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), html.c_str(), base.c_str());
    // Only until the first page: a staying floor is ended by whoever started it.
    run.timeout = g_timeout_add_seconds(60, &onTimeout, &run);
    g_main_loop_run(run.loop);
    gtk_window_destroy(GTK_WINDOW(window));
    g_main_loop_unref(run.loop);
    return run.status;
}
