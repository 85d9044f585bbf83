#pragma once

// The built reading program on the sample publication, driven through the display server: its
// status lines read back, its window found, keys and clicks sent to it, its picture taken. Every
// wait is bounded; the program is always ended when the handle goes, and a message of GLib or GTK
// that told of a caller's fault in it (common/tests/support/GLibMessages.h) fails the test.

#include "WindowTestText.h"

#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"

#include "platform/core/KeyFileUserDefaults.h"
#include "platform/core/ProcessTree.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DisplayDriver.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/StatusReport.h"
#include "common/tests/support/GLibMessages.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

class ReaderProgram {
public:
    using Line = platform::StatusReport::Line;
    using Matches = std::function<bool(const Line&)>;
    /// The descriptor number the program writes its status lines to.
    static constexpr int StatusDescriptor = 3;
    static constexpr std::chrono::milliseconds StartTimeout{60000};
    /// A guard only: every wait ends at its event. Two loaded cores can hold a page turn up for
    /// more than 15 s (web processes starting beside four busy ones).
    static constexpr std::chrono::milliseconds StepTimeout{45000};
    /// How long a window's picture stays the same before the window counts as settled.
    static constexpr std::chrono::milliseconds SettleInterval{200};

    /// Why the program cannot be driven here, or nothing when it can.
    static std::optional<std::string> unavailable() {
        if (auto missing = platform::testsupport::DisplayDriver::unavailable()) return missing;
        if (auto missing = testenv::missingVariable("KAV_SOURCE_DIR")) return missing;
        if (!std::filesystem::exists(programPath())) return programPath().string() + " is not built";
        return std::nullopt;
    }

    /// The program beside this test program (the build's app folder).
    static std::filesystem::path programPath() {
        std::error_code error;
        return std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "kav-reader";
    }

    /// The index of the book in the sample's first collection, as the book list orders it; -1
    /// for none.
    static int bookIndexInFirstCollection(const std::string& id) {
        std::ifstream in(testenv::sourceDir() / "samples" / "web" / "Config.xml");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t start = text.find("<books id=\"C01\"");
        const std::size_t found = text.find("<book id=\"" + id + "\"", start);
        int index = 0;
        for (std::size_t at = text.find("<book id=", start); at < found; at = text.find("<book id=", at + 1)) ++index;
        return found == std::string::npos ? -1 : index;
    }

