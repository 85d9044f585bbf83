#include "common/media/DownloadStatus.h"

#include "common/text/Exceptions.h"

namespace common {

namespace {

constexpr const char16_t* kNames[] = {u"PREPARING",          u"DOWNLOADING",        u"DOWNLOAD_SUCCESSFUL",
                                      u"DOWNLOAD_FAILED",    u"DOWNLOAD_CANCELLED", u"FETCHING_DOWNLOAD_LOCATION"};

} // namespace

std::array<DownloadStatus, 6> DownloadStatuses::values() {
    return {DownloadStatus::PREPARING,          DownloadStatus::DOWNLOADING,        DownloadStatus::DOWNLOAD_SUCCESSFUL,
            DownloadStatus::DOWNLOAD_FAILED,    DownloadStatus::DOWNLOAD_CANCELLED, DownloadStatus::FETCHING_DOWNLOAD_LOCATION};
}

String DownloadStatuses::name(DownloadStatus status) { return String(kNames[static_cast<int>(status)]); }

DownloadStatus DownloadStatuses::valueOf(const String& name) {
    for (const DownloadStatus status : values()) {
        if (name == kNames[static_cast<int>(status)]) return status;
    }
    throw InvalidArgumentException(name.isNull() ? std::string("null") : name.toUtf8());
}

} // namespace common
