#pragma once

// Real input through the display server for window tests: keys, clicks, wheel turns and drags
// sent with xdotool (XTEST, so the toolkit sees them as a person's input) to one window, and its
// picture taken with xwd. Every call is bounded; tests skip when the tools are missing.

#include "platform/testing/ChildProcess.h"
#include "platform/testing/XwdImage.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace platform::testsupport {

class DisplayDriver {
public:
    static constexpr std::chrono::milliseconds CommandTimeout{5000};

    /// Why the driver cannot run here, or nothing when it can.
    static std::optional<std::string> unavailable() {
        if (!std::getenv("DISPLAY")) return "no X display: run under xvfb-run -a";
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) return "xdotool is not installed (scripts/install-deps)";
        return std::nullopt;
    }

    /// The first window of the program `pid`, waiting at most `timeout` for it to be mapped.
    static std::optional<std::string> findWindow(pid_t pid, std::chrono::milliseconds timeout,
                                                 const std::function<void()>& whileWaiting = {}) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            auto found = runProgram({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)},
                                    CommandTimeout, whileWaiting);
            if (found && !found->empty()) return found->substr(0, found->find('\n'));
            if (whileWaiting) {
                whileWaiting();
            } else {
                usleep(20000);
            }
        }
        return std::nullopt;
    }

    /// `window` is an X window id (decimal or 0x-hex). `whileWaiting` keeps a window of the test
    /// process itself answering while a command runs.
    explicit DisplayDriver(std::string window, std::function<void()> whileWaiting = {})
        : mWindow(std::move(window)), mWhileWaiting(std::move(whileWaiting)) {}

    const std::string& window() const { return mWindow; }

    /// Called before each input is sent (a key, a click, a wheel turn, a drag, a size or the
    /// keyboard given): a test's reader of the program's reports marks there what came before it.
    void setBeforeInput(std::function<void()> beforeInput) { mBeforeInput = std::move(beforeInput); }

    /// Gives the window the keyboard (no window manager needed) and moves it to the screen's
    /// top-left corner, where it is fully visible. Under a window manager the window becomes
    /// viewable only once the manager has mapped it, after the program saw it shown; the display
    /// server refuses the keyboard to it until then, so the call is repeated until it is taken.
    bool focus() {
        const auto deadline = std::chrono::steady_clock::now() + CommandTimeout;
        while (!run({"windowmove", mWindow, "0", "0", "windowfocus", "--sync", mWindow}, true)) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            if (mWhileWaiting) {
                mWhileWaiting();
            } else {
                usleep(20000);
            }
        }
        return true;
    }
    /// Keys in xdotool's names, e.g. "alt+Right", "ctrl+plus", "shift+F10".
    bool key(const std::string& keys) { return run({"key", "--clearmodifiers", keys}); }
    /// One chord, e.g. "alt+Right", its presses and releases sent in order with no pause between
    /// them, for walks of many keys (xdotool's default sleeps 6 ms after each: 24 ms a chord of two).
    bool chord(const std::string& keys) { return run({"key", "--clearmodifiers", "--delay", "0", keys}); }
    /// Types the text into the window that has the keyboard, one key a character.
    bool type(const std::string& text) { return run({"type", "--clearmodifiers", "--delay", "20", text}); }
    /// Several keys in one command with no pause between them: they reach the window together,
    /// before it has answered the first.
    bool keys(const std::vector<std::string>& names) {
        std::vector<std::string> args{"key", "--clearmodifiers", "--delay", "0"};
        args.insert(args.end(), names.begin(), names.end());
        return run(args);
    }
    /// One key pressed `count` times, `pause` apart, as a held key repeats.
    bool keyRepeated(const std::string& name, int count, std::chrono::milliseconds pause) {
        return run({"key", "--clearmodifiers", "--delay", "0", "--repeat", std::to_string(count), "--repeat-delay",
                    std::to_string(pause.count()), name});
    }
    /// The pointer to a point of the window, with no click (off a button whose tooltip would show).
    bool moveTo(int x, int y) { return run({"mousemove", "--window", mWindow, std::to_string(x), std::to_string(y)}); }
    /// A click of `button` (1 primary, 3 secondary) at a point of the window; `count` 2 for a double click.
    bool click(int x, int y, int button = 1, int count = 1) {
        return run({"mousemove", "--window", mWindow, std::to_string(x), std::to_string(y), "click",
                    "--repeat", std::to_string(count), "--delay", "60", std::to_string(button)});
    }
    /// A click where the pointer rests. `click` moves the pointer there first, and the display
    /// server tells the window of that move even when the pointer was there already: a click
    /// with the pointer at rest needs this one.
    bool clickInPlace(int button = 1) { return run({"click", std::to_string(button)}); }
    /// A click at a point and keys right behind it, in one command: the keys reach the window
    /// as the click's answer is still being drawn (a screen sliding in).
    bool clickThenKeys(int x, int y, const std::vector<std::string>& names) {
        std::vector<std::string> args{"mousemove", "--window", mWindow, std::to_string(x), std::to_string(y),
                                      "click", "1", "key", "--clearmodifiers", "--delay", "0"};
        args.insert(args.end(), names.begin(), names.end());
        return run(args);
    }
    /// Wheel notches at a point with Shift held (a sideways scroll): `notches` > 0 towards the end.
    bool shiftWheel(int x, int y, int notches) {
        return run({"mousemove", "--window", mWindow, std::to_string(x), std::to_string(y), "keydown", "shift", "click",
                    "--repeat", std::to_string(std::abs(notches)), "--delay", "40", notches > 0 ? "5" : "4", "keyup",
                    "shift"});
    }
    /// Wheel notches at a point with Ctrl held: `notches` > 0 away from the reader (button 4).
    bool controlWheel(int x, int y, int notches) {
        std::vector<std::string> args{"mousemove", "--window", mWindow, std::to_string(x), std::to_string(y),
                                      "keydown", "ctrl", "click", "--repeat", std::to_string(std::abs(notches)),
                                      "--delay", "20", notches > 0 ? "4" : "5", "keyup", "ctrl"};
        return run(args);
    }
    /// Plain wheel notches at a point: `notches` > 0 towards the reader (button 5, the page
    /// moves up), < 0 away (button 4).
    bool wheel(int x, int y, int notches) {
        return run({"mousemove", "--window", mWindow, std::to_string(x), std::to_string(y), "click", "--repeat",
                    std::to_string(std::abs(notches)), "--delay", "40", notches > 0 ? "5" : "4"});
    }
    /// Gives the window a new size (the display server's; no window manager needed).
    bool resize(int width, int height) {
        return run({"windowsize", "--sync", mWindow, std::to_string(width), std::to_string(height)});
    }
    /// The window's width and height as the display server has them; none when not asked.
    std::optional<std::pair<int, int>> size() {
        auto shape = runProgram({"xdotool", "getwindowgeometry", mWindow}, CommandTimeout, mWhileWaiting);
        std::smatch match;
        const std::regex geometry(R"re(Geometry: (\d+)x(\d+))re");
        if (!shape || !std::regex_search(*shape, match, geometry)) return std::nullopt;
        return std::make_pair(std::stoi(match[1]), std::stoi(match[2]));
    }
    /// A quick drag with the primary button from one point of the window to another.
    bool drag(int fromX, int fromY, int toX, int toY) {
        const int midX = (fromX + toX) / 2;
        const int midY = (fromY + toY) / 2;
        return run({"mousemove", "--window", mWindow, std::to_string(fromX), std::to_string(fromY),
                    "mousedown", "1", "mousemove", "--window", mWindow, std::to_string(midX), std::to_string(midY),
                    "mousemove", "--window", mWindow, std::to_string(toX), std::to_string(toY), "mouseup", "1"});
    }

    /// The window's picture as the display server has it.
    std::optional<XwdImage> capture() {
        auto dump = runProgram({"xwd", "-silent", "-id", mWindow}, CommandTimeout, mWhileWaiting);
        if (!dump) return std::nullopt;
        return XwdImage::decode(*dump);
    }
    /// The window's picture with the popovers and menus over it that are windows of their own
    /// (the display server keeps those apart from the window's picture).
    std::optional<XwdImage> captureWithPopups() {
        auto image = capture();
        auto tree = runProgram({"xwininfo", "-root", "-children"}, CommandTimeout, mWhileWaiting);
        if (!image || !tree) return image;
        // Children are listed topmost first: those before the window lie over it.
        std::vector<std::pair<std::string, std::pair<int, int>>> above;
        std::optional<std::pair<int, int>> origin;
        const std::regex child(R"re(^\s*(0x[0-9a-f]+) .*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s)re");
        std::istringstream lines(*tree);
        for (std::string line; std::getline(lines, line) && !origin;) {
            std::smatch match;
            if (!std::regex_search(line, match, child)) continue;
            const int width = std::stoi(match[2]), height = std::stoi(match[3]);
            const auto at = std::make_pair(std::stoi(match[4]), std::stoi(match[5]));
            if (std::stoul(match[1], nullptr, 16) == std::stoul(mWindow, nullptr, 0)) {
                origin = at;
            } else if (width > 1 && height > 1) {
                above.emplace_back(match[1], at);
            }
        }
        if (!origin) return image;
        for (auto it = above.rbegin(); it != above.rend(); ++it) {
            auto dump = runProgram({"xwd", "-silent", "-id", it->first}, CommandTimeout, mWhileWaiting);
            auto popup = dump ? XwdImage::decode(*dump) : std::nullopt;
            if (popup) image->overlay(*popup, it->second.first - origin->first, it->second.second - origin->second);
        }
        return image;
    }
    bool screenshot(const std::string& pngPath) {
        auto image = capture();
        return image && image->savePng(pngPath);
    }

private:
    /// Runs xdotool with `args`; a failure is written to the test's standard error with its
    /// reason (a command repeated until it is taken is `quiet`).
    bool run(std::vector<std::string> args, bool quiet = false) {
        if (mBeforeInput) mBeforeInput();
        args.insert(args.begin(), "xdotool");
        std::string why;
        if (runProgram(args, CommandTimeout, mWhileWaiting, quiet ? nullptr : &why)) return true;
        if (!quiet) {
            std::string command;
            for (const auto& arg : args) command += (command.empty() ? "" : " ") + arg;
            std::fprintf(stderr, "%s failed: %s\n", command.c_str(), why.c_str());
        }
        return false;
    }

    std::string mWindow;
    std::function<void()> mWhileWaiting;
    std::function<void()> mBeforeInput;
};

}  // namespace platform::testsupport
