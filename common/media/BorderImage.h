#pragma once

#include "common/media/BorderPosition.h"
#include "common/media/Image.h"
#include "common/media/ImageOrientation.h"

#include <optional>

namespace common {

/// One picture of a page border: its place in the frame and the screen orientation it is
/// for. Either may be none when the app definition named an unknown one; such a picture is
/// never found for a border.
class BorderImage : public Image {
public:
    BorderImage(const String& filename, const std::optional<BorderPosition>& position,
                const std::optional<ImageOrientation>& orientation, std::int32_t width, std::int32_t height);
    /// A picture with the file name "" and size 0 by 0; the caller fills them in.
    BorderImage(const std::optional<BorderPosition>& position, const std::optional<ImageOrientation>& orientation);

    const std::optional<BorderPosition>& getPosition() const noexcept { return mPosition; }
    void setPosition(const std::optional<BorderPosition>& position) noexcept { mPosition = position; }

    const std::optional<ImageOrientation>& getOrientation() const noexcept { return mOrientation; }
    void setOrientation(const std::optional<ImageOrientation>& orientation) noexcept { mOrientation = orientation; }

private:
    std::optional<BorderPosition> mPosition;
    std::optional<ImageOrientation> mOrientation;
};

} // namespace common
