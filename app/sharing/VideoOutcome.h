#pragma once

#include <filesystem>
#include <string>

namespace app {

/// What a step of making a video gave: the file it made, or the name of the failure and what
/// failed in words (for the log and the reader's alert).
struct VideoOutcome {
    bool made = false;
    std::filesystem::path file;
    std::string domain;
    std::string problem;

    static VideoOutcome success(std::filesystem::path file) { return {true, std::move(file), {}, {}}; }
    static VideoOutcome failure(std::string domain, std::string problem) {
        return {false, {}, std::move(domain), std::move(problem)};
    }
};

}  // namespace app
