#pragma once

// What the program's widgets are called over AT-SPI, read by python3-pyatspi on a session bus of
// the test's own (the accessibility bus it starts is that test's alone), for the window tests
// that check what assistive technology reads.

#include "ReaderProgram.h"
#include "common/tests/support/TestEnvironment.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace windowtest {

/// (role, name) pairs in the order of the accessible tree.
using AccessibleNames = std::vector<std::pair<std::string, std::string>>;

/// One object of the accessible tree: its role, its name, whether it can take the keyboard, and
/// its description.
struct AccessibleObject {
    std::string role;
    std::string name;
    bool focusable = false;
    std::string description;
};
using AccessibleObjects = std::vector<AccessibleObject>;

/// A session bus of the test's own, ended with it; `address` is empty when it could not start.
class OwnSessionBus {
public:
    OwnSessionBus() {
        auto started = platform::testsupport::runProgram(
            {"dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"},
            platform::testsupport::DisplayDriver::CommandTimeout);
        if (!started) return;
        std::istringstream lines(*started);
        std::getline(lines, address);
        lines >> mPid;
        if (mPid <= 0) address.clear();
    }
    ~OwnSessionBus() {
        if (mPid > 0) kill(mPid, SIGTERM);
    }
    OwnSessionBus(const OwnSessionBus&) = delete;
    OwnSessionBus& operator=(const OwnSessionBus&) = delete;

    /// Why the AT-SPI reader cannot run here; none when it can.
    static std::optional<std::string> unavailable() {
        if (std::system("command -v dbus-daemon >/dev/null && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null") != 0) {
            return "dbus-daemon or python3-pyatspi is not installed (scripts/install-deps)";
        }
        return std::nullopt;
    }

    /// What the program needs in its environment to speak AT-SPI on this bus.
    std::vector<std::string> environment() const {
        return {"DBUS_SESSION_BUS_ADDRESS=" + address, "GTK_A11Y=atspi", "NO_AT_BRIDGE=0"};
    }

    std::string address;

private:
    pid_t mPid = -1;
};

/// The objects of the program's accessible tree over AT-SPI once one of them is named with
/// `suffix` at its end; none when the reader could not run. When none was in time, the one
/// object is ("#", what was found).
inline std::optional<AccessibleObjects> accessibleObjects(const std::string& bus, pid_t pid, const std::string& suffix) {
    const auto script = testenv::sourceDir() / "app" / "tests" / "window" / "fixtures" /
                        "accessibility" / "accessible-names.py";
    auto output = platform::testsupport::runProgram(
        {"env", "DBUS_SESSION_BUS_ADDRESS=" + bus, "/usr/bin/python3", script.string(), std::to_string(pid), suffix},
        ReaderProgram::StepTimeout);
    if (!output) return std::nullopt;
    AccessibleObjects objects;
    std::istringstream lines(*output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("# ", 0) == 0) return AccessibleObjects{{"#", line.substr(2), false, {}}};
        std::vector<std::string> columns;
        for (std::size_t from = 0;;) {
            const auto tab = line.find('\t', from);
            columns.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        if (columns.size() < 2) continue;
        columns.resize(4);
        objects.push_back({columns[0], columns[1], columns[2].find('f') != std::string::npos, columns[3]});
    }
    return objects;
}

/// The names the program's widgets carry over AT-SPI once one of them ends with `suffix`, as
/// accessibleObjects reads them.
inline std::optional<AccessibleNames> accessibleNames(const std::string& bus, pid_t pid, const std::string& suffix) {
    auto objects = accessibleObjects(bus, pid, suffix);
    if (!objects) return std::nullopt;
    AccessibleNames names;
    for (const auto& object : *objects) names.emplace_back(object.role, object.name);
    return names;
}

/// The program's focused object over AT-SPI as (role, name), once it has one; none when the
/// reader could not run. When it had none in time, the pair is ("#", what was found).
inline std::optional<std::pair<std::string, std::string>> focusedObject(const std::string& bus, pid_t pid) {
    const auto script = testenv::sourceDir() / "app" / "tests" / "window" / "fixtures" /
                        "accessibility" / "focused-object.py";
    auto output = platform::testsupport::runProgram(
        {"env", "DBUS_SESSION_BUS_ADDRESS=" + bus, "/usr/bin/python3", script.string(), std::to_string(pid)},
        ReaderProgram::StepTimeout);
    if (!output) return std::nullopt;
    std::string line = output->substr(0, output->find('\n'));
    if (line.rfind("# ", 0) == 0) return std::make_pair(std::string("#"), line.substr(2));
    const auto tab = line.find('\t');
    if (tab == std::string::npos) return std::make_pair(std::string("#"), line);
    return std::make_pair(line.substr(0, tab), line.substr(tab + 1));
}

/// An AT-SPI listener of the program's text selections and description changes, on a session
/// bus of the test's own (fixtures/accessibility/selection-events.py): once ready() it has heard
/// the program tell it a selection of the text named `probe` (which it made itself), and hears
/// what the program tells from then on. Ended with the handle.
class SelectionListener {
public:
    SelectionListener(const std::string& bus, pid_t pid, const std::string& probe) {
        const auto script = testenv::sourceDir() / "app" / "tests" / "window" /
                            "fixtures" / "accessibility" / "selection-events.py";
        platform::testsupport::ChildProcess::Options options;
        options.argv = {"/usr/bin/python3", script.string(), std::to_string(pid), probe};
        options.environment = {"DBUS_SESSION_BUS_ADDRESS=" + bus};
        options.captureOutput = true;
        mStarted = mChild.start(options);
    }

