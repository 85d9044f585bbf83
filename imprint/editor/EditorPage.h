#pragma once

#include "imprint/config/IMRFont.h"

#include "common/text/String.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace imprint {

/// The editor's page: the "composite" template with a font face for every offered font that
/// has a file. Family names are quoted and escaped as CSS strings and the files are addressed
/// through the editor's own scheme (EditorResourceScheme), percent-encoded, so no name can
/// end the rule or reach another file.
class EditorPage {
public:
    static constexpr const char16_t* kScheme = u"imprint-editor";
    static constexpr const char16_t* kPageAddress = u"imprint-editor:///composite.html";
    static constexpr const char16_t* kFontFolder = u"imprint-editor:///fonts/";

    /// The script library served beside the page, when it is installed.
    static std::optional<std::filesystem::path> scriptLibraryFile();
    /// The template as built into the library.
    static common::String templateText();
    /// The font-face rules, one a line; empty when no font has a file.
    static common::String fontFaces(const std::vector<IMRFont>& fonts);
    /// The template with every "//FONTS" replaced by the font faces.
    static common::String build(const common::String& pageTemplate, const std::vector<IMRFont>& fonts);
};

}  // namespace imprint
