#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// One downloadable archive of an Android SDK package: URL, host operating system (blank
/// when it serves every host) and size in bytes.
class AndroidArchive {
public:
    AndroidArchive() = default;

    const String& getUrl() const { return mUrl; }
    void setUrl(const String& url) { mUrl = url; }
    const String& getHostOs() const { return mHostOs; }
    void setHostOs(const String& hostOs) { mHostOs = hostOs; }
    bool hasHostOs() const;
    std::int64_t getFileSize() const { return mFileSize; }
    void setFileSize(std::int64_t size) { mFileSize = size; }

private:
    String mUrl;
    String mHostOs;
    std::int64_t mFileSize = 0;
};

} // namespace common
