#pragma once

#include "common/text/String.h"

#include <filesystem>

namespace app {

/// Where the prepared search texts of the publication in `assetsPath` are kept between runs:
/// <cache>/<application id>/search/<a hash of the publication's folder>, the cache folder being
/// $XDG_CACHE_HOME when it is an absolute path, else $HOME/.cache. Empty when neither is set.
std::filesystem::path searchTextCacheFolder(const common::String& assetsPath);

} // namespace app
