#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace common {
class Font;
class Fonts;
}

namespace app {

class Vedodurod;

/// Looks at the first bytes of the publication's font and picture files, which the page
/// engine would otherwise drop without a word when they are damaged: a file that is not what
/// its kind says gets one log line naming it and why. A damaged font face is left out of the
/// configuration's fonts (the pages name only faces that load); pictures are not changed.
class AssetFileCheck {
public:
    /// Why the file is not a font (TrueType, OpenType, collection, WOFF or WOFF2); none when
    /// it is one. obfuscated: the file is stored with the data-file obfuscation.
    static std::optional<std::string> fontProblem(const std::string& path, bool obfuscated);
    /// Why the file is not a picture (PNG, JPEG, GIF, WebP, BMP or SVG); none when it is one.
    static std::optional<std::string> pictureProblem(const std::string& path);
    /// Takes the damaged faces out of the fonts: a bold or italic face alone (its family's
    /// regular face then serves), a regular face with its whole family (the text then takes a
    /// regular face of the system instead of a bold face of the family).
    static void leaveOutFaces(common::Fonts& fonts, const std::vector<std::shared_ptr<common::Font>>& damaged);
    /// Checks the fonts of the configuration and the pictures of the "illustrations" folder,
    /// logging each file at fault and leaving damaged faces out; answers how many were.
    static int checkPublicationFiles(Vedodurod& context);
};

}  // namespace app
