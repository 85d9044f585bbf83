#pragma once

#include "imprint/picture/PictureLimits.h"

#include "platform/ui/Image.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace imprint {

/// PNG and JPEG pictures read into straight 8-bit RGBA. The size in the header is checked
/// against the limits before the pixels are decoded, so a file that claims a huge picture
/// costs no memory; every failure is a reason, never an exception or a crash.
class PictureFile {
public:
    using Result = std::variant<std::shared_ptr<platform::Image>, std::string>;

    /// The picture in the bytes, or why it cannot be read.
    static Result decode(std::span<const std::uint8_t> bytes, const PictureLimits& limits = {});
    /// The picture in the file (at most limits.maxBytes read), or why it cannot be read.
    static Result read(const std::filesystem::path& file, const PictureLimits& limits = {});
    /// The file's bytes (at most limits.maxBytes), or why they cannot be read.
    static std::variant<std::vector<std::uint8_t>, std::string> readBytes(const std::filesystem::path& file,
                                                                          const PictureLimits& limits = {});
    /// The local path of a "file:" address, or of a plain path; none for any other scheme.
    static std::optional<std::filesystem::path> localPath(const std::string& address);

private:
    static Result decodePng(std::span<const std::uint8_t> bytes, const PictureLimits& limits);
    static Result decodeJpeg(std::span<const std::uint8_t> bytes, const PictureLimits& limits);
};

}  // namespace imprint
