#pragma once

#include "imprint/config/IMRFont.h"

#include "common/text/String.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace imprint {

/// What the editor's own address scheme serves: the page, the script library beside it and the
/// offered fonts' files, nothing else. It replaces read access to a whole folder, so a script
/// in the page cannot read the folder's other files.
class EditorResourceScheme {
public:
    struct ServedFile {
        std::string path;
        std::string contentType;
        friend bool operator==(const ServedFile&, const ServedFile&) = default;
    };

    EditorResourceScheme(std::filesystem::path pagePath, std::optional<std::filesystem::path> scriptLibrary,
                         std::optional<std::filesystem::path> fontFolder, std::vector<IMRFont> fonts);

    /// The file behind an address of the scheme; none for anything else (another scheme, an
    /// unknown name, a font not offered, any "/" or ".." in a name).
    std::optional<ServedFile> resolve(const common::String& address) const;

private:
    std::optional<ServedFile> font(const common::String& name) const;

    std::filesystem::path mPagePath;
    std::optional<std::filesystem::path> mScriptLibrary;
    std::optional<std::filesystem::path> mFontFolder;
    std::vector<IMRFont> mFonts;
};

}  // namespace imprint
