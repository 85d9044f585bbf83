#pragma once

#include "platform/text/FontService.h"

#include <map>

namespace platform {

/// The desktop's fonts: files are read with FreeType, added to fontconfig's configuration for
/// this process alone (FcConfigAppFontAddFile) and Pango's font map is told, so that GTK's
/// text finds them by family. A file is opened without following a link, must be a regular
/// file inside its folder and no larger than MaxFileSize.
class FontconfigFontService final : public FontService {
public:
    std::optional<FontFace> registerFile(const std::filesystem::path& folder, const common::String& name) override;
    std::uint64_t fontsChanged() const override { return mChanges; }

private:
    /// Faces of the files registered, by their canonical path, and by the folder and name asked
    /// (answered without touching the file system).
    std::map<std::string, FontFace> mRegistered;
    std::map<std::pair<std::string, std::string>, FontFace> mAsked;
    std::uint64_t mChanges = 0;
};

}  // namespace platform
