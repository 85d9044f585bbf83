/*
 * Composes a picture on a cairo image surface and encodes it to a file or hands it back as an
 * image. The decoded picture is itself the canvas: the watermark, the text's shadow and the white
 * text are drawn onto it in that order, so each covers the one before. Writing starts only once
 * drawing and encoding have succeeded. Failures of loading, drawing, encoding and saving leave as
 * CompositorError with a kind for each. No state is kept here between calls; the entry points that
 * take no input read the shared configuration.
 */
#include "imprint/compositor/IMRHeadlessCompositor.h"

#include "imprint/compositor/TextBlockLayout.h"
#include "imprint/config/IMRConfig.h"
#include "imprint/picture/CairoPicture.h"
#include "imprint/picture/GaussianBlur.h"
#include "imprint/picture/PictureEncoder.h"
#include "imprint/picture/PictureFile.h"
#include "imprint/picture/SurfaceFile.h"

#include "common/io/FileReplacer.h"

#include <cairo.h>

#include <algorithm>
#include <span>
#include <variant>

namespace imprint {

namespace {

// The shadow: black at 0.6, one to the right and one down, blurred with a radius of 4 (a
// standard deviation of half the radius).
constexpr double kShadowAlpha = 0.6;
constexpr double kShadowOffset = 1;
constexpr double kShadowSigma = 4.0 / 2;

struct ContextRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextRelease>;

// The caller must have checked that watermarkImage is set, as it is dereferenced at once.
void drawWatermark(cairo_t* cr, const IMRWatermark& watermark, int width, int height) {
    const platform::Image& mark = *watermark.watermarkImage;
    const auto [x, y] = watermark.getXY(width, height);
    const double markWidth = static_cast<double>(watermark.getWatermarkWidth(width));
    const double markHeight = static_cast<double>(watermark.getWatermarkHeight(width));
    CairoPicture::Surface surface = CairoPicture::surfaceOf(mark);
    // A zero size has to stop here: cairo_scale with a zero factor puts the context into an error
    // state, and the whole rendering would then fail over an invisible mark.
    if (markWidth <= 0 || markHeight <= 0 || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return;
    // The save and restore keep the mark's translation and scale away from the text drawn later on
    // the same context.
    cairo_save(cr);
    cairo_translate(cr, static_cast<double>(x), static_cast<double>(y));
    // Maps the mark's own pixels to the size asked for: a mark 200 wide wanted at 100 is drawn at
    // a scale of 0.5.
    cairo_scale(cr, markWidth / mark.width(), markHeight / mark.height());
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The glyphs' shape moved by the offset into an alpha plane, blurred, then laid through it in
// translucent black. The plane covers only the glyphs and the blur's reach around them: past
// that the blurred shadow is exactly zero.
void drawShadow(cairo_t* cr, const TextBlockLayout& layout, int width, int height) {
    const TextBlockLayout::Bounds ink = layout.inkBounds();
    if (ink.width <= 0 || ink.height <= 0) return;
    // The blur's reach, the shadow's offset, and one pixel to spare.
    const int margin = GaussianBlur::reach(kShadowSigma) + static_cast<int>(kShadowOffset) + 1;
    // The plane is cut to the canvas, so glyphs that run over an edge cost no memory outside it.
    const int left = std::max(0, ink.x - margin), top = std::max(0, ink.y - margin);
    const int right = std::min(width, ink.x + ink.width + margin), bottom = std::min(height, ink.y + ink.height + margin);
    if (right <= left || bottom <= top) return;
    CairoPicture::Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, right - left, bottom - top));
    if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return;
    Context maskContext(cairo_create(mask.get()));
    // The plane's corner stands at (left, top) of the canvas, so that much is taken off. With left
    // = 90, a glyph at canvas x 100 lands at 100 + 1 - 90 = 11 in the plane and, laid back at 90,
    // shows at 101.
    layout.show(maskContext.get(), kShadowOffset - left, kShadowOffset - top);
    // cairo must finish its own drawing before the bytes are changed directly, and must be told of
    // the change afterwards by cairo_surface_mark_dirty.
    cairo_surface_flush(mask.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    // Rows are stride bytes apart, which can be more than the width because cairo pads them, so
    // the span is measured by the stride.
    std::span<std::uint8_t> plane(cairo_image_surface_get_data(mask.get()), static_cast<std::size_t>(stride) * (bottom - top));
    GaussianBlur::blurPlane(plane, right - left, bottom - top, stride, kShadowSigma);
    cairo_surface_mark_dirty(mask.get());
    cairo_set_source_rgba(cr, 0, 0, 0, kShadowAlpha);
    // The mask's coverage multiplies the source's alpha: full coverage gives black at 0.6, half
    // coverage 0.3.
    cairo_mask_surface(cr, mask.get(), left, top);
}

}  // namespace

// Every route to a picture or its geometry begins here. The reader and the decoder each return
// either their result or a string with the reason, and the reason is carried into the exception's
// message. The surface returned belongs to the caller, who may draw on it.
CairoPicture::Surface IMRHeadlessCompositor::loadCanvas(const CompositionInput& input) {
    if (!input.pictureAddress) throw CompositorError(CompositorError::Kind::noImagesConfigured, "no picture is configured");
    const auto path = PictureFile::localPath(input.pictureAddress->toUtf8());
    if (!path) throw CompositorError(CompositorError::Kind::imageLoadFailed, "the picture's address is not a local file");
    auto bytes = PictureFile::readBytes(*path);
    if (auto* reason = std::get_if<std::string>(&bytes)) {
        throw CompositorError(CompositorError::Kind::imageLoadFailed, "the picture cannot be loaded: " + *reason);
    }
    auto decoded = SurfaceFile::decode(std::get<std::vector<std::uint8_t>>(bytes));
    if (auto* reason = std::get_if<std::string>(&decoded)) {
        throw CompositorError(CompositorError::Kind::imageLoadFailed, "the picture cannot be loaded: " + *reason);
    }
    return std::move(std::get<CairoPicture::Surface>(decoded));
}

CairoPicture::Surface IMRHeadlessCompositor::renderSurface(const CompositionInput& input) {
    CairoPicture::Surface canvas = loadCanvas(input);
    const int width = cairo_image_surface_get_width(canvas.get()), height = cairo_image_surface_get_height(canvas.get());
    Context cr(cairo_create(canvas.get()));
    // Headless, the display's scale is 1: the watermark pass draws at the picture's own size.
    if (input.watermark && input.watermark->watermarkImage) drawWatermark(cr.get(), *input.watermark, width, height);
    // Laid out on the context that will draw it, so that measuring and drawing use the same font
    // settings.
    const TextBlockLayout layout(cr.get(), width, height, input.fontFamily, input.text, input.reference);
    drawShadow(cr.get(), layout, width, height);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    layout.show(cr.get(), 0, 0);
    // A cairo context keeps its first error and ignores the drawing calls after it, so one check
    // at the end covers all the steps above.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        throw CompositorError(CompositorError::Kind::renderingFailed,
                              std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr.get())));
    }
    // The JPEG path reads the surface's memory directly, so pending drawing has to be completed
    // first.
    cairo_surface_flush(canvas.get());
    return canvas;
}

