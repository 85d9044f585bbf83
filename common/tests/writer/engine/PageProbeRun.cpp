#include "common/tests/writer/engine/PageProbeRun.h"

#include "common/json/JsonParser.h"
#include "common/text/String.h"

#include <sstream>

namespace common::testing {

namespace {

/// One output line as a record; lines that are no JSON object (library warnings) give none.
bool parseLine(const std::string& line, PageProbeRun::Event& event) {
    if (line.empty() || line.front() != '{') {
        return false;
    }
    JsonParser parser;
    auto object = parser.parse(String::fromUtf8(line));
    if (!object) {
        return false;
    }
    for (const auto& [key, value] : object->getKeyValuePairs()) {
        event.fields[key.toUtf8()] = value.getString().toUtf8();
    }
    event.event = event.get("event");
    std::string step = event.get("step");
    event.step = step.empty() ? -1 : std::stoi(step);
    return !event.event.empty();
}

} // namespace

std::string PageProbeRun::Event::get(const std::string& name) const {
    auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

PageProbeRun::PageProbeRun(int exitCode, const std::string& output, const std::string& errorOutput)
    : mExitCode(exitCode), mOutput(output), mErrorOutput(errorOutput) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        Event event;
        if (parseLine(line, event)) {
            mEvents.push_back(std::move(event));
        }
    }
}

bool PageProbeRun::isDone() const {
    return mExitCode == 0 && !mEvents.empty() && mEvents.back().event == "done";
}

std::vector<std::string> PageProbeRun::getCodesOfPage(int loadStep) const {
    std::vector<std::string> codes;
    for (const Event& event : mEvents) {
        if (event.event == "navigation" && event.get("page") == std::to_string(loadStep)) {
            codes.push_back(event.get("code"));
        }
    }
    return codes;
}

const PageProbeRun::Event* PageProbeRun::findResult(int step) const {
    for (const Event& event : mEvents) {
        if (event.event == "result" && event.step == step) {
            return &event;
        }
    }
    return nullptr;
}

std::string PageProbeRun::getValue(int step) const {
    const Event* result = findResult(step);
    return result ? result->get("value") : std::string();
}

std::string PageProbeRun::getScriptError(int step) const {
    const Event* result = findResult(step);
    return result ? result->get("error") : std::string();
}

std::vector<std::string> PageProbeRun::getMessages(const std::string& handler) const {
    std::vector<std::string> messages;
    for (const Event& event : mEvents) {
        if (event.event == "message" && event.get("handler") == handler) {
            messages.push_back(event.get("json"));
        }
    }
    return messages;
}

std::vector<std::string> PageProbeRun::getPageErrors() const {
    std::vector<std::string> errors;
    for (const Event& event : mEvents) {
        std::string level = event.get("level");
        if (event.event == "console" && (level == "error" || level == "exception")) {
            errors.push_back(event.get("message"));
        }
    }
    return errors;
}

std::string PageProbeRun::describe() const {
    return "probe exit status " + std::to_string(mExitCode) + "\n--- output\n" + mOutput +
           "--- error output\n" + mErrorOutput;
}

} // namespace common::testing
