/*
 * Chooses the font service the process uses and holds the checks and parsing that need no
 * registration. Callers reach the service through current(), which reads the pointer that
 * setCurrent() stores. The name check and the face reader are static and use neither. Reading a
 * face takes names from FreeType and style from fontconfig, over one shared FreeType library.
 */
#include "platform/text/FontService.h"

#include "platform/text/FontconfigFontService.h"

// FreeType first, then fontconfig, then its FreeType part, which needs both.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>

namespace platform {

namespace {

FontService* installedFontService = nullptr;

/// The process's FreeType library, made on first use.
FT_Library freeType() {
    // A failed start is remembered as null too, so readFace then gives nothing for the rest of the
    // process.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

}  // namespace

FontService& FontService::current() {
    // Built on the first call, even when another service is installed.
    static FontconfigFontService desktop;
    return installedFontService ? *installedFontService : desktop;
}

void FontService::setCurrent(FontService* service) { installedFontService = service; }

std::optional<std::string> FontService::badFileName(const common::String& name) {
    if (name.isEmpty()) return "the font file has no name";
    for (char16_t c : name) {
        if (c == u'\0') return "the font file name holds a NUL";
        if (c == u'/' || c == u'\\') return "the font file name has folder parts";
    }
    // Separators are already refused, so only the whole name can be a folder step: ".." fails
    // here, "a..ttf" passes.
    if (name == u"." || name == u"..") return "the font file name is a folder";
    return std::nullopt;
}

std::optional<FontFace> FontService::readFace(std::string_view bytes) {
    FT_Library library = freeType();
    if (!library || bytes.empty()) return std::nullopt;
    FT_Face face = nullptr;
    // FreeType reads from the caller's bytes without copying them, so they must outlive the face,
    // which is released before returning.
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), static_cast<FT_Long>(bytes.size()),
                           0, &face) != 0) {
        return std::nullopt;
    }
    std::optional<FontFace> result;
    if (const char* postScript = FT_Get_Postscript_Name(face); postScript && *postScript) {
        FontFace found;
        found.postScriptName = common::String::fromUtf8(postScript);
        if (FcPattern* pattern = FcFreeTypeQueryFace(face, reinterpret_cast<const FcChar8*>(""), 0, nullptr)) {
            FcChar8* family = nullptr;
            if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch && family) {
                // The family text belongs to the pattern and must be read before the pattern is
                // destroyed.
                found.family = common::String::fromUtf8(reinterpret_cast<const char*>(family));
            }
            int weight = 0;
            if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch) found.weight = weight;
            int slant = 0;
            // Oblique counts as italic too.
            if (FcPatternGetInteger(pattern, FC_SLANT, 0, &slant) == FcResultMatch) found.italic = slant != FC_SLANT_ROMAN;
            FcPatternDestroy(pattern);
        }
        if (found.family.isEmpty() && face->family_name) found.family = common::String::fromUtf8(face->family_name);
        result = std::move(found);
    }
    FT_Done_Face(face);
    return result;
}

}  // namespace platform
