/*
 * Fills an opaque picture with the background colour, writes it as a scratch PNG, and has the
 * compositor draw the text over it into a second one. The plain picture stays the result when the
 * compositor throws or its output cannot be loaded. Both scratch files are removed before either
 * picture is returned.
 */
#include "sharing/SelectionPicture.h"

#include "colors/ImageFile.h"
#include "imprint/compositor/IMRHeadlessCompositor.h"
#include "imprint/config/IMRImage.h"
#include "common/lang/Log.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <system_error>
#include <vector>

namespace app {

namespace {

// Adding 0.5 rounds to the nearest value instead of cutting: 0.5 gives 127.5 + 0.5 = 128. Clamping
// first keeps the cast in range.
std::uint8_t channel(double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 1.0) * 255 + 0.5); }

}  // namespace

std::shared_ptr<platform::Image> SelectionPicture::draw(const std::filesystem::path& beside) const {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Width) * Height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = channel(background.red);
        rgba[i + 1] = channel(background.green);
        rgba[i + 2] = channel(background.blue);
        rgba[i + 3] = 255;
    }
    // The endings are appended to the whole name, so "a.mp4" gives "a.mp4.base.png"; two drawings
    // running at once need different names.
    const std::filesystem::path base = beside.string() + ".base.png";
    const std::filesystem::path picture = beside.string() + ".picture.png";
    auto plain = std::make_shared<platform::Image>(Width, Height, std::move(rgba));
    if (!ImageFile::writePng(*plain, base)) return nullptr;
    std::shared_ptr<platform::Image> composed = plain;
    imprint::CompositionInput input;
    input.pictureAddress = imprint::IMRImage::fromFile(base.string()).imageURL();
    input.text = text.isNull() ? common::String(u"") : text;
    input.reference = reference.isNull() ? common::String(u"") : reference;
    try {
        imprint::IMRHeadlessCompositor::generateImage(input, picture, imprint::OutputFormat::png());
        if (auto loaded = platform::Image::load(picture)) composed = loaded;
    } catch (const std::exception& error) {
        KAV_LOG_WARNING(std::string("SelectionPicture: picture without text: ") + error.what());
    }
    for (const auto& scratch : {base, picture}) {
        std::error_code ignored;
        std::filesystem::remove(scratch, ignored);
    }
    return composed;
}

}  // namespace app
