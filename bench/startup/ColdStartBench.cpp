// Cold start to the first chapter page: the reading app started on the sample publication
// against the floor, a bare GTK 4 window with one WebKitGTK view showing one small page, and
// against the page floor, the same program showing the HTML of the app's first chapter page
// (written once per run by kav_chapter_page_html; its relative links resolve against the
// bundle's assets, the sample's files copied). All three are started anew under the display for
// every iteration, in turns. Each program reports the time from its own process start to its
// first page shown, and its resident memory then, and TreeSettleMs later (once the app's pager
// has loaded the neighbours of its page) the proportional memory of its whole process tree: the
// program with the engine's page and network processes and the sandbox helpers between. Each is
// measured alone, at its turn of the same run. The figures are the medians and the median ratios
// app / floor and app / page floor. The publication's splash time is not counted: the app
// runs on a copy of the sample whose definition asks for no splash wait. All windows have the
// app's first-start size: the app runs on fresh data folders, so it opens at that size, and the
// floors are given it, as a smaller window is a smaller job (its surfaces and the page's
// layout). Without a session bus in the environment the run starts a private one for all three,
// as a desktop has one.
// Run under a display, e.g. `xvfb-run -a build/release/bench/kav_startup_bench`.

#include "app/startup/WindowPlacement.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/types.h>

