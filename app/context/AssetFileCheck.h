#pragma once

#include <optional>
#include <string>

namespace app {

class Vedodurod;

/// Looks at the first bytes of the publication's font and picture files, which the page
/// engine would otherwise drop without a word when they are damaged: a file that is not what
/// its kind says gets one log line naming it and why. Nothing is removed or changed.
class AssetFileCheck {
public:
    /// Why the file is not a font (TrueType, OpenType, collection, WOFF or WOFF2); none when
    /// it is one. obfuscated: the file is stored with the data-file obfuscation.
    static std::optional<std::string> fontProblem(const std::string& path, bool obfuscated);
    /// Why the file is not a picture (PNG, JPEG, GIF, WebP, BMP or SVG); none when it is one.
    static std::optional<std::string> pictureProblem(const std::string& path);
    /// Checks the fonts of the configuration and the pictures of the "illustrations" folder,
    /// logging each file at fault; answers how many were.
    static int checkPublicationFiles(Vedodurod& context);
};

}  // namespace app
