/*
 * Turns an address requested by the editor page into a file path and content type by comparing it
 * with a short list. The query and fragment are dropped, then the page, the script library and the
 * font folder are tried in turn. The lookups change no state, and an address that matches nothing
 * yields no file.
 */
#include "imprint/editor/EditorResourceScheme.h"

#include "imprint/editor/EditorPage.h"

#include "common/writer/PageEscapes.h"

namespace imprint {

namespace {

constexpr const char16_t* kScriptLibraryName = u"jquery-3.2.1.min.js";

// The address without its query or fragment.
common::String withoutSuffix(const common::String& address) {
    int end = address.length();
    // The earlier of the two marks wins: in "a#b?c" the "?" first gives 3, then the "#" lowers the
    // end to 1.
    for (char16_t stop : {u'?', u'#'}) {
        const int at = address.indexOf(stop);
        if (at >= 0 && at < end) end = at;
    }
    return address.substring(0, end);
}

}  // namespace

EditorResourceScheme::EditorResourceScheme(std::filesystem::path pagePath, std::optional<std::filesystem::path> scriptLibrary,
                                           std::optional<std::filesystem::path> fontFolder, std::vector<IMRFont> fonts)
    : mPagePath(std::move(pagePath)), mScriptLibrary(std::move(scriptLibrary)), mFontFolder(std::move(fontFolder)),
      mFonts(std::move(fonts)) {}

std::optional<EditorResourceScheme::ServedFile> EditorResourceScheme::resolve(const common::String& address) const {
    const common::String bare = withoutSuffix(address);
    if (bare == EditorPage::kPageAddress) return ServedFile{mPagePath.string(), "text/html"};
    const common::String root = common::String(EditorPage::kScheme) + u":///";
    if (bare == root + kScriptLibraryName) {
        if (!mScriptLibrary) return std::nullopt;
        return ServedFile{mScriptLibrary->string(), "text/javascript"};
    }
    if (bare.startsWith(EditorPage::kFontFolder)) return font(bare.substring(common::String(EditorPage::kFontFolder).length()));
    return std::nullopt;
}

std::optional<EditorResourceScheme::ServedFile> EditorResourceScheme::font(const common::String& encodedName) const {
    if (!mFontFolder || encodedName.isEmpty()) return std::nullopt;
    // Only a name the page was given for an offered font: compared in its encoded form, so a
    // "%2F" or "%2E%2E" never decodes into a path.
    for (const IMRFont& offered : mFonts) {
        if (!offered.fileName() || offered.fileName()->isEmpty()) continue;
        const common::String& name = *offered.fileName();
        // The offered names are checked too: one with a separator, or a dot name, would join to
        // something other than a file directly in the folder.
        if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..") continue;
        // uriPath is also what EditorPage::fontFaces wrote into the page, so "My Font.ttf" matches
        // only when requested as "My%20Font.ttf".
        if (common::PageEscapes::uriPath(name) == encodedName) return ServedFile{(*mFontFolder / name.toUtf8()).string(), "font/ttf"};
    }
    return std::nullopt;
}

}  // namespace imprint
