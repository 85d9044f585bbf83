/*
 * Keeps the text block's line spacing, width and offsets as numbers and sends each change to the
 * editor as CSS. The left margin is stored relative to the centred place, so a change of width or
 * offset goes through setAdjustedLeftMargin to become an absolute margin. The top margin is
 * limited using the block's height, asked from the editor at that moment.
 */
#include "imprint/panels/AlignmentPanel.h"

#include "imprint/panels/IMRFormatDelegate.h"

#include <algorithm>
#include <cstdlib>

namespace imprint {

namespace {

common::String pixels(std::int64_t value) { return common::String::number(value) + u"px"; }

}  // namespace

AlignmentPanel::AlignmentPanel(IMRFormatDelegate& delegate) : mDelegate(delegate) {}

void AlignmentPanel::setImageWidth(double width) {
    mImageWidth = width;
    mDivWidth = static_cast<std::int64_t>(width * 75 / 100);
    mTextWidthSlider = width * 75 / 100;
}

// Sets only this panel's own values and sends nothing to the editor. The width is taken from the
// image width known at this first pass.
void AlignmentPanel::layoutPass() {
    if (mInitialised) return;
    mInitialised = true;
    mButtons.select(kCentreTag);
    mLineSpacingSlider = 30;
    mTextWidthSlider = mImageWidth * 75 / 100;
    mDivLeftMargin = 0;
    mDivTopMargin = 0;
    mDivWidth = static_cast<std::int64_t>(75 * mImageWidth / 100);
}

void AlignmentPanel::handleJustificationButtonTap(int tag) {
    // A tag other than left or right falls back to centre.
    const char16_t* alignment = tag == kLeftTag ? u"left" : tag == kRightTag ? u"right" : u"center";
    mButtons.select(tag);
    mDelegate.setStyle(CSSProperty::textAlign, alignment, TextSection::both);
}

void AlignmentPanel::lineSpacingValueChanged(double value) {
    mLineSpacingSlider = value;
    mLineHeight = static_cast<std::int64_t>(value);
    mDelegate.setStyle(CSSProperty::lineHeight, pixels(mLineHeight), TextSection::both);
}

void AlignmentPanel::textWidthValueChanged(double value) {
    mTextWidthSlider = value;
    setDivWidth(static_cast<std::int64_t>(value));
}

void AlignmentPanel::setLineHeightFromFontSize(std::int64_t fontSize) {
    // A 20-point text gets a 30px line height, and the slider is moved to match.
    mLineHeight = fontSize + 10;
    mDelegate.setStyle(CSSProperty::lineHeight, pixels(mLineHeight), TextSection::both);
    mLineSpacingSlider = static_cast<double>(mLineHeight);
}

// With a 320 image, a 240 block and an offset of -10, half the free space is 40 and the page gets
// 30px.
void AlignmentPanel::setAdjustedLeftMargin() { mDelegate.setBodyStyle(CSSProperty::marginLeft, pixels(half() + mDivLeftMargin)); }

void AlignmentPanel::setDivLeftMargin(std::int64_t newMargin) {
    const std::int64_t room = half();
    mDivLeftMargin = newMargin > room ? room : newMargin < -room ? -room : newMargin;
    setAdjustedLeftMargin();
}

void AlignmentPanel::setDivWidth(std::int64_t newWidth) {
    mDivWidth = std::min(newWidth, wholeImageWidth() - std::abs(mDivLeftMargin));
    mDelegate.setStyle(CSSProperty::maxWidth, common::String::number(mDivWidth), TextSection::div);
    // The centred place depends on the width: at offset 0 in a 320 image, going from 240 to 200
    // moves the margin from 40px to 60px.
    setAdjustedLeftMargin();
}

void AlignmentPanel::setDivTopMargin(std::int64_t newMargin) {
    const auto height = static_cast<std::int64_t>(mDelegate.getDivHeight());
    // The current margin is taken out of the measured height first: 320 wide, height 100 and
    // margin 20 allow up to 240. A negative result falls back to the current margin, so the block
    // cannot move further down.
    std::int64_t limit = wholeImageWidth() - (height - mDivTopMargin);
    if (limit < 0) limit = mDivTopMargin;
    mDivTopMargin = newMargin < 0 ? 0 : std::min(newMargin, limit);
    if (mDivTopMargin >= 1) mDelegate.setBodyStyle(CSSProperty::marginTop, pixels(mDivTopMargin));
}

void AlignmentPanel::setDivTopMarginCenter() {
    const auto height = static_cast<std::int64_t>(mDelegate.getDivHeight());
    // Capping the height at the image width keeps the free space from going negative; a height of
    // 120 in 320 leaves 200, so the margin is 100.
    const std::int64_t free = wholeImageWidth() - std::min(wholeImageWidth(), height);
    mDivTopMargin = free / 2;
    if (free >= 2) mDelegate.setBodyStyle(CSSProperty::marginTop, pixels(free / 2));
}

}  // namespace imprint
