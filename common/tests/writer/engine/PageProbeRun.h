#pragma once

#include <map>
#include <string>
#include <vector>

namespace common::testing {

/// What one run of the page probe reported: its exit status, its error output and its records
/// (one JSON object per line, every field a text).
class PageProbeRun {
public:
    /// One record: its kind ("load", "navigation", "console", "message", "result", "error",
    /// "done"), the step during which it came and its other fields.
    struct Event {
        std::string event;
        int step = -1;
        std::map<std::string, std::string> fields;

        /// The field's text, "" when the record has no such field.
        std::string get(const std::string& name) const;
    };

    PageProbeRun(int exitCode, const std::string& output, const std::string& errorOutput);

    int getExitCode() const noexcept { return mExitCode; }
    const std::vector<Event>& getEvents() const noexcept { return mEvents; }

    /// True when every step ran: exit status 0 and the closing record.
    bool isDone() const;
    /// The link codes the page loaded by that step asked for, in order (each navigation once).
    std::vector<std::string> getCodesOfPage(int loadStep) const;
    /// The result text of a step ("" when it has none or failed).
    std::string getValue(int step) const;
    /// The script error of a step ("" when it ran without one).
    std::string getScriptError(int step) const;
    /// The JSON texts the page posted to the script-message handler, in order.
    std::vector<std::string> getMessages(const std::string& handler) const;
    /// Console lines of level "error" and uncaught script errors of all pages.
    std::vector<std::string> getPageErrors() const;
    /// The whole output and error output, for failure messages.
    std::string describe() const;

private:
    const Event* findResult(int step) const;

    int mExitCode;
    std::string mOutput;
    std::string mErrorOutput;
    std::vector<Event> mEvents;
};

} // namespace common::testing
