#include "common/io/InputLimits.h"

#include <filesystem>
#include <system_error>

namespace common {

std::optional<std::string> InputLimits::checkFileSize(const std::string& path, std::uintmax_t limit) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size <= limit) return std::nullopt;
    return path + " is " + std::to_string(size) + " bytes long, more than the limit of " + std::to_string(limit) +
           " bytes";
}

} // namespace common
