#pragma once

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

private:
    float mLeft;
    float mTop;
    float mWidth;
    float mHeight;
};

} // namespace common
