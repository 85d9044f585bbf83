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
    /// The strict reader of the text form "left top width height": the ends lose the characters
    /// up to U+0020 and the rest is split at runs of white space. Not four pieces raises
    /// InvalidArgumentException ("ImageRect must contain four values: " and the text); a piece
    /// that is no number (a decimal comma too) raises NumberFormatException.
    explicit ImageRect(const String& text);

    constexpr float getLeft() const noexcept { return mLeft; }
    constexpr float getTop() const noexcept { return mTop; }
    constexpr float getWidth() const noexcept { return mWidth; }
    constexpr float getHeight() const noexcept { return mHeight; }
    /// 1 - left - width and 1 - top - height.
    constexpr float getRightMargin() const noexcept { return 1.0f - mLeft - mWidth; }
    constexpr float getBottomMargin() const noexcept { return 1.0f - mTop - mHeight; }

    ImageRect copy() const noexcept { return *this; }

    /// The strict reader, giving none where it would raise.
    static std::optional<ImageRect> fromString(const String& text);
    /// The four values through fmt, separated by single spaces.
    String getAsString() const;
    String toString() const { return getAsString(); }
    /// One number of the text form: a whole number as an integer, any other with three
    /// decimals and a point, a half going up.
    static String fmt(double value);

    /// Each value equal under the total order of floats (two NaNs equal, 0 and -0 differ).
    bool operator==(const ImageRect& other) const noexcept;

private:
    float mLeft;
    float mTop;
    float mWidth;
    float mHeight;
};

} // namespace common
