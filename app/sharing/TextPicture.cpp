#include "sharing/TextPicture.h"

#include "imprint/picture/PictureEncoder.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <fstream>
#include <memory>

namespace app {

namespace {

struct CairoRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};
struct GObjectRelease {
    void operator()(void* object) const { g_object_unref(object); }
};
struct FontRelease {
    void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};

/// The layout at the size fits the box: no line wider than it, all lines within its height.
bool pictureLayoutFits(PangoLayout* layout, PangoFontDescription* font, int size) {
    pango_font_description_set_absolute_size(font, static_cast<double>(size) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    // Lines break between words only, so a word too long for the box makes the text wider.
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    return logical.height <= TextPicture::BoxHeight && logical.width <= TextPicture::BoxWidth;
}

/// The largest size from SmallestSize to LargestSize at which the text fits (a search by
/// halves: a larger size never fits where a smaller one does not); SmallestSize when none does.
int pictureFittedSize(PangoLayout* layout, PangoFontDescription* font) {
    if (pictureLayoutFits(layout, font, TextPicture::LargestSize)) return TextPicture::LargestSize;
    int low = TextPicture::SmallestSize;
    int high = TextPicture::LargestSize - 1;
    int best = TextPicture::SmallestSize;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (pictureLayoutFits(layout, font, middle)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

void pictureSetBackground(cairo_t* cairo) {
    cairo_set_source_rgb(cairo, ((TextPicture::Background >> 16) & 0xFF) / 255.0,
                         ((TextPicture::Background >> 8) & 0xFF) / 255.0, (TextPicture::Background & 0xFF) / 255.0);
}

void pictureDrawText(cairo_t* cairo, const common::String& text, const common::String& family) {
    std::unique_ptr<PangoLayout, GObjectRelease> layout(pango_cairo_create_layout(cairo));
    std::unique_ptr<PangoFontDescription, FontRelease> font(pango_font_description_new());
    const bool standIn = family.isNull() || family.isEmpty();
    pango_font_description_set_family(font.get(), standIn ? "Sans" : family.toUtf8().c_str());
    pango_font_description_set_weight(font.get(), standIn ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    const std::string utf8 = text.isNull() ? std::string() : text.toUtf8();
    pango_layout_set_text(layout.get(), utf8.c_str(), static_cast<int>(utf8.size()));
    pango_layout_set_width(layout.get(), TextPicture::BoxWidth * PANGO_SCALE);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    // The search leaves the last size it tried: the fitted one is set again.
    (void)pictureLayoutFits(layout.get(), font.get(), pictureFittedSize(layout.get(), font.get()));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
    // Centred in the box both ways; what is still too big is cut at the box's edges.
    cairo_save(cairo);
    cairo_rectangle(cairo, TextPicture::BoxLeft, TextPicture::BoxTop, TextPicture::BoxWidth, TextPicture::BoxHeight);
    cairo_clip(cairo);
    const double top = TextPicture::BoxTop + (TextPicture::BoxHeight - logical.height) / 2.0 - logical.y;
    cairo_move_to(cairo, TextPicture::BoxLeft, top);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    pango_cairo_show_layout(cairo, layout.get());
    cairo_restore(cairo);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> TextPicture::jpeg(const common::String& text, const common::String& family,
                                                           double quality) {
    std::unique_ptr<cairo_surface_t, CairoRelease> surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    std::unique_ptr<cairo_t, CairoRelease> cairo(cairo_create(surface.get()));
    pictureSetBackground(cairo.get());
    cairo_paint(cairo.get());
    pictureDrawText(cairo.get(), text, family);
    if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    cairo_surface_flush(surface.get());
    // Cairo's words are B, G, R, X in memory on a little-endian machine.
    return imprint::PictureEncoder::jpegRows(cairo_image_surface_get_data(surface.get()), Width, Height,
                                             cairo_image_surface_get_stride(surface.get()),
                                             imprint::PictureEncoder::Order::bgra, quality);
}

bool TextPicture::save(const common::String& text, const common::String& family, const std::filesystem::path& file,
                       double quality) {
    const auto bytes = jpeg(text, family, quality);
    if (!bytes || bytes->empty()) return false;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        if (out.flush()) return true;
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return false;
}

}  // namespace app
