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
        image.rgb.reserve(std::size_t(width) * height * 3);
        const std::size_t bytes = bitsPerPixel / 8;
        const std::uint32_t alphaMask = card(3) == 32 ? ~(redMask | greenMask | blueMask) : 0;
        auto channel = [](std::uint32_t pixel, std::uint32_t mask) -> std::uint8_t {
            if (mask == 0) return 0;
            int shift = 0;
            while (((mask >> shift) & 1) == 0) ++shift;
            const std::uint32_t maximum = mask >> shift;
            return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / maximum);
        };
        for (std::uint32_t y = 0; y < height; ++y) {
            const char* row = dump.data() + start + std::size_t(y) * bytesPerLine;
            for (std::uint32_t x = 0; x < width; ++x) {
                std::uint32_t pixel = 0;
                for (std::size_t i = 0; i < bytes; ++i) {
                    const auto byte = static_cast<std::uint8_t>(row[x * bytes + i]);
                    // byte order 0: least significant byte first.
                    pixel |= byteOrder == 0 ? std::uint32_t(byte) << (8 * i) : std::uint32_t(byte) << (8 * (bytes - 1 - i));
                }
                image.rgb.push_back(channel(pixel, redMask));
                image.rgb.push_back(channel(pixel, greenMask));
                image.rgb.push_back(channel(pixel, blueMask));
                if (alphaMask != 0) image.alpha.push_back(channel(pixel, alphaMask));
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
        for (std::size_t i = 0; i + 2 < rgb.size() && seen.size() < enough; i += 3) {
            const std::uint32_t colour = std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
            bool known = false;
            for (auto other : seen) known = known || other == colour;
            if (!known) seen.push_back(colour);
        }
        return seen.size();
    }
};

}  // namespace platform::testsupport
