#include "common/media/Images.h"

namespace common {

std::shared_ptr<Image> Images::add() {
    auto image = std::make_shared<Image>();
    ObjectList<Image>::add(image);
    return image;
}

std::shared_ptr<Image> Images::getMatchingImage(std::int32_t width, std::int32_t height) const {
    for (const auto& image : *this) {
        if (image && image->getWidth() == width && (height == -1 || image->getHeight() == height)) return image;
    }
    return nullptr;
}

std::shared_ptr<Image> Images::getBiggest() const {
    std::shared_ptr<Image> biggest;
    std::int32_t width = 0;
    std::int32_t height = 0;
    for (const auto& image : *this) {
        if (!image || (image->getWidth() <= width && image->getHeight() <= height)) continue;
        biggest = image;
        width = image->getWidth();
        height = image->getHeight();
    }
    return biggest;
}

} // namespace common
