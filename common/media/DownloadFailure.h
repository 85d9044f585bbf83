#pragma once

#include <cstdint>

namespace common {

/// The failure codes of a download (there is no 1003).
struct DownloadFailure {
    static constexpr std::int32_t DOWNLOAD_FAILURE_UNKNOWN = 1000;
    static constexpr std::int32_t DOWNLOAD_FAILURE_FILE_ERROR = 1001;
    static constexpr std::int32_t DOWNLOAD_FAILURE_UNHANDLED_HTTP_CODE = 1002;
    static constexpr std::int32_t DOWNLOAD_FAILURE_HTTP_DATA_ERROR = 1004;
    static constexpr std::int32_t DOWNLOAD_FAILURE_TOO_MANY_REDIRECTS = 1005;
    static constexpr std::int32_t DOWNLOAD_FAILURE_INSUFFICIENT_SPACE = 1006;
    static constexpr std::int32_t DOWNLOAD_FAILURE_DEVICE_NOT_FOUND = 1007;
    static constexpr std::int32_t DOWNLOAD_FAILURE_CANNOT_RESUME = 1008;
    static constexpr std::int32_t DOWNLOAD_FAILURE_FILE_ALREADY_EXISTS = 1009;
    static constexpr std::int32_t DOWNLOAD_FAILURE_TIMEOUT = 2000;
    static constexpr std::int32_t DOWNLOAD_FAILURE_PERMISSION_DENIED = 2100;
    static constexpr std::int32_t DOWNLOAD_FAILURE_FETCHING_DOWNLOAD_PATH = 2200;
};

} // namespace common
