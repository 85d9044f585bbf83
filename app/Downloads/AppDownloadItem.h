#pragma once

#include "common/media/DownloadItem.h"

#include <filesystem>
#include <optional>

namespace app {

/// The download of a publication's asset archive: its full address, stored as
/// "AppAssets/assets.zip" of the support folder once its entries' checksums pass.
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

private:
    common::String mUrl;
};

}  // namespace app
