#pragma once

#include <stdexcept>
#include <string>

namespace app {

/// The publication cannot be opened at all (its app definition is missing, empty, too large,
/// not XML or not well formed): the start-up screen shows the message instead of going on to
/// an empty reading screen. The message names the file and what is wrong with it.
class PublicationLoadError : public std::runtime_error {
public:
    PublicationLoadError(std::string file, const std::string& message)
        : std::runtime_error(message), mFile(std::move(file)) {}

    /// The path of the file at fault (the folder when the file itself is missing).
    const std::string& file() const noexcept { return mFile; }

private:
    std::string mFile;
};

}  // namespace app
