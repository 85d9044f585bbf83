// Cold start to the first chapter page: the reading app started on the sample publication
// against the floor, a bare GTK 4 window with one WebKitGTK view showing one small page,
// both started anew under the display for every iteration, in turns. Each program reports the
// time from its own process start to its first page shown, and its resident memory then; the
// figures are the medians and the median ratios app / floor of both. The publication's splash
// time is not counted: the app runs on a copy of the sample whose definition asks for no splash
// wait. Both windows have the app's first-start size: the app runs on fresh data folders, so
// it opens at that size, and the floor is given it, as a smaller window is a smaller job (its
// surfaces and the page's layout).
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

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// A bundle whose assets are the sample publication with no splash wait, and private data
/// folders for both programs; made once per run of the benchmark program.
struct Setup {
    fs::path root;
    fs::path bundle;
    std::string environment;
    std::string error;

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
        // Where bubblewrap cannot run, the engine's sandbox is switched off for both programs alike.
        if (std::system("bwrap --ro-bind / / --unshare-all true >/dev/null 2>&1") != 0) {
            environment += "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 ";
        }
    }
    ~Setup() {
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
    }
};

Setup& setup() {
    static Setup made;
    return made;
}

/// What a program reports at its first page: the milliseconds before " ms after process start"
/// and its resident memory then.
struct FirstPage {
    double ms = 0;
    double residentMiB = 0;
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
                            "' --exit-after-first-page";
    const std::string floor = std::string("'") + KAV_FLOOR_PROGRAM + "' " +
                              std::to_string(app::WindowPlacement::FirstStartWidth) + " " +
                              std::to_string(app::WindowPlacement::FirstStartHeight);
    // One unmeasured start of each: the first fills the data folders and the file cache.
    if (!timeToFirstPage(floor) || !timeToFirstPage(app)) {
        state.SkipWithError("a program did not show its first page (its output is above)");
        return;
    }
    std::vector<double> floors;
    std::vector<double> apps;
    std::vector<double> ratios;
    std::vector<double> floorMemory;
    std::vector<double> appMemory;
    std::vector<double> memoryRatios;
    for (auto _ : state) {
        // In turns, each going first every other time, so that drift of the machine hits both.
        const bool floorFirst = floors.size() % 2 == 0;
        std::optional<FirstPage> first = timeToFirstPage(floorFirst ? floor : app);
        std::optional<FirstPage> second = timeToFirstPage(floorFirst ? app : floor);
        if (!first || !second) {
            state.SkipWithError("a program did not show its first page (its output is above)");
            return;
        }
        const FirstPage& floorPage = floorFirst ? *first : *second;
        const FirstPage& appPage = floorFirst ? *second : *first;
        const double floorMs = floorPage.ms;
        const double appMs = appPage.ms;
        floors.push_back(floorMs);
        apps.push_back(appMs);
        ratios.push_back(appMs / std::max(floorMs, 1.0));
        floorMemory.push_back(floorPage.residentMiB);
        appMemory.push_back(appPage.residentMiB);
        memoryRatios.push_back(appPage.residentMiB / std::max(floorPage.residentMiB, 1.0));
        state.SetIterationTime(appMs / 1000.0);
    }
    state.counters["floor_ms"] = median(floors);
    state.counters["app_ms"] = median(apps);
    state.counters["app_per_floor"] = median(ratios);
    state.counters["floor_rss_MiB"] = median(floorMemory);
    state.counters["app_rss_MiB"] = median(appMemory);
    state.counters["app_rss_per_floor"] = median(memoryRatios);
}

BENCHMARK(BM_ColdStartToFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
