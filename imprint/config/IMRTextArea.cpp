#include "imprint/config/IMRTextArea.h"

namespace imprint {

namespace {

// A start outside 0..1 becomes 0; a length whose end lies outside 0..1 reaches the far edge.
void clampSpan(float& start, float& length) {
    if (!(start >= 0 && start <= 1)) start = 0;
    const float end = start + length;
    if (!(end >= 0 && end <= 1)) length = 1 - start;
}

}  // namespace

IMRTextArea::IMRTextArea(float left, float top, float width, float height)
    : mLeft(left), mTop(top), mWidth(width), mHeight(height) {
    clampSpan(mLeft, mWidth);
    clampSpan(mTop, mHeight);
}

}  // namespace imprint
