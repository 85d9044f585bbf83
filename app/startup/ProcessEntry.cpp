/*
 * Does the parts of the start that need no window: it reads the command line, checks the bundle,
 * routes links and measures the process. parseArguments sorts the words into a LaunchOptions;
 * prepare logs its arguments and passes them on to the launch options, while the links stay apart
 * for openLink. prepare takes the bundle folder from the process-wide value and not from the
 * options, so that value must be set before the call.
 */
#include "startup/ProcessEntry.h"

#include "Notifications/NotificationManager.h"
#include "context/Vedodurod.h"
#include "deeplinks/DeepLinkingSupport.h"
#include "interfaces/AppDelegate.h"
#include "common/lang/Log.h"
#include "platform/core/UserDefaults.h"

#include <cctype>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace app {

// The first form that fits an argument wins, and the first error ends the parse. The program name
// at index 0 skips the option and link forms and is kept as a launch argument. For example,
// "kav-reader --bundle /b TestDefaults ab:c" gives the folder /b, the arguments "kav-reader" and
// "TestDefaults", and the link "ab:c".
LaunchOptions ProcessEntry::parseArguments(const std::vector<std::string>& argv) {
    LaunchOptions options;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& argument = argv[i];
        if (i > 0 && argument == "--bundle") {
            if (i + 1 >= argv.size() || argv[i + 1].empty()) {
                options.error = "--bundle needs a folder";
                return options;
            }
            // The next word is taken as the folder whatever it looks like, and the index moves
            // past it so that it is not parsed a second time.
            options.bundleFolder = argv[++i];
        } else if (i > 0 && argument.rfind("--bundle=", 0) == 0) {
            // The prefix is 9 characters long, so this size means that nothing follows the equals
            // sign.
            if (argument.size() == 9) {
                options.error = "--bundle needs a folder";
                return options;
            }
            options.bundleFolder = argument.substr(9);
        } else if (i > 0 && argument == "--exit-after-first-page") {
            options.exitAfterFirstPage = true;
        } else if (i > 0 && argument.rfind("--exit-after-first-page=", 0) == 0) {
            const std::string wait = argument.substr(24);
            // Five digits at most keep std::stoi from throwing: 99999 still fits an int and is
            // then refused by the limit, while "0" and "00500" (500) pass.
            const bool digits = !wait.empty() && wait.size() <= 5 && wait.find_first_not_of("0123456789") == std::string::npos;
            if (!digits || std::stoi(wait) > MaxSettleMs) {
                options.error = "--exit-after-first-page= needs milliseconds, at most " + std::to_string(MaxSettleMs);
                return options;
            }
            options.exitAfterFirstPage = true;
            options.treeMemoryAfterMs = std::stoi(wait);
        } else if (i > 0 && (argument == "--help" || argument == "-h")) {
            options.help = true;
        } else if (i > 0 && argument.starts_with("-") &&
                   common::String::fromUtf8(argument) != TestSupport::AllowTestOptionsArgument) {
            // A mistyped option must not pass for a launch argument and be ignored.
            options.error = "unknown option " + argument;
            return options;
        } else if (i > 0 && isLinkArgument(argument)) {
            options.links.push_back(common::String::fromUtf8(argument));
        } else {
            options.arguments.push_back(common::String::fromUtf8(argument));
        }
    }
    return options;
}

bool ProcessEntry::isLinkArgument(const std::string& argument) {
    // The first colon ends the scheme: "ab:c" passes with its colon at 2, "a:c" fails with it at
    // 1, and "ab:" fails because nothing follows.
    const std::size_t colon = argument.find(':');
    // One letter before the colon would be a drive letter elsewhere; no scheme is that short.
    if (colon == std::string::npos || colon < 2 || colon + 1 >= argument.size()) return false;
    // The cast matters for bytes above 127: as a negative char they would be undefined behaviour
    // in std::isalpha.
    if (!std::isalpha(static_cast<unsigned char>(argument[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(argument[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

bool ProcessEntry::prepare(const LaunchOptions& options, platform::UserDefaults& defaults,
                           const ProcessInformation& process) {
    // Cleared ahead of the bundle check, so a false return leaves no assets folder set.
    runtimeAssetsUrl().reset();
    Vedodurod::appResetInProgress() = false;
    Vedodurod::isAnalyticsInitialized() = false;
    Vedodurod::isFirebaseInitialized() = false;

    std::string list;
    for (const auto& argument : options.arguments) list += (list.empty() ? "" : ", ") + argument.toUtf8();
    KAV_LOG_INFO("Main: App launching with the following arguments: [" + list + "]");
    // The store holds the reader's registration id among other things: its count only.
    KAV_LOG_INFO("Main: the user-defaults store holds " + std::to_string(defaults.keys().size()) + " keys");

    const std::filesystem::path bundle = Vedodurod::bundleResourcePath();
    // With an error code, is_directory answers false for a folder it cannot examine instead of
    // throwing.
    std::error_code error;
    if (bundle.empty() || !std::filesystem::is_directory(bundle, error)) {
        KAV_LOG_ERROR("Main: the bundle has no resource folder (" + bundle.string() + "); the app cannot start");
        return false;
    }
    runtimeAssetsUrl() = bundle / "assets";
    TestSupport::sharedInstance()->setTestEnvironment(options.arguments, process);
    return true;
}

std::shared_ptr<AppDelegate> ProcessEntry::makeAppDelegate() {
    return std::make_shared<AppDelegate>(&DeepLinkingSupport::sharedInstance(), &NotificationManager::sharedInstance());
}

void ProcessEntry::openLink(AppDelegate& delegate, const common::String& link) {
    if (link.startsWith(u"https:") || link.startsWith(u"http:")) {
        delegate.continueUserActivity(UserActivity{link}, {});
    } else {
        delegate.openUrl(link, {});
    }
}

double ProcessEntry::millisecondsSinceProcessStart(std::chrono::steady_clock::time_point fallback) {
    // Field 22 of /proc/self/stat: the start time in clock ticks after boot. CLOCK_BOOTTIME
    // counts from the same origin.
    std::ifstream in("/proc/self/stat");
    std::string stat;
    std::getline(in, stat);
    // The process name in field 2 stands in parentheses and may itself contain spaces or ")", so
    // counting starts after the last ")". Skipping that and one space lands on field 3.
    const auto close = stat.rfind(')');
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (close != std::string::npos && ticksPerSecond > 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        // Fields 3..21 come before the start time.
        for (int i = 3; i <= 21 && fields >> field; ++i) {
        }
        unsigned long long startTicks = 0;
        if (fields >> startTicks) {
            // At 100 ticks a second, 5000 ticks are 50000 ms after boot; with the clock at 50.25 s
            // the answer is 250 ms.
            const double startMs = startTicks * 1000.0 / ticksPerSecond;
            const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
            if (nowMs >= startMs) return nowMs - startMs;
        }
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - fallback).count();
}

long long ProcessEntry::residentKilobytes() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        // std::atoll skips the blanks after the 6-character label and stops at the unit, so
        // "VmRSS:   1234 kB" gives 1234.
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    }
    return -1;
}

}  // namespace app
