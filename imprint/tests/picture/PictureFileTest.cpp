/*
 * Checks how encoded pictures are turned back into pixels and what is refused. Most tests encode a
 * small computed picture with PictureEncoder, then hand the bytes, whole, cut short or altered, to
 * PictureFile::decode or SurfaceFile::decode. Either decoder answers with a variant, so a test
 * looks for the picture in it or for the text that says why there is none. One further test covers
 * which addresses name a local file.
 */
#include "../support/ScratchFolder.h"

#include "imprint/picture/PictureEncoder.h"
#include "imprint/picture/PictureFile.h"
#include "imprint/picture/SurfaceFile.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using imprint::PictureFile;
using imprint::PictureLimits;

// Every pixel is opaque, which lets the same picture go through JPEG, a format without alpha.
// Colour bytes follow i * 7 % 251, so they stay in 0 to 250 and neighbours differ: pixel 1 is 28,
// 35, 42, 255.
std::shared_ptr<platform::Image> pattern(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 % 251);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return std::make_shared<platform::Image>(width, height, std::move(rgba));
}

// Gives an empty string when a picture was decoded, so a non-empty answer means both that the
// input was refused and that a reason was given.
std::string reasonOf(const PictureFile::Result& result) {
    const auto* reason = std::get_if<std::string>(&result);
    return reason ? *reason : std::string();
}

// The compositor's canvas: Cairo's premultiplied words, opaque rows passed over whole, rows
// with any translucent pixel premultiplied pixel by pixel (an opaque pixel among them too).
TEST(PictureFileTest, SurfacesHoldPremultipliedWordsRowByRow) {
    const int width = 4;
    // One row for each path: all opaque, mixed with the extremes 0 and 1, and a single translucent
    // pixel at the very start of a row.
    const std::vector<std::uint8_t> alphas = {255, 255, 255, 255, /**/ 255, 128, 0, 1, /**/ 254, 255, 255, 255};
    const int height = static_cast<int>(alphas.size()) / width;
    std::vector<std::uint8_t> rgba(alphas.size() * 4);
    for (std::size_t i = 0; i < alphas.size(); ++i) {
        // Green rises by 20 a pixel, up to 220 for the twelfth, so a pixel read from the wrong
        // place shows.
        rgba[i * 4] = 200, rgba[i * 4 + 1] = static_cast<std::uint8_t>(i * 20), rgba[i * 4 + 2] = 99, rgba[i * 4 + 3] = alphas[i];
    }
    const auto png = imprint::PictureEncoder::png(platform::Image(width, height, rgba));
    ASSERT_TRUE(png);
    auto decoded = imprint::SurfaceFile::decode(*png);
    auto* surface = std::get_if<imprint::CairoPicture::Surface>(&decoded);
    ASSERT_TRUE(surface && surface->get());
    // Cairo may pad its rows, so a row is found by stride in bytes and only then read as 32-bit
    // words.
    const int stride = cairo_image_surface_get_stride(surface->get());
    const unsigned char* data = cairo_image_surface_get_data(surface->get());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const std::size_t i = std::size_t(y) * width + x;
            const std::uint32_t a = alphas[i];
            // Rounds to the nearest level: 200 at alpha 128 is (25600 + 127) / 255 = 100, and 99
            // at alpha 1 becomes 0. At alpha 255 the colour is unchanged.
            auto scaled = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            const std::uint32_t expected =
                (a << 24) | (scaled(rgba[i * 4]) << 16) | (scaled(rgba[i * 4 + 1]) << 8) | scaled(rgba[i * 4 + 2]);
            EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride)[x], expected);
        }
    }
}

