#pragma once

#include "common/io/FileManagerCommon.h"

namespace ios {

/// The platform file manager: reads text assets from the assets folder, compressed data
/// files, and files at full paths. Asset names come from publication data, so a name
/// joined to the assets folder must stay inside it: absolute names and ".." parts are
/// refused (logged, null). Full paths (the app's own files) are used as given.
class FileManagerIOS : public common::FileManagerCommon {
public:
    FileManagerIOS() = default;

    /// Full path of the assets folder, without a trailing "/".
    void setAssetsPath(const common::String& assetsPath) { mAssetsPath = assetsPath; }
    const common::String& getAssetsPath() const { return mAssetsPath; }

    /// Turns the last line of an encrypted asset into its text; the identity here,
    /// overridden where the asset text cipher is available.
    virtual common::String decrypt(const common::String& text);

    /// Reads the assets path, "/" and the name.
    common::String loadAssetsFileToStringBuilder(const common::String& fileName, bool encrypted) override;
    /// A name without "/" is read from the assets folder; any other name is a path.
    common::String loadStringFromCompressedFile(const common::String& fileName) override;
    /// Reads the file at the name as a path (no assets prefix).
    std::optional<common::StringList> loadAssetsFileToStringList(const common::String& path,
                                                                 bool encrypted) override;

private:
    common::String mAssetsPath;
};

} // namespace ios
