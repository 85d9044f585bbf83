/*
 * Takes over the process-wide log sink while an object lives and keeps the lines for later checks.
 * The destructor clears the sink and does not restore an earlier one, so captures must not be
 * nested. A mutex guards the lines, so other threads may log meanwhile.
 */
#pragma once

#include "common/lang/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace apptest {

/// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        common::Log::setSink([this](common::LogLevel, const std::string& line) {
            std::lock_guard<std::mutex> lock(mMutex);
            mLines.push_back(line);
        });
    }
    ~LogCapture() { common::Log::setSink({}); }
    // The sink holds this object's address, so a copy would receive no lines, and its destructor
    // would end the original's capture.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLines;
    }
    /// The number of lines holding the text.
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
};

} // namespace apptest
