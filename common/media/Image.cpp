/*
 * Value semantics for a picture: copying, clearing, comparing and the defaults behind its setters.
 * Copy construction and assignment both go through copyFrom, which duplicates the text area and
 * the placement list, so later changes to one picture's placements don't reach the other. The
 * placement list is made only when it is copied or asked for in writable form, and comparison
 * treats a missing list and an empty one alike.
 */
#include "common/media/Image.h"

#include "common/text/StringUtils.h"

#include <string>

namespace common {

Image::Image(const String& filename, std::int32_t width, std::int32_t height) {
    setFilename(filename);
    mWidth = width;
    mHeight = height;
}

// Starts from the member defaults, so a text area or placement list that the other lacks stays
// null here.
Image::Image(const Image& other) {
    copyFrom(other);
}

Image& Image::operator=(const Image& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

void Image::copyFrom(const Image& other) {
    mFilename = other.mFilename;
    mObfFilename = other.mObfFilename;
    mLanguage = other.mLanguage;
    mWidth = other.mWidth;
    mHeight = other.mHeight;
    mResizedWidth = other.mResizedWidth;
    mResizedHeight = other.mResizedHeight;
    mZoomType = other.mZoomType;
    mResizingType = other.mResizingType;
    mResizingWidth = other.mResizingWidth;
    if (other.hasTextAreaRect()) mTextAreaRect = std::make_shared<const ImageRect>(*other.mTextAreaRect);
    if (other.hasPlacements()) {
        // Filled before it is stored in the member, so the old list stays in place until the copy
        // is complete.
        auto placements = std::make_shared<Placements>();
        placements->copyFrom(*other.mPlacements);
        mPlacements = std::move(placements);
    }
}

void Image::clear() {
    mFilename = String(u"");
    mObfFilename = String(u"");
    mLanguage = String(u"");
    mWidth = 0;
    mHeight = 0;
    mResizedWidth = 0;
    mResizedHeight = 0;
    mZoomType = ImageZoomType::DEFAULT;
    mResizingType = ImageResizingType::DEFAULT;
    mResizingWidth = 0;
    mTextAreaRect.reset();
}

void Image::setDimensions(std::int32_t width, std::int32_t height) noexcept {
    mWidth = width;
    mHeight = height;
}

String Image::getDimensionString() const {
    return String::fromUtf8(std::to_string(mWidth) + " x " + std::to_string(mHeight));
}

float Image::getWidthHeightRatio() const noexcept {
    // The casts come before the division to keep the fraction: 800 by 600 gives about 1.33, not 1.
    return mHeight <= 0 ? 0.0f : static_cast<float>(mWidth) / static_cast<float>(mHeight);
}

bool Image::isPlacementsEqual(const Image& other) const {
    const bool mine = hasPlacements();
    const bool theirs = other.hasPlacements();
    if (!mine || !theirs) return mine == theirs;
    return *mPlacements == *other.mPlacements;
}

bool Image::operator==(const Image& other) const {
    if (this == &other) return true;
    // Compares the rectangles behind the pointers; the first test ensures that either both exist
    // or neither does.
    const bool sameAreas = hasTextAreaRect() == other.hasTextAreaRect() &&
                           (!hasTextAreaRect() || *mTextAreaRect == *other.mTextAreaRect);
    return mFilename == other.mFilename && mObfFilename == other.mObfFilename && mLanguage == other.mLanguage &&
           mWidth == other.mWidth && mHeight == other.mHeight && mResizedWidth == other.mResizedWidth &&
           mResizedHeight == other.mResizedHeight && mResizingWidth == other.mResizingWidth &&
           mZoomType == other.mZoomType && mResizingType == other.mResizingType && sameAreas &&
           isPlacementsEqual(other);
}

void Image::setFilename(const String& filename, bool obfuscated) {
    (obfuscated ? mObfFilename : mFilename) = filename;
}

bool Image::hasFilename() const noexcept {
    return StringUtils::isNotBlank(mFilename);
}

bool Image::hasLanguage() const noexcept {
    return StringUtils::isNotBlank(mLanguage);
}

void Image::setResizedDimension(std::int32_t width, std::int32_t height) noexcept {
    mResizedWidth = width;
    mResizedHeight = height;
}

void Image::setZoomType(const std::optional<ImageZoomType>& zoomType) noexcept {
    // A missing value resets the type rather than keeping the earlier one.
    mZoomType = zoomType.value_or(ImageZoomType::DEFAULT);
}

void Image::setResizingType(const std::optional<ImageResizingType>& resizingType) noexcept {
    mResizingType = resizingType.value_or(ImageResizingType::DEFAULT);
}

} // namespace common

namespace common {

Placements& Image::getPlacements() {
    // Asking for the list on a non-const picture creates it, but hasPlacements() stays false until
    // something is added.
    if (!mPlacements) mPlacements = std::make_shared<Placements>();
    return *mPlacements;
}

const Placements& Image::getPlacements() const {
    // One empty list shared by pictures without their own, so a const call can return a reference
    // without changing the picture.
    static const Placements kNone;
    return mPlacements ? *mPlacements : kNone;
}

} // namespace common
