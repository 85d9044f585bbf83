#pragma once

#include "imprint/compositor/CompositionInput.h"
#include "imprint/compositor/CompositorError.h"
#include "imprint/compositor/OutputFormat.h"
#include "imprint/compositor/TextBlockGeometry.h"
#include "imprint/picture/CairoPicture.h"

#include "common/text/String.h"
#include "platform/ui/Image.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace imprint {

/// Draws the configured text and reference over the first configured picture without a screen
/// and writes it as PNG or JPEG: the text at width / 12 in white with a soft black shadow,
/// centred in a block 0.75 of the width, the reference 0.65 of that size one gap below, the
/// watermark drawn first. Reads the configuration afresh on each call, on the main thread only;
/// from an input of its own (generateImage, layoutOf) it runs on any thread.
class IMRHeadlessCompositor {
public:
    /// Composes IMRConfig::instance() into the file. Without a format the address's extension
    /// decides (OutputFormat::inferred). Throws CompositorError (nothing written, an older file
    /// at the address left whole), or the file system's error when the folder cannot be made.
    static void generateImage_outputURL_format(const std::filesystem::path& outputURL,
                                               std::optional<OutputFormat> format = std::nullopt);
    /// The same from a given input.
    static void generateImage(const CompositionInput& input, const std::filesystem::path& outputURL,
                              std::optional<OutputFormat> format = std::nullopt);
    /// The picture of the configuration with these two texts in place of its own, unwritten.
    static std::shared_ptr<platform::Image> renderImage(const common::String& text, const common::String& reference);
    /// The text block's geometry on the input's picture, measured as the drawing measures it.
    static TextBlockGeometry layoutOf(const CompositionInput& input);

private:
    static std::shared_ptr<platform::Image> render(const CompositionInput& input);
    static CairoPicture::Surface renderSurface(const CompositionInput& input);
    static void write(cairo_surface_t* canvas, const std::filesystem::path& address, OutputFormat format);
    static CairoPicture::Surface loadCanvas(const CompositionInput& input);
};

}  // namespace imprint
