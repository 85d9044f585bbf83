#pragma once

// What the program's widgets are called over AT-SPI, read by python3-pyatspi on a session bus of
// the test's own (the accessibility bus it starts is that test's alone), for the window tests
// that check what assistive technology reads.

#include "ReaderProgram.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace windowtest {

/// (role, name) pairs in the order of the accessible tree.
using AccessibleNames = std::vector<std::pair<std::string, std::string>>;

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

/// The names the program's widgets carry over AT-SPI once one of them ends with `suffix`; none
/// when the reader could not run. When none ended so in time, the one pair is ("#", what was
/// found).
inline std::optional<AccessibleNames> accessibleNames(const std::string& bus, pid_t pid, const std::string& suffix) {
    const auto script = std::filesystem::path(std::getenv("KAV_SOURCE_DIR")) / "app" / "tests" / "window" / "fixtures" /
                        "accessibility" / "accessible-names.py";
    auto output = platform::testsupport::runProgram(
        {"env", "DBUS_SESSION_BUS_ADDRESS=" + bus, "/usr/bin/python3", script.string(), std::to_string(pid), suffix},
        ReaderProgram::StepTimeout);
    if (!output) return std::nullopt;
    AccessibleNames names;
    std::istringstream lines(*output);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (line.rfind("# ", 0) == 0) return AccessibleNames{{"#", line.substr(2)}};
        if (tab != std::string::npos) names.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return names;
}

/// The program's focused object over AT-SPI as (role, name), once it has one; none when the
/// reader could not run. When it had none in time, the pair is ("#", what was found).
inline std::optional<std::pair<std::string, std::string>> focusedObject(const std::string& bus, pid_t pid) {
    const auto script = std::filesystem::path(std::getenv("KAV_SOURCE_DIR")) / "app" / "tests" / "window" / "fixtures" /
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

/// Whether a name is one a person reads: words (a bare number or sign, "1" or "↵", says
/// nothing of what the control does), not a widget's type or an identifier of the code
/// ("GtkButton", "TextSizeSlider", "chapter_1").
inline bool humanName(const std::string& name) {
    if (name.empty() || name.find('_') != std::string::npos || name.rfind("Gtk", 0) == 0) return false;
    if (!g_utf8_validate(name.c_str(), static_cast<gssize>(name.size()), nullptr)) return false;
    bool letter = false;
    for (const char* at = name.c_str(); *at && !letter; at = g_utf8_next_char(at)) letter = g_unichar_isalpha(g_utf8_get_char(at));
    if (!letter) return false;
    if (name.find(' ') != std::string::npos) return true;
    // One word with a capital after a small letter is an identifier written together.
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (std::isupper(static_cast<unsigned char>(name[i])) && std::islower(static_cast<unsigned char>(name[i - 1]))) {
            return false;
        }
    }
    return true;
}

/// The controls a reader acts on (buttons, sliders, fields) that carry no human name, each as
/// "role \"name\"". GTK 4 gives a one-line field the role "text", older toolkits "entry".
inline std::vector<std::string> unnamedControls(const AccessibleNames& names) {
    static const char* const controls[] = {"push button", "toggle button", "slider", "entry", "text", "password text",
                                           "spin button"};
    std::vector<std::string> unnamed;
    for (const auto& [role, name] : names) {
        bool control = false;
        for (const char* kind : controls) control = control || role == kind;
        if (control && !humanName(name)) unnamed.push_back(role + " \"" + name + "\"");
    }
    return unnamed;
}

}  // namespace windowtest
