#pragma once

#include "common/text/String.h"

#include <optional>

namespace common {

/// A rectangle within a picture, as fractions of the picture's width and height: 0 0 1 1 is
/// the whole picture. Its four values are set when it is made and never change.
class ImageRect {
public:
    constexpr ImageRect(float left, float top, float width, float height) noexcept
        : mLeft(left), mTop(top), mWidth(width), mHeight(height) {}

    constexpr float getLeft() const noexcept { return mLeft; }
    constexpr float getTop() const noexcept { return mTop; }
    constexpr float getWidth() const noexcept { return mWidth; }
    constexpr float getHeight() const noexcept { return mHeight; }

    /// The rectangle of a text "left top width height": white space around it is dropped and
    /// the rest split at runs of white space into exactly four decimal numbers; none otherwise.
    static std::optional<ImageRect> fromString(const String& text);
    /// The four values separated by single spaces: a whole number as an integer, any other
    /// with three decimals and a point.
    String getAsString() const;

private:
    float mLeft;
    float mTop;
    float mWidth;
    float mHeight;
};

} // namespace common
