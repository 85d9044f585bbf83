/*
 * Builds the editor's page by writing one font-face rule for each font with a file name and
 * putting the rules in place of the template's marker. EditorResourceScheme later matches the font
 * addresses written here, so both must encode file names alike.
 */
#include "imprint/editor/EditorPage.h"

#include "imprint/pagetables/composite.h"

#include "common/writer/PageEscapes.h"

namespace imprint {

std::optional<std::filesystem::path> EditorPage::scriptLibraryFile() {
#ifdef KAV_JQUERY_FILE
    const std::filesystem::path file(KAV_JQUERY_FILE);
    // The overload with an error code does not throw; a failed lookup counts as not installed.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) return file;
#endif
    return std::nullopt;
}

common::String EditorPage::templateText() { return common::String::fromUtf8(pagetables::composite()); }

common::String EditorPage::fontFaces(const std::vector<IMRFont>& fonts) {
    common::String faces{u""};
    for (const IMRFont& font : fonts) {
        if (!font.fileName() || font.fileName()->isEmpty()) continue;
        faces += u"@font-face { font-family: \"";
        faces += common::PageEscapes::escapeCssString(font.fontFamily());
        faces += u"\"; src: url('";
        // The file name is percent-encoded first, then the whole address is escaped for the quoted
        // CSS string.
        faces += common::PageEscapes::escapeCssString(kFontFolder + common::PageEscapes::uriPath(*font.fileName()));
        faces += u"') format('truetype'); font-weight: normal; font-style: normal; }\n";
    }
    return faces;
}

common::String EditorPage::build(const common::String& pageTemplate, const std::vector<IMRFont>& fonts) {
    return pageTemplate.replace(u"//FONTS", fontFaces(fonts).view());
}

}  // namespace imprint