namespace {

namespace fs = std::filesystem;

/// How long after its first page each program measures its whole tree.
constexpr int TreeSettleMs = 2000;

/// The floor program's window size arguments: the app's first-start size.
std::string floorWindowSize() {
    return std::to_string(app::WindowPlacement::FirstStartWidth) + " " +
           std::to_string(app::WindowPlacement::FirstStartHeight);
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// A bundle whose assets are the sample publication with no splash wait, private data folders
/// for the programs, a session bus when there is none, and the app's first chapter page; made
/// once per run of the benchmark program.
struct Setup {
    fs::path root;
    fs::path bundle;
    fs::path chapterPage;
    std::string environment;
    std::string error;
    pid_t busPid = 0;

    Setup() {
        std::string pattern = (fs::temp_directory_path() / "kav-coldstart-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a temporary folder";
            return;
        }
        root = pattern;
        bundle = root / "bundle";
        const fs::path assets = bundle / "assets";
        const fs::path sample = KAV_SAMPLE_FOLDER;
        fs::create_directories(assets);
        // Copies, not links: the app takes no asset that is a link (its fonts would be refused).
        std::error_code copyError;
        for (const auto& entry : fs::directory_iterator(sample)) {
            if (entry.path().filename() == "Config.xml") continue;
            fs::copy(entry.path(), assets / entry.path().filename(), fs::copy_options::recursive, copyError);
            if (copyError) {
                error = "cannot copy the sample: " + copyError.message();
                return;
            }
        }
        // The app's own splash setting is "splash-screen-duration-ios"; both are set to none.
        const std::string definition = std::regex_replace(
            readAll(sample / "Config.xml"), std::regex("<feature name=\"splash-screen-duration(-ios)?\" value=\"[0-9]+\"/>"),
            "<feature name=\"splash-screen-duration\" value=\"0\"/><feature name=\"splash-screen-duration-ios\" "
            "value=\"0\"/>");
        std::ofstream(assets / "Config.xml", std::ios::binary) << definition;
        environment = "env XDG_DATA_HOME='" + (root / "data").string() + "' XDG_CONFIG_HOME='" +
                      (root / "config").string() + "' XDG_CACHE_HOME='" + (root / "cache").string() +
                      "' GDK_DEBUG=gl-disable ";
        // Where bubblewrap cannot run, the engine's sandbox is switched off for all programs alike.
        if (std::system("bwrap --ro-bind / / --unshare-all true >/dev/null 2>&1") != 0) {
            environment += "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 ";
        }
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") && !startSessionBus()) return;
        writeChapterPage();
    }
    ~Setup() {
        if (busPid > 0) kill(busPid, SIGTERM);
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
    }

    /// The floor's command that shows the app's chapter page.
    std::string pageFloorCommand() const {
        return std::string("'") + KAV_FLOOR_PROGRAM + "' --tree " + std::to_string(TreeSettleMs) + " " +
               floorWindowSize() + " '" + chapterPage.string() +
               "' 'file://" + (bundle / "assets").string() + "/'";
    }

private:
    /// A private session bus for the run; its address goes into every program's environment.
    bool startSessionBus() {
        const fs::path address = root / "bus-address";
        const fs::path pid = root / "bus-pid";
        const std::string command = "dbus-daemon --session --fork --print-address=3 --print-pid=4 3>'" +
                                    address.string() + "' 4>'" + pid.string() + "'";
        const int status = std::system(command.c_str());
        std::string text = readAll(address);
        text = text.substr(0, text.find('\n'));
        busPid = static_cast<pid_t>(std::atol(readAll(pid).c_str()));
        if (status != 0 || text.empty() || busPid <= 0) {
            error = "cannot start a session bus (dbus-daemon)";
            return false;
        }
        environment += "DBUS_SESSION_BUS_ADDRESS='" + text + "' ";
        return true;
    }

    /// The app's first chapter page, written by a program of the app's own library on the bundle.
    void writeChapterPage() {
        chapterPage = root / "chapter.html";
        const fs::path log = root / "page.log";
        const std::string command = environment + "'" + KAV_CHAPTER_PAGE_PROGRAM + "' '" + (bundle / "assets").string() +
                                    "' '" + chapterPage.string() + "' >'" + log.string() + "' 2>&1";
        std::error_code ignored;
        if (std::system(command.c_str()) != 0 || fs::file_size(chapterPage, ignored) == 0 || ignored) {
            error = "the app's chapter page could not be written: " + readAll(log);
        }
    }
};

Setup& setup() {
    static Setup made;
    return made;
}

/// What a program reports at its first page: the milliseconds before " ms after process start"
/// and its resident memory then; TreeSettleMs later, its whole tree's memory and page processes.
struct FirstPage {
    double ms = 0;
    double residentMiB = 0;
    double treeMiB = 0;
    /// The tree as if nothing else ran (shared pages counted once over the tree alone).
    double aloneMiB = 0;
    double pageProcesses = 0;
};

/// Runs the command and answers what it reports at its first page.
std::optional<FirstPage> timeToFirstPage(const std::string& command) {
    const fs::path output = setup().root / "run.log";
    const std::string line = setup().environment + command + " >'" + output.string() + "' 2>&1";
    const int status = std::system(line.c_str());
    const std::string text = readAll(output);
    std::smatch match;
    if (status != 0 || !std::regex_search(text, match, std::regex("([0-9]+) ms after process start"))) {
        std::fprintf(stderr, "%s\n%s\n", line.c_str(), text.c_str());
        return std::nullopt;
    }
    FirstPage page{std::stod(match[1].str()), 0};
    if (std::regex_search(text, match, std::regex("resident ([0-9]+) KiB"))) page.residentMiB = std::stod(match[1].str()) / 1024;
    if (std::regex_search(text, match, std::regex("whole tree ([0-9]+) KiB[^,]*, ([0-9]+) KiB alone.*; ([0-9]+) page processes"))) {
        page.treeMiB = std::stod(match[1].str()) / 1024;
        page.aloneMiB = std::stod(match[2].str()) / 1024;
        page.pageProcesses = std::stod(match[3].str());
    }
    return page;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_ColdStartToFirstPage(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    if (!setup().error.empty()) {
        state.SkipWithError(setup().error.c_str());
        return;
    }
    const std::string app = std::string("'") + KAV_READER_PROGRAM + "' --bundle '" + setup().bundle.string() +
                            "' --exit-after-first-page=" + std::to_string(TreeSettleMs);
    const std::string floor =
        std::string("'") + KAV_FLOOR_PROGRAM + "' --tree " + std::to_string(TreeSettleMs) + " " + floorWindowSize();
    const std::string pageFloor = setup().pageFloorCommand();
    // One unmeasured start of each: the first fills the data folders and the file cache.
    if (!timeToFirstPage(floor) || !timeToFirstPage(pageFloor) || !timeToFirstPage(app)) {
        state.SkipWithError("a program did not show its first page (its output is above)");
        return;
    }
    // The programs in the order of the figures; each iteration starts them in a turned order.
    enum { Floor, PageFloor, App, Programs };
    const std::string commands[Programs] = {floor, pageFloor, app};
    std::vector<double> ms[Programs];
    std::vector<double> memory[Programs];
    std::vector<double> ratios;
    std::vector<double> pageRatios;
    std::vector<double> memoryRatios;
    std::vector<double> pageMemoryRatios;
    std::vector<double> trees[Programs];
    std::vector<double> alone[Programs];
    std::vector<double> aloneRatios;
    std::vector<double> treeRatios;
    std::vector<double> pageTreeRatios;
    std::vector<double> appPageProcesses;
    int iteration = 0;
    for (auto _ : state) {
        // Each program goes first, second and last in turn, so that drift of the machine hits all.
        FirstPage pages[Programs];
        for (int step = 0; step < Programs; ++step) {
            const int program = (iteration + step) % Programs;
            std::optional<FirstPage> page = timeToFirstPage(commands[program]);
            if (!page) {
                state.SkipWithError("a program did not show its first page (its output is above)");
                return;
            }
            pages[program] = *page;
        }
        ++iteration;
        for (int program = 0; program < Programs; ++program) {
            ms[program].push_back(pages[program].ms);
            memory[program].push_back(pages[program].residentMiB);
            trees[program].push_back(pages[program].treeMiB);
            alone[program].push_back(pages[program].aloneMiB);
        }
        aloneRatios.push_back(pages[App].aloneMiB / std::max(pages[Floor].aloneMiB, 1.0));
        treeRatios.push_back(pages[App].treeMiB / std::max(pages[Floor].treeMiB, 1.0));
        pageTreeRatios.push_back(pages[App].treeMiB / std::max(pages[PageFloor].treeMiB, 1.0));
        appPageProcesses.push_back(pages[App].pageProcesses);
        ratios.push_back(pages[App].ms / std::max(pages[Floor].ms, 1.0));
        pageRatios.push_back(pages[App].ms / std::max(pages[PageFloor].ms, 1.0));
        memoryRatios.push_back(pages[App].residentMiB / std::max(pages[Floor].residentMiB, 1.0));
        pageMemoryRatios.push_back(pages[App].residentMiB / std::max(pages[PageFloor].residentMiB, 1.0));
        state.SetIterationTime(pages[App].ms / 1000.0);
    }
    state.counters["floor_ms"] = median(ms[Floor]);
    state.counters["page_floor_ms"] = median(ms[PageFloor]);
    state.counters["app_ms"] = median(ms[App]);
    state.counters["app_per_floor"] = median(ratios);
    state.counters["app_per_page_floor"] = median(pageRatios);
    state.counters["floor_rss_MiB"] = median(memory[Floor]);
    state.counters["page_floor_rss_MiB"] = median(memory[PageFloor]);
    state.counters["app_rss_MiB"] = median(memory[App]);
    state.counters["app_rss_per_floor"] = median(memoryRatios);
    state.counters["app_rss_per_page_floor"] = median(pageMemoryRatios);
    // The whole trees (goal: the app's at most 1.5 times the floor's).
    state.counters["floor_tree_MiB"] = median(trees[Floor]);
    state.counters["page_floor_tree_MiB"] = median(trees[PageFloor]);
    state.counters["app_tree_MiB"] = median(trees[App]);
    state.counters["app_tree_per_floor"] = median(treeRatios);
    state.counters["app_tree_per_page_floor"] = median(pageTreeRatios);
    state.counters["app_page_processes"] = median(appPageProcesses);
    // The same trees as if nothing else ran on the machine.
    state.counters["floor_alone_tree_MiB"] = median(alone[Floor]);
    state.counters["app_alone_tree_MiB"] = median(alone[App]);
    state.counters["app_alone_tree_per_floor"] = median(aloneRatios);
}

BENCHMARK(BM_ColdStartToFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