    /// Puts `text` on the desktop's clipboard (through a file in `folder`), served by an xclip of
    /// its own until another owner takes it, once the clipboard gives that text back: xclip takes
    /// the clipboard in a child it leaves running, so a paste at once could still find the
    /// clipboard's earlier owner.
    static bool putOnClipboard(const std::string& text, const std::filesystem::path& folder) {
        const auto file = folder / "clipboard.txt";
        std::ofstream(file, std::ios::trunc | std::ios::binary) << text;
        if (std::system(("xclip -selection clipboard -i '" + file.string() + "'").c_str()) != 0) return false;
        const auto deadline = std::chrono::steady_clock::now() + StepTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto held = platform::testsupport::runProgram({"xclip", "-selection", "clipboard", "-o"},
                                                                platform::testsupport::DisplayDriver::CommandTimeout);
            if (held && *held == text) return true;
            g_usleep(20000);
        }
        return false;
    }

    /// Stores `book` `chapter` of the sample's first collection as the place read in the reader's
    /// defaults, which the program's next start reads: the chapter's top, or `verse` as the verse
    /// in view (a start before, in the same data, kept its own); false when that cannot be done.
    static bool storePlace(const std::string& book, int chapter, const std::string& verse = "") {
        const int index = bookIndexInFirstCollection(book);
        auto folder = app::getCreateSupportDirectory(u"");
        if (index < 0 || !folder) return false;
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::Constants::BookNumberKey, platform::Value(int64_t{index}));
        defaults.set(app::Constants::ChapterNumberKey, platform::Value(int64_t{chapter}));
        defaults.set(app::Constants::VerseInViewKey, platform::Value(common::String::fromUtf8(verse)));
        return defaults.synchronize();
    }

    /// As storePlace, in the two-pane layout.
    static bool storeTwoPanePlace(const std::string& book, int chapter) {
        auto folder = app::getCreateSupportDirectory(u"");
        if (!folder || !storePlace(book, chapter)) return false;
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::Constants::LastLayout, platform::Value(app::Constants::TWO_PANE));
        return defaults.synchronize();
    }

    /// `dataHome` is the reader's data (XDG_DATA_HOME): the same folder for two starts is a restart.
    explicit ReaderProgram(std::filesystem::path dataHome, std::vector<std::string> arguments = {})
        : mDataHome(std::move(dataHome)), mArguments(std::move(arguments)) {}

    /// Opens the publication of this folder instead of the sample (set before the first start).
    void setAssets(std::filesystem::path folder) { mAssets = std::move(folder); }
    ~ReaderProgram() {
        mChild.stop(std::chrono::milliseconds(3000));
        expectNoCallersFaults();
    }

    /// Fails the test for each message of GLib or GTK that told of a caller's fault in the
    /// program, over all its starts (its closes included: called once it has ended).
    void expectNoCallersFaults() const {
        for (int start = 1; start <= mStarts; ++start) {
            std::ifstream in(mDataHome / ("program-" + std::to_string(start) + ".log"));
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const std::string& line : testenv::callersFaults(text, "org.kav.reader")) {
                ADD_FAILURE() << "the program printed (start " << start << "): " << line;
            }
        }
    }

    /// The folder that stands for the bundle: its "assets" is the sample publication.
    std::filesystem::path bundleFolder() const { return mDataHome / "bundle"; }

    /// Starts the program (or, with a launcher, the command that starts it, which passes the
    /// status descriptor on) and waits until its window is shown and has the keyboard.
    bool start(const std::vector<std::string>& launcher = {}) {
        const std::filesystem::path bundle = mDataHome / "bundle";
        std::error_code error;
        std::filesystem::create_directories(bundle, error);
        if (phoneSizedWindow) keepPhoneSizedWindow();
        if (!std::filesystem::exists(bundle / "assets")) {
            const auto assets =
                mAssets.empty() ? testenv::sourceDir() / "samples" / "web" : mAssets;
            if (splashAsPublished || !linkWithoutSplashWait(assets, bundle / "assets")) {
                std::filesystem::create_directory_symlink(assets, bundle / "assets", error);
            }
        }
        platform::testsupport::ChildProcess::Options options;
        options.argv = {programPath().string(), "--bundle", bundle.string()};
        options.argv.insert(options.argv.end(), mArguments.begin(), mArguments.end());
        if (!launcher.empty()) options.argv = launcher;
        options.environment = {"XDG_DATA_HOME=" + mDataHome.string(), "GDK_DEBUG=gl-disable",
                               platform::StatusReport::DescriptorVariable + "=" + std::to_string(StatusDescriptor)};
        // Accessibility as a desktop has it where the session runs an accessibility bus.
        if (!platform::testsupport::accessibilityBusRunning()) options.environment.push_back("GTK_A11Y=none");
        // Where bubblewrap cannot run, only the program under test switches the engine's sandbox off.
        if (!platform::testsupport::sandboxCanRun()) {
            options.environment.push_back("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1");
        }
        options.environment.insert(options.environment.end(), environment.begin(), environment.end());
        options.logFile = (mDataHome / ("program-" + std::to_string(++mStarts) + ".log")).string();
        options.statusDescriptor = StatusDescriptor;
        mLogFile = options.logFile;
        mLines.clear();
        mTaken.clear();
        mSinceInput = 0;
        mByEvent.clear();
        mBuffer.clear();
        mStarted = std::chrono::steady_clock::now();
        if (!mChild.start(options)) return false;
        auto window = waitFor("window", [](const Line& line) { return !line["xid"].empty(); }, StartTimeout);
        if (!window) return false;
        millisecondsToWindow = elapsed();
        windowStamp = platform::StatusReport::stampOf(*window);
        mProgramPid = (*window)["pid"].empty() ? -1 : static_cast<pid_t>(std::stol((*window)["pid"]));
        mDriver.emplace((*window)["xid"]);
        mDriver->setBeforeInput([this] { markInput(); });
        const bool focused = mDriver->focus();
        // What the start wrote is the first wait's to take: the keyboard given is no test input.
        mSinceInput = 0;
        return focused;
    }

    /// The first status line of `event` that matches, that was written after the last input the
    /// test sent (a key, a click, a wheel turn, a size; every input through driver()) and that
    /// no earlier wait took, waiting at most `timeout`; nothing when none came or the program
    /// ended. Lines of other events stay for later waits. A screen tells the same report again as
    /// it is shown or its rows change: a line written before the input is never taken for the
    /// input's answer.
    std::optional<Line> waitFor(const std::string& event, const Matches& matches = {},
                                std::chrono::milliseconds timeout = StepTimeout) {
        return waitFrom(mSinceInput, event, matches, timeout);
    }

    /// As waitFor, but also lines written before the last input: for a line the program writes
    /// whatever the input, which may come before it (an alert's text, shown before the key that
    /// closes it).
    std::optional<Line> waitForSinceStart(const std::string& event, const Matches& matches = {},
                                          std::chrono::milliseconds timeout = StepTimeout) {
        return waitFrom(0, event, matches, timeout);
    }

    /// The first status line of any of `events` that matches, was written after the last input
    /// and that no earlier wait took, in the order written, waiting at most `timeout`; nothing
    /// when none came or the program ended.
    std::optional<Line> waitForAny(const std::vector<std::string>& events, const Matches& matches = {},
                                   std::chrono::milliseconds timeout = StepTimeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        bool lookedLast = false;
        for (;;) {
            std::optional<std::size_t> first;
            for (const std::string& event : events) {
                const auto& at = mByEvent[event].at;
                for (auto it = std::lower_bound(at.begin(), at.end(), mSinceInput); it != at.end(); ++it) {
                    const std::size_t i = *it;
                    if (first && i > *first) break;
                    if (!mTaken[i] && (!matches || matches(mLines[i]))) {
                        first = i;
                        break;
                    }
                }
            }
            if (first) {
                mTaken[*first] = true;
                mLastTaken = *first;
                return mLines[*first];
            }
            if (!mChild.pipeOpen()) return std::nullopt;
            if (std::chrono::steady_clock::now() >= deadline) {
                // A last look at all the program has written by now: a wait of 0 ms asks what has
                // come, not only what was read before.
                if (lookedLast) return std::nullopt;
                lookedLast = true;
                while (readLines(std::chrono::milliseconds(0))) {
                }
                continue;
            }
            readLines(std::chrono::milliseconds(20));
        }
    }

