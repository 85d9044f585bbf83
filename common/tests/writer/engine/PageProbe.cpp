#include "common/tests/writer/engine/PageProbe.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace common::testing {

namespace {

/// The whole run gives up after this long.
constexpr int RUN_DEADLINE_MS = 120000;
constexpr int XVFB_ATTEMPTS = 3;

std::string probePath() {
    if (const char* path = std::getenv("KAV_PAGE_PROBE"); path && *path) {
        return path;
    }
#ifdef KAV_PAGE_PROBE
    return KAV_PAGE_PROBE;
#else
    return "";
#endif
}

bool isOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

/// Starts the program with its arguments (no shell), standard output and error into files,
/// and waits for it. Returns the exit status, or -1 when it could not start.
int spawnAndWait(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                 const std::string& outFile, const std::string& errFile) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return -1;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// WebKit runs its web processes inside bubblewrap; where that cannot work (no user
/// namespaces in a container), the tests, and only they, switch the sandbox off.
bool sandboxWorks() {
    static const bool works = [] {
        if (!isOnPath("bwrap")) {
            return false;
        }
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            environment.emplace_back(*entry);
        }
        return spawnAndWait({"bwrap", "--ro-bind", "/", "/", "--unshare-all", "true"}, environment,
                            "/dev/null", "/dev/null") == 0;
    }();
    return works;
}

/// Whether the display is the test run's virtual one (scripts/test says so).
bool usesTestDisplay() {
    const char* marked = std::getenv("KAV_TEST_DISPLAY");
    return marked && *marked && std::getenv("DISPLAY");
}

/// The test process's environment with the settings of a headless engine run.
std::vector<std::string> probeEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        if (text.rfind("GDK_DEBUG=", 0) != 0) {
            environment.push_back(text);
        }
    }
    environment.emplace_back("GDK_DEBUG=gl-disable");
    if (!sandboxWorks()) {
        environment.emplace_back("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1");
    }
    return environment;
}

} // namespace

PageProbe::PageProbe() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kav-engine-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder for pages");
    }
    mFolder = pattern;
    mBaseUrl = "file://" + mFolder.string() + "/";
}

PageProbe::~PageProbe() {
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
}

std::string PageProbe::unavailableReason() {
    std::string probe = probePath();
    if (probe.empty()) {
        return "the page probe was not built (webkitgtk-6.0 missing when configuring)";
    }
    if (::access(probe.c_str(), X_OK) != 0) {
        return "the page probe " + probe + " is missing";
    }
    for (const char* program : {"xvfb-run", "xauth", "timeout"}) {
        if (!isOnPath(program)) {
            return std::string(program) + " is not installed (scripts/install-deps)";
        }
    }
    return "";
}

int PageProbe::load(const String& html) {
    return load(html.toUtf8());
}

int PageProbe::load(const std::string& utf8Html) {
    std::string name = "page-" + std::to_string(mPages++) + ".html";
    addFile(name, utf8Html);
    return addStep({"--load", (mFolder / name).string(), mBaseUrl});
}

void PageProbe::addFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(mFolder / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.good()) {
        throw std::runtime_error("cannot write " + name + " for the page probe");
    }
}

void PageProbe::addMessageHandler(const std::string& name) {
    mArguments.insert(mArguments.end(), {"--handler", name});
}

int PageProbe::open(const std::string& url) { return addStep({"--open", url}); }
int PageProbe::follow(const std::string& selector) { return addStep({"--follow", selector}); }
int PageProbe::eval(const std::string& script) { return addStep({"--eval", script}); }
int PageProbe::click(const std::string& selector) { return addStep({"--click", selector}); }
int PageProbe::tap(const std::string& selector) { return addStep({"--tap", selector}); }
int PageProbe::hover(const std::string& selector) { return addStep({"--hover", selector}); }
int PageProbe::leave(const std::string& selector) { return addStep({"--leave", selector}); }
int PageProbe::waitFor(const std::string& condition) { return addStep({"--wait", condition}); }
int PageProbe::waitForNavigations(int count) { return addStep({"--navigations", std::to_string(count)}); }
int PageProbe::idle(int milliseconds) { return addStep({"--idle", std::to_string(milliseconds)}); }
int PageProbe::snapshot(const std::string& pngFile) { return addStep({"--snapshot", pngFile}); }

int PageProbe::addStep(std::vector<std::string> arguments) {
    mArguments.insert(mArguments.end(), arguments.begin(), arguments.end());
    return mSteps++;
}

PageProbeRun PageProbe::run() const {
    // The outer time limit only matters if the probe itself hangs past its own deadline.
    // A long batch of pages gets a second per step beyond the usual deadline.
    const int deadline = std::max(RUN_DEADLINE_MS, 1000 * mSteps);
    std::vector<std::string> arguments = {"timeout", "-k", "5", std::to_string(deadline / 1000 + 30)};
    // The test run's own virtual display serves every probe; elsewhere each run starts one, so
    // that no window opens on a desktop.
    if (!usesTestDisplay()) arguments.insert(arguments.end(), {"xvfb-run", "-a"});
    arguments.insert(arguments.end(), {probePath(), "--timeout", std::to_string(mWaitTimeoutMs), "--deadline",
                                       std::to_string(deadline)});
    if (!mSize.empty()) arguments.insert(arguments.end(), {"--size", mSize});
    arguments.insert(arguments.end(), mArguments.begin(), mArguments.end());
    std::string outFile = (mFolder / "probe-output.txt").string();
    std::string errFile = (mFolder / "probe-errors.txt").string();
    // Virtual X servers started at the same moment (tests run in parallel) may pick the same
    // display number; the loser fails to start and is simply started again.
    int status = -1;
    for (int attempt = 0; attempt < XVFB_ATTEMPTS; ++attempt) {
        status = spawnAndWait(arguments, probeEnvironment(), outFile, errFile);
        if (status != 1 || readFile(errFile).find("Xvfb failed to start") == std::string::npos) {
            break;
        }
    }
    return PageProbeRun(status, readFile(outFile), readFile(errFile));
}

std::string PageProbe::readFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace common::testing
