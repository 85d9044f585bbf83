#pragma once

#include "common/media/DownloadItem.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace app {

/// The download of a publication's asset archive: its full address, stored as
/// "AppAssets/assets.zip" of the support folder (or where a publication switch asks) once its
/// entries' checksums pass.
class AppDownloadItem : public common::DownloadItem {
public:
    explicit AppDownloadItem(common::String url) : mUrl(std::move(url)) {}

    common::String getDownloadUrl() const override { return mUrl; }
    bool hasDownloadUrl() const override { return !mUrl.isNull() && !mUrl.isEmpty(); }
    void setDownloadUrl(const common::String& url) override { mUrl = url; }
    common::String getFilename() const override { return u"assets.zip"; }
    common::String getDownloadFilename() const { return u"assets.zip"; }
    common::String getSourceId() const override { return u""; }
    /// The folder "AppAssets" of the support folder, made when missing; none when it cannot be.
    static std::optional<std::filesystem::path> getApplicationSupportUrl();
    /// Where the archive goes instead of the support folder's, and its largest length (0: the
    /// manager's cap for archives).
    void setDestination(std::filesystem::path file) { mDestination = std::move(file); }
    const std::optional<std::filesystem::path>& destination() const { return mDestination; }
    void setMaxBytes(std::uint64_t bytes) { mMaxBytes = bytes; }
    std::uint64_t maxBytes() const { return mMaxBytes; }

private:
    common::String mUrl;
    std::optional<std::filesystem::path> mDestination;
    std::uint64_t mMaxBytes = 0;
};

}  // namespace app
