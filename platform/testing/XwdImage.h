#pragma once

// A window's picture taken through the display server (`xwd -id`) and saved as PNG. Header-only
// for test programs; needs GTK (GdkTexture writes the PNG).

#include <gdk/gdk.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::testsupport {

/// An RGB picture decoded from an X window dump (ZPixmap, 24 or 32 bits a pixel, true colour).
struct XwdImage {
    int width = 0;
    int height = 0;
    /// Packed RGB rows.
    std::vector<std::uint8_t> rgb;
    /// One opacity byte a pixel for a 32-bit window with an alpha channel (its colours are
    /// premultiplied by it); empty for an opaque picture.
    std::vector<std::uint8_t> alpha;

    /// Nothing when the dump is not one of the kinds above or is cut short.
    static std::optional<XwdImage> decode(const std::string& dump) {
        auto card = [&dump](std::size_t index) -> std::uint32_t {
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(dump[index * 4 + i]);
            return value;
        };
        constexpr std::size_t HeaderCards = 25;
        if (dump.size() < HeaderCards * 4) return std::nullopt;
        const std::uint32_t headerSize = card(0), format = card(2), width = card(4), height = card(5);
        const std::uint32_t byteOrder = card(7), bitsPerPixel = card(11), bytesPerLine = card(12);
        const std::uint32_t redMask = card(14), greenMask = card(15), blueMask = card(16), colours = card(19);
        constexpr std::uint32_t ZPixmap = 2;
        if (format != ZPixmap || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0 ||
            width > 16384 || height > 16384 || bytesPerLine < width * (bitsPerPixel / 8)) {
            return std::nullopt;
        }
        const std::size_t start = std::size_t(headerSize) + std::size_t(colours) * 12;
        if (dump.size() < start + std::size_t(bytesPerLine) * height) return std::nullopt;
        XwdImage image;
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        const std::size_t bytes = bitsPerPixel / 8;
        const std::uint32_t alphaMask = card(3) == 32 ? ~(redMask | greenMask | blueMask) : 0;
        const Channel red(redMask), green(greenMask), blue(blueMask), opacity(alphaMask);
        image.rgb.resize(std::size_t(width) * height * 3);
        if (alphaMask != 0) image.alpha.resize(std::size_t(width) * height);
        std::uint8_t* to = image.rgb.data();
        std::uint8_t* alphaTo = image.alpha.data();
        // The display server's usual dump (32 bits, least significant byte first, a byte a
        // channel) is copied byte by byte: decoding each pixel through its masks took a window
        // test's capture about a tenth of a second in the unoptimised test build.
        const bool bytesAsTheyLie = bytes == 4 && byteOrder == 0 && red.whole(16) && green.whole(8) && blue.whole(0);
        for (std::uint32_t y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint8_t*>(dump.data() + start + std::size_t(y) * bytesPerLine);
            if (bytesAsTheyLie) {
                for (const std::uint8_t* end = row + std::size_t(width) * 4; row != end; row += 4) {
                    *to++ = row[2];
                    *to++ = row[1];
                    *to++ = row[0];
                    if (alphaTo) *alphaTo++ = opacity.of(std::uint32_t(row[3]) << 24);
                }
                continue;
            }
            for (std::uint32_t x = 0; x < width; ++x) {
                std::uint32_t pixel = 0;
                for (std::size_t i = 0; i < bytes; ++i) {
                    const auto byte = row[x * bytes + i];
                    // byte order 0: least significant byte first.
                    pixel |= byteOrder == 0 ? std::uint32_t(byte) << (8 * i) : std::uint32_t(byte) << (8 * (bytes - 1 - i));
                }
                *to++ = red.of(pixel);
                *to++ = green.of(pixel);
                *to++ = blue.of(pixel);
                if (alphaTo) *alphaTo++ = opacity.of(pixel);
            }
        }
        return image;
    }

    bool savePng(const std::string& path) const {
        if (width == 0 || height == 0) return false;
        GBytes* bytes = g_bytes_new(rgb.data(), rgb.size());
        GdkTexture* texture = gdk_memory_texture_new(width, height, GDK_MEMORY_R8G8B8, bytes, std::size_t(width) * 3);
        g_bytes_unref(bytes);
        const bool saved = gdk_texture_save_to_png(texture, path.c_str());
        g_object_unref(texture);
        return saved;
    }

    /// Draws `top` over this picture with its top-left corner at (x, y), blending by its alpha.
    void overlay(const XwdImage& top, int x, int y) {
        for (int row = 0; row < top.height; ++row) {
            for (int column = 0; column < top.width; ++column) {
                const int tx = x + column, ty = y + row;
                if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
                const std::size_t from = std::size_t(row) * top.width + column;
                const std::size_t to = std::size_t(ty) * width + tx;
                const unsigned opacity = top.alpha.empty() ? 255 : top.alpha[from];
                for (std::size_t c = 0; c < 3; ++c) {
                    const unsigned below = rgb[to * 3 + c] * (255 - opacity) / 255;
                    rgb[to * 3 + c] = static_cast<std::uint8_t>(std::min(255u, top.rgb[from * 3 + c] + below));
                }
            }
        }
    }

    /// How many distinct colours the picture holds, up to `enough` (a blank window has one).
    std::size_t distinctColours(std::size_t enough = 16) const {
        std::vector<std::uint32_t> seen;
        std::uint32_t previous = 0;
        for (std::size_t i = 0; i + 2 < rgb.size() && seen.size() < enough; i += 3) {
            const std::uint32_t colour = std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
            // Most pixels are their left neighbour's colour: only a change is looked up.
            if (i > 0 && colour == previous) continue;
            previous = colour;
            if (std::find(seen.begin(), seen.end(), colour) == seen.end()) seen.push_back(colour);
        }
        return seen.size();
    }

private:
    /// One colour channel of a pixel, by its mask: its bits shifted down and scaled to a byte.
    struct Channel {
        explicit Channel(std::uint32_t mask) : mask(mask) {
            if (mask == 0) return;
            while (((mask >> shift) & 1) == 0) ++shift;
            maximum = mask >> shift;
        }
        /// Whether the channel is the whole byte at `at`.
        bool whole(int at) const { return mask == std::uint32_t(0xff) << at; }
        std::uint8_t of(std::uint32_t pixel) const {
            if (mask == 0) return 0;
            return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / maximum);
        }
        std::uint32_t mask;
        int shift = 0;
        std::uint32_t maximum = 1;
    };
};

}  // namespace platform::testsupport