    /// Waits until the program tells the listener its events; false when it did not.
    bool ready() { return next([](const std::string& line) { return line == "ready"; }).has_value(); }

    /// The first line heard that matches and that no earlier call took, waiting at most a step
    /// (or `timeout`); none when none came. Lines of other kinds stay for later calls.
    std::optional<std::string> next(const std::function<bool(const std::string&)>& matches,
                                    std::chrono::milliseconds timeout = ReaderProgram::StepTimeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            takeLines();
            for (auto line = mLines.begin(); line != mLines.end(); ++line) {
                if (!matches(*line)) continue;
                std::string found = *line;
                mLines.erase(line);
                return found;
            }
            if (!mStarted || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
            mBuffer += mChild.readAvailable(std::chrono::milliseconds(100));
        }
    }

    /// Takes every line heard by now: what a later call gets was told after this one.
    void dropHeard() {
        for (std::string more; !(more = mChild.readAvailable(std::chrono::milliseconds(0))).empty();) mBuffer += more;
        takeLines();
        mLines.clear();
    }

    /// Every line heard so far, for a failure's message.
    const std::string& heard() const { return mHeard; }

private:
    /// The whole lines read so far, from the buffer into the lines not taken.
    void takeLines() {
        for (std::size_t newline; (newline = mBuffer.find('\n')) != std::string::npos;) {
            mLines.push_back(mBuffer.substr(0, newline));
            mBuffer.erase(0, newline + 1);
            mHeard += mLines.back() + "\n";
        }
    }

    platform::testsupport::ChildProcess mChild;
    bool mStarted = false;
    std::string mBuffer;
    std::vector<std::string> mLines;
    std::string mHeard;
};

/// Whether a name is one a person reads: words (a bare number or sign, "1" or "↵", says
/// nothing of what the control does), not a widget's type or an identifier of the code
/// ("GtkButton", "TextSizeSlider", "chapter_1").
inline bool humanName(const std::string& name) {
    if (name.empty() || name.find('_') != std::string::npos || name.rfind("Gtk", 0) == 0) return false;
    if (!g_utf8_validate(name.c_str(), static_cast<gssize>(name.size()), nullptr)) return false;
    bool letter = false;
    for (const char* at = name.c_str(); *at && !letter; at = g_utf8_next_char(at)) letter = g_unichar_isalpha(g_utf8_get_char(at));
    if (!letter) return false;
    // A sign drawn for the eye (an arrow, a triangle) is read out as its Unicode name.
    for (const char* at = name.c_str(); *at; at = g_utf8_next_char(at)) {
        const gunichar c = g_utf8_get_char(at);
        if ((c >= 0x2190 && c <= 0x21FF) || (c >= 0x25A0 && c <= 0x25FF)) return false;
    }
    // A name said twice over ("Verse numbers Verse numbers"): a label added to itself.
    if (name.size() % 2 == 1 && name[name.size() / 2] == ' ' &&
        name.compare(0, name.size() / 2, name, name.size() / 2 + 1, std::string::npos) == 0) {
        return false;
    }
    if (name.find(' ') != std::string::npos) return true;
    // One word with a capital after a small letter is an identifier written together.
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (std::isupper(static_cast<unsigned char>(name[i])) && std::islower(static_cast<unsigned char>(name[i - 1]))) {
            return false;
        }
    }
    return true;
}

/// The objects a reader acts on or lands on that carry no human name, each as "role \"name\"":
/// every object that can take the keyboard (a grid's cell, a list's row, a tab, a switch) and
/// every control (buttons, sliders, fields) even where it cannot. GTK 4 gives a one-line field
/// the role "text", older toolkits "entry".
inline std::vector<std::string> unnamedControls(const AccessibleObjects& objects) {
    static const char* const controls[] = {"push button", "toggle button", "slider", "entry", "text", "password text",
                                           "spin button", "check box"};
    // Containers that take the keyboard only to hand it to what they hold (named itself): a
    // scrolled pane, a list, a grid, a row of tabs.
    static const char* const containers[] = {"scroll pane", "list", "table", "page tab list", "viewport"};
    std::vector<std::string> unnamed;
    for (const auto& object : objects) {
        bool container = false;
        for (const char* kind : containers) container = container || object.role == kind;
        bool control = object.focusable && !container;
        for (const char* kind : controls) control = control || object.role == kind;
        if (control && !humanName(object.name)) unnamed.push_back(object.role + " \"" + object.name + "\"");
    }
    return unnamed;
}

/// The same for (role, name) pairs, whose objects are taken for controls by their role alone.
inline std::vector<std::string> unnamedControls(const AccessibleNames& names) {
    AccessibleObjects objects;
    for (const auto& [role, name] : names) objects.push_back({role, name, false, {}});
    return unnamedControls(objects);
}

}  // namespace windowtest
