#pragma once

#include <filesystem>

namespace imprint {

/// The file format of a composed picture: JPEG at a quality from 0 to 1, or PNG.
struct OutputFormat {
    enum class Kind { jpeg, png };
    static constexpr double kDefaultJpegQuality = 0.9;

    Kind kind = Kind::jpeg;
    double quality = kDefaultJpegQuality;

    static OutputFormat jpeg(double quality = kDefaultJpegQuality) { return {Kind::jpeg, quality}; }
    static OutputFormat png() { return {Kind::png, 0}; }
    /// PNG when the address's last extension is "png" in any letter case; else JPEG at 0.9.
    static OutputFormat inferred(const std::filesystem::path& address);

    friend bool operator==(const OutputFormat&, const OutputFormat&) = default;
};

}  // namespace imprint
