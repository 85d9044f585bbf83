/*
 * Adds picture lists by kind and answers lookups with a linear search, where the first match wins.
 */
#include "common/media/ImageCollections.h"

namespace common {

std::shared_ptr<Images> ImageCollections::add(const String& type) {
    // The caller gets the same object the list holds, so pictures added through it show up in
    // hasImage().
    auto images = std::make_shared<Images>(type);
    ObjectList<Images>::add(images);
    return images;
}

std::shared_ptr<Images> ImageCollections::getImages(const String& type) const {
    for (const auto& images : mItems) {
        if (images->getType() == type) return images;
    }
    return nullptr;
}

bool ImageCollections::hasImage() const {
    for (const auto& images : mItems) {
        if (!images->isEmpty()) return true;
    }
    return false;
}

bool ImageCollections::hasImage(const String& type) const {
    auto images = getImages(type);
    return images != nullptr && !images->isEmpty();
}

} // namespace common
