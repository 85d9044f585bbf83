#include "common/media/Images.h"

namespace common {

std::shared_ptr<Image> Images::add() {
    auto image = std::make_shared<Image>();
    ObjectList<Image>::add(image);
    return image;
}

} // namespace common
