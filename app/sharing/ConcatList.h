#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// A picture of a video and how long it shows, in whole milliseconds.
struct ListedPicture {
    std::filesystem::path picture;
    std::int64_t durationMs = 0;
    bool operator==(const ListedPicture&) const = default;
};

/// The list of timed pictures in the lines of ffmpeg's concat demuxer: per picture
/// "file '<name>'" and "duration <seconds>", then the last picture's "file" line once more.
/// Names are quoted as the demuxer reads them, so a name with a space or a quote stays one
/// name. Platform-free.
class ConcatList {
public:
    /// The longest duration a line may give (one hour); longer ones are cut to it.
    static constexpr std::int64_t MaxDurationMs = 60 * 60 * 1000;

    /// The name in single quotes, each quote in it written as '\''.
    static std::string quoted(const std::string& name);
    /// The lines, each ended by a line feed; none when a name cannot stand in one line (it is
    /// empty or holds a line break or NUL). Durations are given in seconds with three decimals.
    static std::optional<std::string> write(const std::vector<ListedPicture>& pictures);

    struct Reading {
        /// One picture per "duration" line, with the name of the "file" line before it.
        std::vector<ListedPicture> pictures;
        /// The lines that were not understood, for the log.
        std::vector<std::string> skipped;
    };
    /// Reads lines written by `write` or by hand. A "file" line sets the current name, a
    /// "duration" line adds the current name with that duration (the media time of its seconds
    /// text, in whole milliseconds: a text that is not one number gives one second); blank lines, comments and the header are passed over;
    /// any other line, a duration before any name and a name that cannot be read are skipped.
    static Reading read(std::string_view text);

private:
    static std::optional<std::string> unquoted(std::string_view token);
    static std::int64_t durationMs(std::string_view text);
};

}  // namespace app