private:
    std::optional<Line> waitFrom(std::size_t since, const std::string& event, const Matches& matches,
                                 std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        EventLines& ofEvent = mByEvent[event];
        while (ofEvent.firstOpen < ofEvent.at.size() && mTaken[ofEvent.at[ofEvent.firstOpen]]) ++ofEvent.firstOpen;
        const auto sinceAt = std::lower_bound(ofEvent.at.begin(), ofEvent.at.end(), since);
        bool lookedLast = false;
        // Only this event's lines are looked at, each once per wait: a long walk's thousands of
        // lines would otherwise be read again at every line that comes.
        for (std::size_t next = std::max<std::size_t>(ofEvent.firstOpen, sinceAt - ofEvent.at.begin());;) {
            for (; next < ofEvent.at.size(); ++next) {
                const std::size_t i = ofEvent.at[next];
                if (!mTaken[i] && (!matches || matches(mLines[i]))) {
                    mTaken[i] = true;
                    mLastTaken = i;
                    return mLines[i];
                }
            }
            if (!mChild.pipeOpen()) return std::nullopt;
            if (std::chrono::steady_clock::now() >= deadline) {
                // A last look at all the program has written by now: a wait of 0 ms asks what has
                // come, not only what was read before.
                if (lookedLast) return std::nullopt;
                lookedLast = true;
                while (readLines(std::chrono::milliseconds(0))) {
                }
                continue;
            }
            readLines(std::chrono::milliseconds(20));
        }
    }

