/*
 * Fills a list of pictures and searches it by file name, size or shape. The searches walk from
 * front to back and hand out the stored shared pointer, so a change made through a result shows in
 * the list too. copyFrom builds new picture objects instead, separate from those of the source
 * list. Adding by name relies on getImageFromFilename to reuse an entry, so name matching has to
 * stay the same for both.
 */
#include "common/media/Images.h"

#include "common/text/StringUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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

// Being wider or being taller is enough to take over, and both limits then become those of the new
// picture. For 100x50 followed by 40x60 the result is 40x60, so this is not a comparison of areas.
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

namespace {

bool imageHasFilename(const Image& image, const String& filename) {
    return image.hasFilename() && image.getFilename().equalsIgnoreCase(filename);
}

std::int64_t imageArea(const Image& image) {
    // Both factors are widened before multiplying: 50000 x 50000 is 2500000000, more than a signed
    // 32-bit number holds.
    return static_cast<std::int64_t>(image.getWidth()) * static_cast<std::int64_t>(image.getHeight());
}

} // namespace

void Images::copyFrom(const Images* other) {
    if (other == nullptr) return;
    mType = other->mType;
    // Appending can move the elements of mItems, so a loop running over that vector itself would
    // lose its place.
    const std::vector<Ptr> theirs = other->mItems; // the same list may be copied into itself
    for (const auto& image : theirs) ObjectList<Image>::add(std::make_shared<Image>(*image));
}

std::shared_ptr<Image> Images::add(const String& filename, std::int32_t width, std::int32_t height) {
    // A blank name is never found, so it appends a new picture on every call. A match keeps its
    // stored spelling of the name.
    if (auto image = getImageFromFilename(filename)) {
        image->setDimensions(width, height);
        return image;
    }
    auto image = std::make_shared<Image>(filename, width, height);
    ObjectList<Image>::add(image);
    return image;
}

std::shared_ptr<Image> Images::getImageFromFilename(const String& filename) const {
    if (StringUtils::isBlank(filename)) return nullptr;
    for (const auto& image : mItems) {
        if (imageHasFilename(*image, filename)) return image;
    }
    return nullptr;
}

std::shared_ptr<Image> Images::getImageFromFilenameIgnoringExt(const String& filename) const {
    if (StringUtils::isBlank(filename)) return nullptr;
    const String wanted = StringUtils::filenameWithoutExt(filename);
    for (const auto& image : mItems) {
        if (image->hasFilename() && StringUtils::filenameWithoutExt(image->getFilename()).equalsIgnoreCase(wanted)) {
            return image;
        }
    }
    return nullptr;
}

void Images::removeByFilename(const String& filename) {
    if (StringUtils::isBlank(filename)) return;
    auto found = std::find_if(mItems.begin(), mItems.end(), [&](const Ptr& image) { return imageHasFilename(*image, filename); });
    if (found != mItems.end()) mItems.erase(found);
}

bool Images::matchingImageExists(std::int32_t width, std::int32_t height) const {
    return std::any_of(mItems.begin(), mItems.end(),
                       [&](const Ptr& image) { return image->getWidth() == width && image->getHeight() == height; });
}

std::shared_ptr<Image> Images::getLargestImage() const {
    std::shared_ptr<Image> largest;
    double width = 0;
    for (const auto& image : mItems) {
        if (image->getWidth() > width) {
            largest = image;
            width = image->getWidth();
        }
    }
    return largest;
}

std::shared_ptr<Image> Images::getSmallestImage() const {
    std::shared_ptr<Image> smallest;
    // Starting from the largest 32-bit value lets a smaller width win; of the widths 300, 100, 100
    // the second picture is returned.
    double width = std::numeric_limits<std::int32_t>::max();
    for (const auto& image : mItems) {
        if (image->getWidth() < width) {
            smallest = image;
            width = image->getWidth();
        }
    }
    return smallest;
}

std::shared_ptr<Image> Images::getFirstPortrait() const {
    for (const auto& image : mItems) {
        if (image->getWidth() < image->getHeight()) return image;
    }
    return nullptr;
}

std::shared_ptr<Image> Images::getFirstLandscape() const {
    std::shared_ptr<Image> lastSquare;
    for (const auto& image : mItems) {
        if (image->getHeight() < image->getWidth()) return image;
        // Squares are only remembered, as a landscape picture may still follow; a later one
        // replaces an earlier one, so 50x50, 20x40, 60x60 gives the 60x60.
        if (image->getHeight() == image->getWidth()) lastSquare = image;
    }
    return lastSquare;
}

void Images::sortByDimension() {
    std::stable_sort(mItems.begin(), mItems.end(), [](const Ptr& a, const Ptr& b) { return imageArea(*a) < imageArea(*b); });
}

} // namespace common
