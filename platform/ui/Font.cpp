/*
 * Resolves a font name to a face and measures text with it through Pango. A name may be a Pango
 * description such as "DejaVu Sans Bold" or a PostScript name; the first reading wins when the
 * font map knows its family, otherwise fontconfig is searched. Font::make accepts a name by this
 * rule and Font::face applies it again, so the text description and the measurements follow the
 * same choice. The PostScript results are cached in static maps that have no lock.
 */
#include "platform/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace platform {

namespace {

/// True when the font map offers the family (compared without case, as the font system does).
bool familyKnown(const char* family) {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), family) == 0;
    }
    // Only the array belongs to the caller; the families in it stay the font map's.
    g_free(families);
    return found;
}

/// How many fonts the app has registered: a name unknown before may be known after a change.
int appFontCount() {
    FcFontSet* set = FcConfigGetFonts(nullptr, FcSetApplication);
    return set ? set->nfont : 0;
}

/// The face of the font whose PostScript name this is, among the installed and the app's fonts.
/// Names found are kept; names not found are kept until the app registers another font.
std::optional<Font::Face> postScriptFace(const std::string& name) {
    static std::map<std::string, Font::Face> found;
    static std::map<std::string, int> missing;
    if (auto known = found.find(name); known != found.end()) return known->second;
    // Acts as a generation number for misses. A name missed while 2 app fonts were registered is
    // not searched again until the count differs, say at 3; the search then runs and stores the
    // new count.
    const int generation = appFontCount();
    if (auto known = missing.find(name); known != missing.end() && known->second == generation) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, wanted);
    std::optional<Font::Face> face;
    FcChar8* family = nullptr;
    // `family` points into the font set, so it is read before the set is destroyed below. When
    // several fonts match, the first one listed is taken.
    if (fonts && fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &family) == FcResultMatch) {
        Font::Face made;
        made.family = common::String::fromUtf8(reinterpret_cast<const char*>(family));
        // The defaults stand when the pattern lacks the property, because a failed get leaves the
        // variable alone.
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(fonts->fonts[0], FC_WEIGHT, 0, &weight);
        // Fontconfig has its own weight scale, while Face holds the OpenType one that Pango
        // shares: regular 80 becomes 400 and bold 200 becomes 700.
        made.weight = FcWeightToOpenType(weight);
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(fonts->fonts[0], FC_SLANT, 0, &slant);
        // Oblique counts as italic too.
        made.italic = slant != FC_SLANT_ROMAN;
        face = made;
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    if (face) {
        found.emplace(name, *face);
    } else {
        missing[name] = generation;
    }
    return face;
}

using DescriptionPtr = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

DescriptionPtr readDescription(const common::String& name) {
    return DescriptionPtr(pango_font_description_from_string(name.toUtf8().c_str()), &pango_font_description_free);
}

}  // namespace

std::optional<Font> Font::make(const common::String& name, double size) {
    // An empty name or a size of zero or less makes no font.
    if (name.isEmpty() || size <= 0) return std::nullopt;
    DescriptionPtr description = readDescription(name);
    const char* family = description ? pango_font_description_get_family(description.get()) : nullptr;
    // The Font keeps the name as given, not the family read from it, so face() can parse the
    // weight and style again.
    if (family != nullptr && familyKnown(family)) return Font{name, size};
    if (postScriptFace(name.toUtf8())) return Font{name, size};
    return std::nullopt;
}

Font::Face Font::face() const {
    DescriptionPtr description = readDescription(name);
    const char* family = description ? pango_font_description_get_family(description.get()) : nullptr;
    // The same order as in make: a known family wins over a PostScript name. If neither is found,
    // the parsed description is used as it stands, and a name without a family part serves as the
    // family itself.
    if (family == nullptr || !familyKnown(family)) {
        if (auto named = postScriptFace(name.toUtf8())) return *named;
    }
    Face read;
    read.family = family ? common::String::fromUtf8(family) : name;
    read.weight = description ? static_cast<int>(pango_font_description_get_weight(description.get())) : 400;
    read.italic = description && pango_font_description_get_style(description.get()) != PANGO_STYLE_NORMAL;
    return read;
}

std::string Font::description() const {
    const Face shown = face();
    // No size is set, so the text names only family, weight and style: "DejaVu Sans" at 700 and
    // upright reads "DejaVu Sans Bold".
    DescriptionPtr made(pango_font_description_new(), &pango_font_description_free);
    pango_font_description_set_family(made.get(), shown.family.toUtf8().c_str());
    pango_font_description_set_weight(made.get(), static_cast<PangoWeight>(shown.weight));
    pango_font_description_set_style(made.get(), shown.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    char* text = pango_font_description_to_string(made.get());
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

namespace {

/// The logical extents in points of the text in the font, wrapped at maxWidth when positive.
PangoRectangle fontTextExtents(const Font& font, const common::String& text, double maxWidth) {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    // One point per unit: the layout works at 72 dots per inch.
    pango_cairo_context_set_resolution(context, 72);
    PangoLayout* layout = pango_layout_new(context);
    const Font::Face face = font.face();
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, face.family.toUtf8().c_str());
    pango_font_description_set_weight(description, static_cast<PangoWeight>(face.weight));
    pango_font_description_set_style(description, face.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Pango counts in units of 1/1024, so a size of 12 is passed as 12288. An absolute size is
    // taken in device units and is not scaled by the resolution.
    pango_font_description_set_absolute_size(description, font.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    // Zero, negative and infinite widths leave the layout unwrapped; an infinite one could not be
    // converted to int.
    if (std::isfinite(maxWidth) && maxWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(maxWidth * PANGO_SCALE));
        // Breaks between words where possible, and inside a word that is too wide for a line by
        // itself.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    std::string utf8 = text.toUtf8();
    // The length is in bytes of UTF-8, not in characters.
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    PangoRectangle logical{};
    // The logical rectangle covers advances and line height, not just the ink, so spaces count and
    // empty text still has the height of a line.
    pango_layout_get_extents(layout, nullptr, &logical);
    pango_font_description_free(description);
    g_object_unref(layout);
    g_object_unref(context);
    return logical;
}

}  // namespace

double Font::measureWidth(const common::String& text) const {
    // A width of 0 turns wrapping off, so the result is that of the longest line as the text
    // itself breaks. Extents of 51200 units come back as 50 points.
    return static_cast<double>(fontTextExtents(*this, text, 0).width) / PANGO_SCALE;
}

Font::TextSize Font::measureWrapped(const common::String& text, double maxWidth) const {
    const PangoRectangle logical = fontTextExtents(*this, text, maxWidth);
    // The width is what the wrapped lines really take up, which may be less than maxWidth.
    return TextSize{static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

}  // namespace platform
