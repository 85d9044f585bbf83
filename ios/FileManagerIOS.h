#pragma once

#include "common/io/FileManagerCommon.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string_view>

namespace common {
class AppDefinition;
}

namespace ios {

/// The platform file manager: reads text assets from the assets folder, compressed data
/// files, and files at full paths; lists and chooses asset names; writes text files.
///
/// Asset names come from publication data, so every name joined to the assets folder goes
/// through one containment check (assetPath): absolute names, ".." parts and NUL are
/// refused, logged, and give none or false. Full paths (the app's own files) are used as
/// given.
class FileManagerIOS : public common::FileManagerCommon {
public:
    FileManagerIOS() = default;

    /// The app definition read by loadAbout and prepareStringMappings; set once at start-up.
    void setAppDefinition(std::shared_ptr<common::AppDefinition> app) { mApp = std::move(app); }
    const std::shared_ptr<common::AppDefinition>& getAppDefinition() const { return mApp; }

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

    /// Like loadAssetsFileToStringBuilder on a full path, but a file that cannot be opened
    /// or read throws common::IOException instead of giving none or a partial text.
    common::String loadFileToStringBuilder(const common::String& path, bool encrypted);
    /// The lines of a compressed data file, by the path rule of loadStringFromCompressedFile.
    std::optional<common::StringList> loadStringListFromCompressedFile(const common::String& fileName);
    /// The lines of the compressed data file at the path; none when there is no file there
    /// or it cannot be decoded. A file that exists but cannot be opened throws
    /// common::IOException.
    std::optional<common::StringList> loadStringListFromFile(const common::String& path);
    /// True when the asset exists; false for a refused name.
    bool fileExistsInAssets(const common::String& fileName);

    /// When the app definition's about box is enabled, stores in it the text of its file.
    /// Throws std::logic_error when no app definition is set.
    void loadAbout();
    /// A stream over the UTF-8 bytes of the text.
    static std::unique_ptr<std::istream> getInputStreamFromStringBuilder(const common::String& text);
    /// The names of the regular files in the asset sub-folder, sorted by name so that the
    /// order does not depend on the file system. None when the folder cannot be listed or
    /// is empty; an empty list when it holds only sub-folders.
    std::optional<common::StringList> getFilenamesFromAssets(const common::String& folder);
    /// Creates or replaces the file at the path with the text's UTF-8 bytes as one step (the
    /// old content stays whole when writing fails). False, logged, on any failure or a
    /// null text.
    bool saveToExternalFile(const common::String& path, const common::String& text);
    /// The first non-blank name that equals `wanted`, or that holds `fragment`, has no "."
    /// and is exactly 10 characters long (the encrypted form of an asset name); else "".
    static common::String getFilenameInAssetsContaining(const common::StringList& names,
                                                        const common::String& wanted,
                                                        const common::String& fragment);
    /// Installs the app configuration's interface strings in the shared StringManager.
    /// Throws std::logic_error when no app definition is set.
    void prepareStringMappings();

    /// The assets path, "/" and the name; null (logged under `where`) when the name could
    /// leave the assets folder (common::ContainedPath). Every name from publication data
    /// that is read from the assets folder is joined here.
    common::String assetPath(const common::String& name, std::string_view where) const;

private:
    /// A name holding "/" as given (a full path), any other through assetPath.
    common::String compressedFilePath(const common::String& fileName, std::string_view where) const;
    common::AppDefinition& requireApp(const char* operation) const;

    std::shared_ptr<common::AppDefinition> mApp;
    common::String mAssetsPath;
};

} // namespace ios