public:

    /// Waits, `timeout` at most, until `holds` (a look at the program's files, say), reading the
    /// program's lines between its looks; whether it came to hold.
    bool waitUntil(const std::function<bool()>& holds, std::chrono::milliseconds timeout = StepTimeout) {
        for (const auto deadline = std::chrono::steady_clock::now() + timeout; !holds();) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            readLines(std::chrono::milliseconds(100));
        }
        return true;
    }

    /// Clicks the page input that `report`, a line of `event`, places at its field `id`, and waits
    /// until a line of `event` says the input has the keyboard (its "focused" field): keys sent
    /// sooner may reach the page before the click does, and be lost.
    bool clickToType(const Line& report, const std::string& event, const std::string& id) {
        auto at = windowtest::pointOf(report[id]);
        if (!at || !mDriver->click(at->first, at->second)) return false;
        return report["focused"] == id ||
               waitFor(event, [&](const Line& line) { return line["focused"] == id; }).has_value();
    }

    /// Turns the wheel over pane 1 until the page rests with verse `verse` or a later one at its
    /// top; that verse, or none when it did not within 40 turns.
    std::optional<std::string> scrollToVerse(int verse) {
        for (int turns = 0; turns < 40; ++turns) {
            if (!mDriver->wheel(200, 300, 2)) return std::nullopt;
            auto rest = waitFor("scrolled", [](const Line& line) { return line["pane"] == "1"; });
            if (!rest) return std::nullopt;
            const std::string top = (*rest)["verse"];
            if (!top.empty() && std::stoi(top) >= verse) return top;
        }
        return std::nullopt;
    }

    /// Takes every line of `event` read so far: they were written before the next action, so no
    /// later wait may take one of them for that action's answer.
    void dropLinesRead(const std::string& event) {
        for (const std::size_t i : mByEvent[event].at) mTaken[i] = true;
    }

    /// Reads every line the program has written so far and takes those of `event`, as
    /// dropLinesRead does. Every input through driver() does so for every event already; this is
    /// for an answer awaited after something else than an input (a service's change).
    void dropLinesWritten(const std::string& event) {
        while (readLines(std::chrono::milliseconds(0))) {
        }
        dropLinesRead(event);
    }

    /// Takes the lines of `event` written before the line the last wait took: what a wait for
    /// that event then gets was written after it (a bar drawn after the change that line told of,
    /// not one the change replaced).
    void dropLinesBeforeLastTaken(const std::string& event) {
        for (const std::size_t i : mByEvent[event].at) {
            if (i >= mLastTaken) break;
            mTaken[i] = true;
        }
    }

    /// Every status line read so far.
    const std::vector<Line>& lines() const { return mLines; }
    /// The status lines of `event` read so far, one a line, for a failure's message.
    std::string linesOf(const std::string& event) const {
        std::string text;
        for (const Line& line : mLines) {
            if (line.event != event) continue;
            text += platform::StatusReport::formatLine(line.event, {line.fields.begin(), line.fields.end()}) + "\n";
        }
        return text.empty() ? "no \"" + event + "\" lines\n" : text;
    }
    platform::testsupport::DisplayDriver& driver() { return *mDriver; }
    pid_t pid() const { return mChild.pid(); }
    /// The engine's page processes of the program.
    std::vector<int> pageProcesses() const {
        return platform::ProcessTree::descendantsNamed(mProgramPid > 0 ? mProgramPid : mChild.pid(), "WebKitWebProces");
    }

    /// Ends the program as a session's end does (SIGTERM): nothing is asked, what closing keeps is
    /// kept (a note typed and not saved as its draft); waits for it to end; its exit status.
    std::optional<int> close(std::chrono::milliseconds timeout = StepTimeout) {
        // Started through a launcher, the program is the launcher's child.
        const pid_t program = mProgramPid > 0 ? mProgramPid : mChild.pid();
        if (program > 0) kill(program, SIGTERM);
        if (!mChild.waitForExit(timeout)) return std::nullopt;
        return mChild.exitStatus();
    }

    /// Ends the program at once with SIGKILL, as a crash would: nothing of its closing runs.
    /// False when it did not end within a step.
    bool killAbruptly() {
        const pid_t program = mProgramPid > 0 ? mProgramPid : mChild.pid();
        if (program <= 0 || kill(program, SIGKILL) != 0) return false;
        return mChild.waitForExit(StepTimeout);
    }

    /// Holds the program still (SIGSTOP), as a computer put to sleep, or lets it go on (SIGCONT):
    /// what it would do meanwhile waits for it. False when there is no program to signal.
    bool holdStill(bool held) {
        const pid_t program = mProgramPid > 0 ? mProgramPid : mChild.pid();
        return program > 0 && kill(program, held ? SIGSTOP : SIGCONT) == 0;
    }

    /// Waits for the program to end by itself (a key that closes its window); its exit status.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = StepTimeout) {
        if (!mChild.waitForExit(timeout)) return std::nullopt;
        return mChild.exitStatus();
    }

    /// What the program wrote on its standard output and error.
    std::string log() const {
        std::ifstream in(mLogFile);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    /// Saves the window's picture once it shows more than `colours` colours and has stopped
    /// changing (two captures SettleInterval apart are equal: nothing moves any more, no spinner
    /// turns); false when it did not settle within a step.
    bool saveSettledPicture(const std::filesystem::path& png, std::size_t colours = 32) {
        auto image = settledPicture(colours);
        return image && image->savePng(png.string());
    }
    /// Saves the window with the popover over it once the popover has been drawn: the picture
    /// has changed from `before` and stays the same from one capture to the next; false when it
    /// did not within a step.
    bool savePopupPicture(const platform::testsupport::XwdImage& before, const std::filesystem::path& png) {
        const auto deadline = std::chrono::steady_clock::now() + StepTimeout;
        std::optional<platform::testsupport::XwdImage> previous;
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = settleCapture(true);
            if (image && image->rgb != before.rgb && previous && previous->rgb == image->rgb) {
                return image->savePng(png.string());
            }
            previous = image;
        }
        return false;
    }
    /// The window's picture (with its popovers over it when `withPopups`), taken SettleInterval
    /// after the last one this call took, the program's lines read meanwhile: two of them that
    /// are equal show a window that stood still that long (a capture takes a few milliseconds:
    /// two taken one after the other can fall between two frames of an animation).
    std::optional<platform::testsupport::XwdImage> settleCapture(bool withPopups = false) {
        return settleCapture(*mDriver, withPopups);
    }
    /// As settleCapture, of another window of the program (a settings window of its own).
    std::optional<platform::testsupport::XwdImage> settleCapture(platform::testsupport::DisplayDriver& window,
                                                                 bool withPopups = false) {
        for (auto now = std::chrono::steady_clock::now(); now < mLastCapture + SettleInterval;
             now = std::chrono::steady_clock::now()) {
            readLines(std::chrono::duration_cast<std::chrono::milliseconds>(mLastCapture + SettleInterval - now) +
                      std::chrono::milliseconds(1));
        }
        mLastCapture = std::chrono::steady_clock::now();
        return withPopups ? window.captureWithPopups() : window.capture();
    }

    /// Waits until the window, drawn with more than `colours` colours, stops changing, as
    /// saveSettledPicture does; false when it did not settle within a step.
    bool waitForSettledWindow(std::size_t colours = 32) { return settledPicture(colours).has_value(); }
    /// The window's picture once it has settled, as waitForSettledWindow waits; nothing when it
    /// did not within a step.
    std::optional<platform::testsupport::XwdImage> settledPicture(std::size_t colours = 32) {
        const auto deadline = std::chrono::steady_clock::now() + StepTimeout;
        std::optional<platform::testsupport::XwdImage> last;
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = settleCapture();
            if (image && image->distinctColours(colours + 1) > colours && last && last->rgb == image->rgb) return image;
            last = std::move(image);
        }
        return std::nullopt;
    }

    /// Milliseconds since the start, for the figures the tests print.
    double elapsed() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mStarted).count();
    }

    double millisecondsToWindow = 0;
    /// When the program wrote that its window was shown, by its own stamp on the line (the
    /// monotonic clock's milliseconds): nothing before a start, or when the line had none.
    std::optional<double> windowStamp;
    /// Every start opens the window at the phone's size the window tests were written for (400
    /// by 700), kept for it as a restart keeps the size of the last close; false leaves the
    /// program its own size (a first start's, or the one kept).
    bool phoneSizedWindow = true;
    /// NAME=VALUE entries the program gets on top of its own.
    std::vector<std::string> environment;
    /// True starts on the publication as it is, its splash shown for the time it sets; false
    /// (set before the first start) gives the program the publication with a splash time of 0,
    /// for the tests that check what comes after the splash and need not wait on it.
    bool splashAsPublished = false;

