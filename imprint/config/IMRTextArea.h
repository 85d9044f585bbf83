#pragma once

namespace imprint {

/// Where the editor first places the text block on a picture, as fractions of the picture's
/// width (left, width) and height (top, height). Made so that the block never starts outside
/// the picture nor reaches past its right or bottom edge.
class IMRTextArea {
public:
    IMRTextArea(float left, float top, float width, float height);

    float left() const { return mLeft; }
    float top() const { return mTop; }
    float width() const { return mWidth; }
    float height() const { return mHeight; }

    friend bool operator==(const IMRTextArea&, const IMRTextArea&) = default;

private:
    float mLeft;
    float mTop;
    float mWidth;
    float mHeight;
};

}  // namespace imprint
