#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/BorderImage.h"

#include <cstdint>
#include <memory>

namespace common {

/// The pictures of a page border (four edges and four corners, for portrait and for
/// landscape screens) in the order added, with the size of the whole frame in the
/// pictures' pixels.
class BorderImages : public ObjectList<BorderImage> {
public:
    using ObjectList<BorderImage>::add;

    BorderImages() = default;

    /// Appends a new picture made from the values and returns it. No check for a picture
    /// of the same place and orientation is made.
    std::shared_ptr<BorderImage> add(const String& filename, const std::optional<BorderPosition>& position,
                                     const std::optional<ImageOrientation>& orientation, std::int32_t width,
                                     std::int32_t height);
    /// Appends a new picture with no file name and size 0 by 0 and returns it.
    std::shared_ptr<BorderImage> add(const std::optional<BorderPosition>& position,
                                     const std::optional<ImageOrientation>& orientation);

    /// The first picture of exactly that place and orientation; null when there is none.
    std::shared_ptr<BorderImage> getImage(const std::optional<BorderPosition>& position,
                                          const std::optional<ImageOrientation>& orientation) const;

    std::int32_t getTotalWidth() const noexcept { return mTotalWidth; }
    void setTotalWidth(std::int32_t width) noexcept { mTotalWidth = width; }
    std::int32_t getTotalHeight() const noexcept { return mTotalHeight; }
    void setTotalHeight(std::int32_t height) noexcept { mTotalHeight = height; }

private:
    std::int32_t mTotalWidth = 0;
    std::int32_t mTotalHeight = 0;
};

} // namespace common
