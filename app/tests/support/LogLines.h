#pragma once

#include "common/lang/Log.h"

#include <algorithm>
#include <string>
#include <vector>

/// Collects the log lines written while it lives.
class LogLines {
public:
    LogLines() {
        common::Log::setSink([this](common::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { common::Log::setSink({}); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    /// How many lines contain the text.
    int count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    bool anyContains(const std::string& text) const { return count(text) > 0; }

    std::vector<std::string> lines;
};