TEST(PictureFileTest, EncodedPicturesDecodeBack) {
    const auto picture = pattern(33, 17);
    const auto png = imprint::PictureEncoder::png(*picture);
    ASSERT_TRUE(png);
    auto decoded = PictureFile::decode(*png);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<platform::Image>>(decoded)) << reasonOf(decoded);
    EXPECT_EQ(std::get<0>(decoded)->rgba(), picture->rgba()) << "PNG is lossless";
    const auto jpeg = imprint::PictureEncoder::jpeg(*picture, 0.9);
    ASSERT_TRUE(jpeg);
    decoded = PictureFile::decode(*jpeg);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<platform::Image>>(decoded)) << reasonOf(decoded);
    // JPEG is lossy, so only the size is compared.
    EXPECT_EQ(std::get<0>(decoded)->width(), 33);
    EXPECT_EQ(std::get<0>(decoded)->height(), 17);
    // A picture without pixels gives no PNG at all.
    EXPECT_FALSE(imprint::PictureEncoder::png(platform::Image(0, 0)));
}

TEST(PictureFileTest, SizesOutsideTheLimitsAreRefusedFromTheHeader) {
    const auto png = *imprint::PictureEncoder::png(*pattern(40, 30));
    const auto jpeg = *imprint::PictureEncoder::jpeg(*pattern(40, 30), 0.8);
    struct Case {
        const char* what;
        PictureLimits limits;
        const char* reason;
    };
    // Each case breaks one limit of a 40 x 30 picture: the long side is one over 39, and its 1200
    // pixels are one over 1199. In the last case the encoded bytes, not the pixels, exceed 100.
    const Case cases[] = {
        {"a side too long", {1 << 20, 39, 1 << 20}, "outside the limits"},
        {"too many pixels", {1 << 20, 100, 40 * 30 - 1}, "outside the limits"},
        {"too many bytes", {100, 100, 1 << 20}, "larger than the limit"},
    };
    for (const Case& c : cases) {
        for (const auto* bytes : {&png, &jpeg}) {
            // An accepted picture has an empty reason, in which nothing is found, so it fails here
            // too.
            EXPECT_NE(reasonOf(PictureFile::decode(*bytes, c.limits)).find(c.reason), std::string::npos) << c.what;
        }
    }
    // A PNG header claiming 100000 x 100000 costs nothing: refused before any pixel.
    std::vector<std::uint8_t> huge = png;
    // In a PNG the width is at bytes 16 to 19 and the height at 20 to 23, highest byte first:
    // 0x000186A0 is 100000.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0x00, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
    EXPECT_FALSE(reasonOf(PictureFile::decode(huge)).empty());
}

TEST(PictureFileTest, DamagedAndForeignBytesGiveAReason) {
    const auto png = *imprint::PictureEncoder::png(*pattern(40, 30));
    const auto jpeg = *imprint::PictureEncoder::jpeg(*pattern(40, 30), 0.8);
    // The PNG signature and header chunk take 33 bytes, so the cut at 40 keeps a readable size but
    // ends inside the next chunk.
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {'G', 'I', 'F', '8', '9', 'a'},
        std::vector<std::uint8_t>(png.begin(), png.begin() + 40),
        std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 3),
        std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 3),
    };
    for (const auto& bytes : inputs) EXPECT_FALSE(reasonOf(PictureFile::decode(bytes)).empty()) << bytes.size();
    EXPECT_FALSE(reasonOf(PictureFile::read("/nonexistent/picture.png")).empty());
}

TEST(PictureFileTest, OnlyLocalAddressesHaveAPath) {
    EXPECT_EQ(PictureFile::localPath("file:///tmp/a%20b.png"), std::filesystem::path("/tmp/a b.png"));
    EXPECT_EQ(PictureFile::localPath("/tmp/c.png"), std::filesystem::path("/tmp/c.png"));
    // A relative name has no path either, since nothing says which folder it starts from.
    for (const char* address : {"https://example.org/a.png", "http://x/a.png", "data:image/png;base64,AA", "a.png", ""}) {
        EXPECT_FALSE(PictureFile::localPath(address)) << address;
    }
}

}  // namespace
