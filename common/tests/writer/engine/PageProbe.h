#pragma once

#include "common/tests/writer/engine/PageProbeRun.h"
#include "common/text/String.h"

#include <filesystem>
#include <string>
#include <vector>

namespace common::testing {

/// Runs pages in the real web engine for a test: collects pages and steps, then starts the
/// probe program once under a virtual X server for the whole batch and returns what it saw.
/// Pages are written to a temporary folder of the probe (removed with it) and loaded with that
/// folder as their base URL, so a link code "L-3" arrives as the navigation to base + "L-3".
/// Every step method returns the step's index, by which the run's results are looked up.
class PageProbe {
public:
    PageProbe();
    ~PageProbe();
    PageProbe(const PageProbe&) = delete;
    PageProbe& operator=(const PageProbe&) = delete;

    /// Why pages cannot be run here (no probe program, no xvfb-run); "" when they can.
    static std::string unavailableReason();

    /// Writes the page to a file of the folder and loads it; waits until it has loaded.
    int load(const String& html);
    int load(const std::string& utf8Html);
    /// Loads the address through the engine itself (a page of a loopback server); waits until
    /// it has loaded.
    int open(const std::string& url);
    /// The element's click(), and the page its navigation asks for (a form sent) is loaded.
    int follow(const std::string& selector);
    /// Writes a file (a picture the page shows, for instance) into the page folder.
    void addFile(const std::string& name, const std::string& bytes) const;

    /// Registers a script-message handler: the page's window.webkit.messageHandlers[name]
    /// .postMessage(value) calls are recorded (PageProbeRun::getMessages).
    void addMessageHandler(const std::string& name);

    /// Runs a script; its result (or error) is the step's result.
    int eval(const std::string& script);
    /// The element's click(): a click event on exactly that element.
    int click(const std::string& selector);
    /// A tap at the centre of the element as shown: whatever element is on top there gets the
    /// pointer, mouse and click events. The result is that element ("#id" or its tag name).
    int tap(const std::string& selector);
    /// The pointer enters or leaves the element; the result is its computed background colour.
    int hover(const std::string& selector);
    int leave(const std::string& selector);
    /// Waits until the script condition holds (bounded; the run fails when it never does).
    int waitFor(const std::string& condition);
    /// Waits until the current page has asked for that many navigations (bounded).
    int waitForNavigations(int count);
    /// Lets the page run for a while, so that late or repeated navigations show up.
    int idle(int milliseconds);
    /// Saves the visible part of the page as a PNG file (an absolute path).
    int snapshot(const std::string& pngFile);

    const std::string& getBaseUrl() const noexcept { return mBaseUrl; }
    /// The bound of every waiting step (15 seconds unless set).
    void setWaitTimeoutMs(int milliseconds) noexcept { mWaitTimeoutMs = milliseconds; }
    /// The steps' scripts run in an isolated script world of that name: they see the page's
    /// elements, not its script's names, and a page's policy that forbids script binds them not.
    void setScriptWorld(const std::string& name) { mArguments.insert(mArguments.begin(), {"--world", name}); }
    /// The size of the view in pixels (400 x 700 unless set).
    void setSize(int width, int height) { mSize = std::to_string(width) + "x" + std::to_string(height); }

    /// Starts the probe with all steps so far and waits for it (it never runs past its deadline).
    PageProbeRun run() const;

private:
    int addStep(std::vector<std::string> arguments);
    std::string readFile(const std::string& name) const;

    std::filesystem::path mFolder;
    std::string mBaseUrl;
    std::vector<std::string> mArguments;
    int mSteps = 0;
    int mPages = 0;
    int mWaitTimeoutMs = 15000;
    std::string mSize;
};

} // namespace common::testing