std::shared_ptr<platform::Image> IMRHeadlessCompositor::render(const CompositionInput& input) {
    // The temporary surface lives until the end of this statement, long enough for imageOf to read
    // it.
    auto drawn = CairoPicture::imageOf(renderSurface(input).get());
    if (!drawn) throw CompositorError(CompositorError::Kind::renderingFailed, "the drawing yields no picture");
    return drawn;
}

void IMRHeadlessCompositor::write(cairo_surface_t* canvas, const std::filesystem::path& address, OutputFormat format) {
    std::optional<std::vector<std::uint8_t>> bytes;
    if (format.kind == OutputFormat::Kind::png) {
        // Without an image, bytes stays empty and the check shared by both formats throws.
        if (const auto picture = CairoPicture::imageOf(canvas)) bytes = PictureEncoder::png(*picture);
    } else {
        // Straight from the surface's words: the picture's colours over black where it is not opaque.
        bytes = PictureEncoder::jpegRows(cairo_image_surface_get_data(canvas), cairo_image_surface_get_width(canvas),
                                         cairo_image_surface_get_height(canvas), cairo_image_surface_get_stride(canvas),
                                         PictureEncoder::Order::bgra, format.quality);
    }
    if (!bytes || bytes->empty()) throw CompositorError(CompositorError::Kind::renderingFailed, "the picture cannot be encoded");
    // Folders are made only after encoding has succeeded, so a failed composition leaves none
    // behind. A bare file name has no parent path and skips this, as there is nothing to create.
    if (address.has_parent_path()) std::filesystem::create_directories(address.parent_path());
    std::string error;
    if (!common::FileReplacer::replace(address.string(), bytes->data(), bytes->size(), error)) {
        throw CompositorError(CompositorError::Kind::saveFailed, "the picture cannot be written", error);
    }
}

void IMRHeadlessCompositor::generateImage_outputURL_format(const std::filesystem::path& outputURL,
                                                           std::optional<OutputFormat> format) {
    generateImage(CompositionInput::fromConfig(IMRConfig::instance()), outputURL, format);
}

void IMRHeadlessCompositor::generateImage(const CompositionInput& input, const std::filesystem::path& outputURL,
                                          std::optional<OutputFormat> format) {
    const CairoPicture::Surface canvas = renderSurface(input);
    // The format given wins; the extension is consulted only in its absence.
    write(canvas.get(), outputURL, format.value_or(OutputFormat::inferred(outputURL)));
}

std::shared_ptr<platform::Image> IMRHeadlessCompositor::renderImage(const common::String& text,
                                                                    const common::String& reference) {
    // The two texts are replaced in a local input, so the configuration keeps its own.
    CompositionInput input = CompositionInput::fromConfig(IMRConfig::instance());
    input.text = text;
    input.reference = reference;
    return render(input);
}

// Loads the picture for its size alone and draws nothing on it. Going through the same
// TextBlockLayout constructor as renderSurface makes the numbers match the drawing. It throws as
// loadCanvas does.
TextBlockGeometry IMRHeadlessCompositor::layoutOf(const CompositionInput& input) {
    const CairoPicture::Surface canvas = loadCanvas(input);
    const int width = cairo_image_surface_get_width(canvas.get()), height = cairo_image_surface_get_height(canvas.get());
    Context cr(cairo_create(canvas.get()));
    return TextBlockLayout(cr.get(), width, height, input.fontFamily, input.text, input.reference).geometry();
}

}  // namespace imprint
