/*
 * Lays out the text and the optional reference with Pango and draws both at the places their
 * geometry gives. The constructor fixes the sizes from the width, builds the layouts, measures
 * them and only then places the block vertically. Ink bounds and drawing read that same geometry,
 * so they agree with each other. The object owns its Pango layouts until it is destroyed.
 */
#include "imprint/compositor/TextBlockLayout.h"

#include "imprint/compositor/FontResolver.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

namespace imprint {

TextBlockLayout::TextBlockLayout(cairo_t* cr, int width, int height, const common::String& family,
                                 const common::String& text, const common::String& reference)
    : mGeometry(TextBlockGeometry::sized(width)) {
    // makeLayout wraps at mGeometry.blockWidth, so the sizes have to be set before this, as the
    // initialiser does.
    mText = makeLayout(cr, textFont(family), mGeometry.fontSize, text);
    if (!reference.isEmpty()) mReference = makeLayout(cr, referenceFont(family), mGeometry.referenceFontSize, reference);
    // An empty text measures as nothing, not as one empty line.
    mGeometry.place(height, text.isEmpty() ? 0 : measuredHeight(mText), mReference != nullptr,
                    mReference ? measuredHeight(mReference) : 0);
}

TextBlockLayout::~TextBlockLayout() {
    if (mText) g_object_unref(mText);
    // Without a reference there is no layout, and g_object_unref must not be given null.
    if (mReference) g_object_unref(mReference);
}

common::String TextBlockLayout::textFont(const common::String& family) {
    // Pango reads the trailing " Bold" as a weight, not as part of the family name.
    return FontResolver::familyExists(family) ? family : FontResolver::systemFamily() + u" Bold";
}

common::String TextBlockLayout::referenceFont(const common::String& family) {
    return FontResolver::familyExists(family) ? family : FontResolver::systemFamily();
}

PangoLayout* TextBlockLayout::makeLayout(cairo_t* cr, const common::String& font, double size,
                                         const common::String& text) const {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Unhinted metrics keep glyph advances from being rounded to whole pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // The layout must be told that its context's font options have changed, or it may go on using
    // what it cached before.
    pango_layout_context_changed(layout);
    PangoFontDescription* description = pango_font_description_from_string(font.toUtf8().c_str());
    // An absolute size is in device units, so the font map's resolution does not scale it. Pango
    // counts 1024 units to one, so size 100 is passed as 102400.
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_width(layout, static_cast<int>(mGeometry.blockWidth * PANGO_SCALE));
    // Lines break between words, and inside a word only when it does not fit a line by itself.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    const std::string utf8 = text.toUtf8();
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    return layout;
}

// Uses the logical rectangle, which includes line spacing above and below the ink, and keeps
// fractions of a pixel.
double TextBlockLayout::measuredHeight(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<double>(logical.height) / PANGO_SCALE;
}

TextBlockLayout::Bounds TextBlockLayout::inkBounds() const {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    auto add = [&](PangoLayout* layout, double y) {
        PangoRectangle ink;
        pango_layout_get_pixel_extents(layout, &ink, nullptr);
        if (ink.width <= 0 || ink.height <= 0) return;
        // The casts drop the fraction of the block's position, and the extra pixels make up for
        // it. With blockX 37.5, ink.x 10 and width 100, the ink spans 47.5 to 147.5 and the box 46
        // to 149.
        const int x0 = static_cast<int>(mGeometry.blockX) + ink.x - 1, y0 = static_cast<int>(y) + ink.y - 1;
        const int x1 = x0 + ink.width + 3, y1 = y0 + ink.height + 3;
        left = any ? std::min(left, x0) : x0;
        top = any ? std::min(top, y0) : y0;
        right = any ? std::max(right, x1) : x1;
        bottom = any ? std::max(bottom, y1) : y1;
        any = true;
    };
    // An empty text still has a layout but measured 0, so it is passed over here and in show.
    if (mGeometry.textHeight > 0) add(mText, mGeometry.blockTop);
    if (mReference) add(mReference, mGeometry.referenceTop);
    return any ? Bounds{left, top, right - left, bottom - top} : Bounds{};
}

// Draws in the context's current source colour. The offset lets the shadow and the white text
// share one set of positions.
void TextBlockLayout::show(cairo_t* cr, double dx, double dy) const {
    if (mGeometry.textHeight > 0) {
        cairo_move_to(cr, mGeometry.blockX + dx, mGeometry.blockTop + dy);
        pango_cairo_show_layout(cr, mText);
    }
    if (mReference) {
        cairo_move_to(cr, mGeometry.blockX + dx, mGeometry.referenceTop + dy);
        pango_cairo_show_layout(cr, mReference);
    }
}

}  // namespace imprint
