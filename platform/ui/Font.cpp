#include "platform/ui/Font.h"

#include <pango/pangocairo.h>

#include <cmath>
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
    g_free(families);
    return found;
}

}  // namespace

std::optional<Font> Font::make(const common::String& name, double size) {
    if (name.isEmpty() || size <= 0) return std::nullopt;
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> description(
        pango_font_description_from_string(name.toUtf8().c_str()), &pango_font_description_free);
    const char* family = description ? pango_font_description_get_family(description.get()) : nullptr;
    if (family == nullptr || !familyKnown(family)) return std::nullopt;
    return Font{name, size};
}

namespace {

/// The logical extents in points of the text in the font, wrapped at maxWidth when positive.
PangoRectangle fontTextExtents(const Font& font, const common::String& text, double maxWidth) {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    // One point per unit: the layout works at 72 dots per inch.
    pango_cairo_context_set_resolution(context, 72);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* description = pango_font_description_from_string(font.name.toUtf8().c_str());
    pango_font_description_set_absolute_size(description, font.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    if (std::isfinite(maxWidth) && maxWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(maxWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    std::string utf8 = text.toUtf8();
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    pango_font_description_free(description);
    g_object_unref(layout);
    g_object_unref(context);
    return logical;
}

}  // namespace

double Font::measureWidth(const common::String& text) const {
    return static_cast<double>(fontTextExtents(*this, text, 0).width) / PANGO_SCALE;
}

Font::TextSize Font::measureWrapped(const common::String& text, double maxWidth) const {
    const PangoRectangle logical = fontTextExtents(*this, text, maxWidth);
    return TextSize{static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

}  // namespace platform
