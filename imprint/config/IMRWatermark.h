#pragma once

#include "imprint/config/IMRWatermarkAlignment.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace platform {
class Image;
}

namespace imprint {

/// A picture drawn over the composition: its alignment, and its margin and width as whole
/// percentages of the picture's size. The fields are the host's to write.
class IMRWatermark {
public:
    IMRWatermark(std::shared_ptr<platform::Image> watermarkImage, IMRWatermarkAlignment alignment,
                 std::int64_t marginPercent, std::int64_t widthPercent);

    std::shared_ptr<platform::Image> watermarkImage;
    IMRWatermarkAlignment alignment;
    std::int64_t marginPercent;
    std::int64_t widthPercent;

    /// Where the watermark's top-left corner goes on a picture width x height: the margin from
    /// the aligned edges, centred ones in the middle across. Defined for a watermark picture of
    /// non-zero width; without one, (0, 0).
    std::pair<std::int64_t, std::int64_t> getXY(std::int64_t width, std::int64_t height) const;
    /// The watermark's width on a picture of that width.
    std::int64_t getWatermarkWidth(std::int64_t length) const;
    /// Its height for that width, keeping the watermark picture's proportions; 0 without one.
    std::int64_t getWatermarkHeight(std::int64_t length) const;
};

}  // namespace imprint
