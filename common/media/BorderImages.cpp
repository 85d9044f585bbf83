#include "common/media/BorderImages.h"

namespace common {

std::shared_ptr<BorderImage> BorderImages::add(const String& filename, const std::optional<BorderPosition>& position,
                                               const std::optional<ImageOrientation>& orientation,
                                               std::int32_t width, std::int32_t height) {
    auto image = std::make_shared<BorderImage>(filename, position, orientation, width, height);
    ObjectList<BorderImage>::add(image);
    return image;
}

std::shared_ptr<BorderImage> BorderImages::add(const std::optional<BorderPosition>& position,
                                               const std::optional<ImageOrientation>& orientation) {
    auto image = std::make_shared<BorderImage>(position, orientation);
    ObjectList<BorderImage>::add(image);
    return image;
}

std::shared_ptr<BorderImage> BorderImages::getImage(const std::optional<BorderPosition>& position,
                                                    const std::optional<ImageOrientation>& orientation) const {
    for (const auto& image : mItems) {
        if (image->getPosition() == position && image->getOrientation() == orientation) return image;
    }
    return nullptr;
}

} // namespace common
