#pragma once

#include "reelwright/src/os/ProcessRunner.h"

#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace reelwright::testing {

/// One recorded run: the program and its argument vector as UTF-8.
struct RecordedRun {
    std::string program;
    std::vector<std::string> arguments;
};

/// A process runner that records every vector and answers as Debian's ffmpeg 5.1 would: a
/// version text for -version, one second for every ffprobe length, an empty output file for
/// every other ffmpeg run. `answer` replaces the answer of a chosen run.
class FakeRunner : public osutil::ProcessRunner {
public:
    std::function<std::optional<osutil::ProcessResult>(const RecordedRun&)> answer;
    std::string version = "ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2025 the FFmpeg developers\n";

    osutil::ProcessResult run(const common::String& program, const std::vector<common::String>& arguments,
                              bool) override {
        RecordedRun recorded{program.toUtf8(), {}};
        for (const auto& argument : arguments) {
            recorded.arguments.push_back(argument.toUtf8());
        }
        {
            std::lock_guard lock(mMutex);
            mRuns.push_back(recorded);
        }
        if (answer) {
            if (auto given = answer(recorded)) {
                return *given;
            }
        }
        osutil::ProcessResult result;
        result.started = true;
        result.status = 0;
        if (recorded.program == "ffprobe") {
            result.output = u"1.000000\n";
        } else if (!recorded.arguments.empty() && recorded.arguments[0] == "-version") {
            result.output = common::String::fromUtf8(version);
        } else if (!recorded.arguments.empty()) {
            std::ofstream(recorded.arguments.back()).put('\0');
        }
        return result;
    }

    std::vector<RecordedRun> runs() const {
        std::lock_guard lock(mMutex);
        return mRuns;
    }
    /// The runs of ffmpeg whose vector holds `marker`.
    std::vector<RecordedRun> runsWith(const std::string& marker) const {
        std::vector<RecordedRun> found;
        for (const auto& run : runs()) {
            for (const auto& argument : run.arguments) {
                if (argument.find(marker) != std::string::npos) {
                    found.push_back(run);
                    break;
                }
            }
        }
        return found;
    }
    int count(const std::string& program) const {
        int n = 0;
        for (const auto& run : runs()) {
            n += run.program == program;
        }
        return n;
    }

private:
    mutable std::mutex mMutex;
    std::vector<RecordedRun> mRuns;
};

} // namespace reelwright::testing
