#pragma once

#include "context/TestSupport.h"
#include "common/text/String.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class UserDefaults;
}

namespace app {

class AppDelegate;

/// The program's own command-line options; every other argument is a launch argument that
/// the launch options (TestSupport) look at, except one that starts with '-' and is not
/// --allow-test-options: that is an unknown option and an error.
struct LaunchOptions {
    /// --bundle DIR: the bundle's resource folder (its "assets" folder is the publication).
    std::optional<std::filesystem::path> bundleFolder;
    /// --exit-after-first-page: log the time from process start to the first chapter page
    /// loaded in the web view, then exit (0 when a chapter page loaded).
    bool exitAfterFirstPage = false;
    /// --exit-after-first-page=MS: the same, but MS milliseconds after that page (at most
    /// MaxSettleMs), once the pager's neighbours have loaded, log the memory of the whole process
    /// tree (the program with the engine's processes) before exiting.
    std::optional<int> treeMemoryAfterMs;
    bool help = false;
    /// The launch arguments, the program name first, without the options above and the links.
    common::StringList arguments;
    /// Addresses to open (arguments of the form scheme:rest, as the desktop's launcher passes
    /// the link a .desktop file is registered for), in their order.
    common::StringList links;
    /// Set when the command line cannot be used; the program prints it with the usage.
    std::optional<std::string> error;
};

/// The process entry of the reading app: declares the process-wide values, logs the launch,
/// points the run-time assets folder at the bundle's "assets" folder, lets the launch options
/// adjust the start and hands over to the application loop with the app's delegate and the
/// start-up screen as the first screen. The GTK part (run) is in ProcessEntryGtk.cpp.
class ProcessEntry {
public:
    static constexpr const char* Usage =
        "usage: kav-reader [--bundle DIR] [--exit-after-first-page[=MS]] [launch arguments...] [LINK...]\n"
        "  --bundle DIR              the bundle's resource folder (DIR/assets is the publication);\n"
        "                            the program's own folder by default\n"
        "  --exit-after-first-page   log the start-up time to the first chapter page, then exit;\n"
        "                            with =MS, log the whole process tree's memory MS ms later first\n"
        "  --help, -h                print this text\n"
        "Launch arguments are words such as TestDefaults, and --allow-test-options; any other\n"
        "argument starting with '-' is an error. A LINK (scheme:...) opens its passage. A start of\n"
        "the publication whose program runs already hands over to it (its links, or its window\n"
        "shown) and ends; with KAV_SEPARATE_INSTANCE set, the program stays on its own.\n";

    /// The longest wait of --exit-after-first-page=MS.
    static constexpr int MaxSettleMs = 60000;

    static LaunchOptions parseArguments(const std::vector<std::string>& argv);
    /// True for an argument that is an address: a scheme (a letter, then letters, digits, "+",
    /// "-" or ".") of at least two characters, ":" and something after it.
    static bool isLinkArgument(const std::string& argument);

    /// The steps before the loop: process values cleared, the launch logged (the store's key
    /// count only: preferences are never printed), runtimeAssetsUrl set to <bundle>/assets,
    /// then the launch options applied. False (logged) when the bundle has no resource folder:
    /// the app cannot start.
    static bool prepare(const LaunchOptions& options, platform::UserDefaults& defaults,
                        const ProcessInformation& process);

    /// The whole program: answers the exit status. testBuild is the program's KAV_IS_TEST_BUILD.
    static int run(const std::vector<std::string>& argv, std::chrono::steady_clock::time_point mainEntered,
                   bool testBuild);

    /// The application delegate as the program wires it: links and notification taps go to the
    /// deep-link support, and a tapped plan reminder's reset to the notification manager (which
    /// schedules the next reminder).
    static std::shared_ptr<AppDelegate> makeAppDelegate();
    /// Opens a link given to the program: a web address as a universal link, any other address
    /// in the app.
    static void openLink(AppDelegate& delegate, const common::String& link);

    /// Milliseconds since the process started (from the kernel's start time), or, when that
    /// cannot be read, since `fallback`.
    static double millisecondsSinceProcessStart(std::chrono::steady_clock::time_point fallback);
    /// The process's resident memory in KiB (VmRSS of /proc/self/status), or -1 when unknown.
    static long long residentKilobytes();
};

}  // namespace app
