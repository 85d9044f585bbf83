#include "common/media/Image.h"

#include "common/text/StringUtils.h"

namespace common {

Image::Image(const String& filename, std::int32_t width, std::int32_t height) {
    setFilename(filename);
    mWidth = width;
    mHeight = height;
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
    mPlacements.reset();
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
    mZoomType = zoomType.value_or(ImageZoomType::DEFAULT);
}

void Image::setResizingType(const std::optional<ImageResizingType>& resizingType) noexcept {
    mResizingType = resizingType.value_or(ImageResizingType::DEFAULT);
}

} // namespace common

namespace common {

Placements& Image::getPlacements() {
    if (!mPlacements) mPlacements = std::make_shared<Placements>();
    return *mPlacements;
}

const Placements& Image::getPlacements() const {
    static const Placements kNone;
    return mPlacements ? *mPlacements : kNone;
}

} // namespace common
