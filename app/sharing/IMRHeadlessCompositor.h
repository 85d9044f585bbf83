#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace app {

class IMRConfig;

/// Draws the shared editor configuration's picture with its text and reference over it, without
/// a screen, and writes the result to a file. The file is replaced in one step (a new file renamed
/// over it), so a reader of the old picture never sees a half-written one.
class IMRHeadlessCompositor {
public:
    enum class Format { Png, Jpeg };
    static constexpr int JpegQuality = 90;

    /// The failure of a composition, with a description for the log.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// Composes IMRConfig::instance() into outputUrl. Without a format the extension decides:
    /// "png" in any letter case gives PNG, anything else JPEG at JpegQuality. Throws Error when
    /// no picture is configured, the picture cannot be loaded, drawing fails or the file cannot
    /// be written; the file at outputUrl is then left as it was.
    static void generateImage_outputURL_format(const std::filesystem::path& outputUrl,
                                               std::optional<Format> format = std::nullopt);
    /// The same for a given configuration.
    static void generateImage(const IMRConfig& config, const std::filesystem::path& outputUrl,
                              std::optional<Format> format = std::nullopt);
};

}  // namespace app