private:
    /// Makes `to` the publication of `from` with a splash time of 0 (the desktop's feature, read
    /// as the iOS one): its files linked (hard links stay inside the folder, as the page server
    /// requires, and cost no copy), its definition rewritten. False, leaving nothing at `to`,
    /// when its splash time is 0 already or it cannot be made so.
    static bool linkWithoutSplashWait(const std::filesystem::path& from, const std::filesystem::path& to) {
        static const std::regex splash(R"re(<feature name="splash-screen-duration-ios" value="([^"]*)")re");
        const std::string mainFeatures = "<features type=\"main\">";
        std::string config = windowtest::readText(from / "Config.xml");
        std::smatch found;
        if (std::regex_search(config, found, splash)) {
            if (found[1] == "0") return false;
            config.replace(static_cast<std::size_t>(found.position(1)), static_cast<std::size_t>(found.length(1)), "0");
        } else if (config.find(mainFeatures) != std::string::npos) {
            config = windowtest::replacedOnce(
                config, mainFeatures, mainFeatures + "\n    <feature name=\"splash-screen-duration-ios\" value=\"0\"/>");
        } else {
            return false;
        }
        std::error_code error;
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links,
                              error);
        // The definition is written anew, not through its link into the test's folder.
        if (!error) std::filesystem::remove(to / "Config.xml", error);
        if (!error) {
            std::ofstream out(to / "Config.xml", std::ios::binary);
            if (out << config && out.flush()) return true;
        }
        std::filesystem::remove_all(to, error);
        return false;
    }

    /// Keeps the phone's window size, not maximised, in the reader's defaults.
    void keepPhoneSizedWindow() {
        const std::filesystem::path support = mDataHome / "org.kav.reader";
        std::error_code error;
        std::filesystem::create_directories(support, error);
        platform::KeyFileUserDefaults defaults((support / "user-defaults.ini").string());
        defaults.set(app::Constants::WindowWidthKey, platform::Value(int64_t{400}));
        defaults.set(app::Constants::WindowHeightKey, platform::Value(int64_t{700}));
        defaults.set(app::Constants::WindowMaximizedKey, platform::Value(false));
        defaults.synchronize();
    }

    /// Before each input: reads what the program has written so far, which no later wait takes.
    void markInput() {
        while (readLines(std::chrono::milliseconds(0))) {
        }
        mSinceInput = mLines.size();
    }

    /// Reads what the program wrote, waiting at most `wait` for it; whether anything came.
    bool readLines(std::chrono::milliseconds wait) {
        const std::string read = mChild.readAvailable(wait);
        if (read.empty()) return false;
        mBuffer += read;
        for (std::size_t end; (end = mBuffer.find('\n')) != std::string::npos;) {
            if (auto line = platform::StatusReport::parseLine(mBuffer.substr(0, end))) {
                mByEvent[line->event].at.push_back(mLines.size());
                mLines.push_back(std::move(*line));
                mTaken.push_back(false);
            }
            mBuffer.erase(0, end + 1);
        }
        return true;
    }

    std::filesystem::path mDataHome;
    std::vector<std::string> mArguments;
    std::filesystem::path mAssets;
    platform::testsupport::ChildProcess mChild;
    std::optional<platform::testsupport::DisplayDriver> mDriver;
    std::vector<Line> mLines;
    std::vector<bool> mTaken;
    /// The lines of one event, by their index in mLines, in the order read.
    struct EventLines {
        std::vector<std::size_t> at;
        /// Every line of `at` before this one has been taken.
        std::size_t firstOpen = 0;
    };
    std::map<std::string, EventLines> mByEvent;
    std::size_t mLastTaken = 0;
    /// The first line read after the last input: where waits begin to look.
    std::size_t mSinceInput = 0;
    std::string mBuffer;
    std::string mLogFile;
    int mStarts = 0;
    pid_t mProgramPid = -1;
    std::chrono::steady_clock::time_point mStarted;
    std::chrono::steady_clock::time_point mLastCapture;
};
