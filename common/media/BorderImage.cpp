#include "common/media/BorderImage.h"

namespace common {

BorderImage::BorderImage(const String& filename, const std::optional<BorderPosition>& position,
                         const std::optional<ImageOrientation>& orientation, std::int32_t width, std::int32_t height)
    : Image(filename, width, height), mPosition(position), mOrientation(orientation) {}

BorderImage::BorderImage(const std::optional<BorderPosition>& position,
                         const std::optional<ImageOrientation>& orientation)
    : BorderImage(String(u""), position, orientation, 0, 0) {}

} // namespace common
