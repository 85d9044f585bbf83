#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace app {

/// The picture of one phrase in a video of timed pictures: 640 x 480, the whole of it
/// #23397A, the text white and centred in the box at (64, 48) of 512 x 384, on as many lines
/// as it needs at 40 pixels, made smaller until it fits the box (no word wider than the box,
/// all lines within its height). Drawn with Cairo and Pango as plain text (never markup),
/// encoded as JPEG. Any thread.
class TextPicture {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;
    static constexpr int BoxLeft = 64;
    static constexpr int BoxTop = 48;
    static constexpr int BoxWidth = 512;
    static constexpr int BoxHeight = 384;
    static constexpr int LargestSize = 40;
    static constexpr int SmallestSize = 8;
    static constexpr std::uint32_t Background = 0x23397A;
    /// The font when the publication names none: the bold sans-serif of the system.
    static constexpr const char16_t* DefaultFamily = u"Sans";

    /// The JPEG bytes of the text at the quality (0 to 1); none when it cannot be drawn or
    /// encoded. An empty family draws with DefaultFamily in bold.
    static std::optional<std::vector<std::uint8_t>> jpeg(const common::String& text, const common::String& family,
                                                         double quality = 0.5);
    /// The picture written to the file; false when it cannot be drawn, encoded or written
    /// (then no file is left at that name).
    static bool save(const common::String& text, const common::String& family, const std::filesystem::path& file,
                     double quality = 0.5);
};

}  // namespace app
