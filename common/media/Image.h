#pragma once

#include "common/media/ImageRect.h"
#include "common/media/ImageResizingType.h"
#include "common/media/ImageZoomType.h"
#include "common/media/Placements.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace common {

/// One picture file with its size, language, zoom and resizing types and the area of the
/// picture that a text is set into.
class Image {
public:
    /// An empty picture: no file name or language, size 0, both types DEFAULT, no text area.
    Image() = default;
    Image(const String& filename, std::int32_t width, std::int32_t height);
    /// A picture with the values of `other` (see copyFrom).
    Image(const Image& other);
    Image& operator=(const Image& other);
    virtual ~Image() = default;

    /// Copies names, language, sizes, both types and the resizing width; the text area and the
    /// placements are copied only when `other` has them (a copy's placements keep captions).
    void copyFrom(const Image& other);

    /// File name, obfuscated file name and language become "", every size 0, both types
    /// DEFAULT, and the text area goes; the placements stay.
    void clear();

    const String& getFilename() const noexcept { return mFilename; }
    /// The obfuscated file name when the flag is set, else the file name.
    const String& getFilename(bool obfuscated) const noexcept { return obfuscated ? mObfFilename : mFilename; }
    void setFilename(const String& filename) { mFilename = filename; }
    void setFilename(const String& filename, bool obfuscated);
    /// True when the file name is not blank.
    bool hasFilename() const noexcept;

    const String& getLanguage() const noexcept { return mLanguage; }
    void setLanguage(const String& language) { mLanguage = language; }
    bool hasLanguage() const noexcept;

    std::int32_t getWidth() const noexcept { return mWidth; }
    void setWidth(std::int32_t width) noexcept { mWidth = width; }
    bool hasWidth() const noexcept { return mWidth > 0; }

    std::int32_t getHeight() const noexcept { return mHeight; }
    void setHeight(std::int32_t height) noexcept { mHeight = height; }
    bool hasHeight() const noexcept { return mHeight > 0; }

    bool hasDimensions() const noexcept { return hasWidth() && hasHeight(); }
    void setDimensions(std::int32_t width, std::int32_t height) noexcept;
    /// "800 x 600".
    String getDimensionString() const;
    /// Height at least the width, so a square picture is portrait.
    bool isPortrait() const noexcept { return mHeight >= mWidth; }
    bool isLandscape() const noexcept { return mHeight < mWidth; }
    /// Width divided by height; 0 when the height is 0 or less.
    float getWidthHeightRatio() const noexcept;

    std::int32_t getResizedWidth() const noexcept { return mResizedWidth; }
    std::int32_t getResizedHeight() const noexcept { return mResizedHeight; }
    void setResizedDimension(std::int32_t width, std::int32_t height) noexcept;
    bool isResized() const noexcept { return mResizedWidth > 0 && mResizedHeight > 0; }

    const ImageZoomType& getZoomType() const noexcept { return mZoomType; }
    /// None stores DEFAULT, so a picture always has a zoom type.
    void setZoomType(const std::optional<ImageZoomType>& zoomType) noexcept;

    const ImageResizingType& getResizingType() const noexcept { return mResizingType; }
    /// None stores DEFAULT, so a picture always has a resizing type.
    void setResizingType(const std::optional<ImageResizingType>& resizingType) noexcept;

    /// The width to resize to under CUSTOM_RESIZING.
    std::int32_t getResizingWidth() const noexcept { return mResizingWidth; }
    void setResizingWidth(std::int32_t width) noexcept { mResizingWidth = width; }

    /// The part of the picture a text is set into; null when there is none.
    const std::shared_ptr<const ImageRect>& getTextAreaRect() const noexcept { return mTextAreaRect; }
    /// Stores the rectangle given (rectangles never change, so it is shared, not copied).
    void setTextAreaRect(std::shared_ptr<const ImageRect> rect) noexcept { mTextAreaRect = std::move(rect); }
    bool hasTextAreaRect() const noexcept { return mTextAreaRect != nullptr; }

    /// The places in the text where the picture is shown; made on first use.
    Placements& getPlacements();
    /// The placements, or an empty list when none were ever made.
    const Placements& getPlacements() const;
    /// True only when the list exists and is not empty.
    bool hasPlacements() const noexcept { return mPlacements && !mPlacements->isEmpty(); }
    /// Absent and empty placement lists count alike; two non-empty ones compare pairwise.
    bool isPlacementsEqual(const Image& other) const;

    /// Names, language, sizes, types, text areas (by value) and placements all equal.
    bool operator==(const Image& other) const;

private:
    String mFilename;
    String mObfFilename;
    String mLanguage;
    std::int32_t mWidth = 0;
    std::int32_t mHeight = 0;
    std::int32_t mResizedWidth = 0;
    std::int32_t mResizedHeight = 0;
    ImageZoomType mZoomType = ImageZoomType::DEFAULT;
    ImageResizingType mResizingType = ImageResizingType::DEFAULT;
    std::int32_t mResizingWidth = 0;
    std::shared_ptr<const ImageRect> mTextAreaRect;
    std::shared_ptr<Placements> mPlacements;
};

} // namespace common
