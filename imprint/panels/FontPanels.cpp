/*
 * Offers the fonts that can be resolved and turns weight, slant, size and spacing controls into
 * styles for the text or the reference. Both ways of setting a size, the slider and the fitting
 * interface, end in changeFontSize, which for the text also passes the size on to the line height.
 */
#include "imprint/panels/FontPanels.h"

#include "imprint/compositor/FontResolver.h"
#include "imprint/panels/IMRFormatDelegate.h"

#include <algorithm>

namespace imprint {

void FontList::setAvailableFonts(const std::vector<IMRFont>& fonts) {
    // Rows index this filtered list, not the configured one, so a new call can change which font a
    // row means.
    mFonts.clear();
    for (const IMRFont& font : fonts) {
        if (FontResolver::familyExists(font.fontFamily())) mFonts.push_back(font);
    }
}

void FontList::select(std::size_t row) {
    // A row past the end, or any row of an empty list, is ignored.
    if (row >= mFonts.size()) return;
    mDelegate.setStyle(CSSProperty::fontFamily, mFonts[row].fontFamily(), TextSection::both);
}

void FontAttributesPanel::layoutPass() {
    if (mInitialised) return;
    mInitialised = true;
    if (mTarget == Target::text) mBold = true;  // the text starts bold (the page is told so when it is ready)
    mSlider = mTarget == Target::text ? 20 : 15;
}

void FontAttributesPanel::boldButtonPressed() {
    // The flag flips before sending, so the text's first press after the layout pass sends
    // "normal".
    mBold = !mBold;
    mDelegate.setStyle(CSSProperty::fontWeight, mBold ? u"bold" : u"normal", section());
}

void FontAttributesPanel::italicsButtonPressed() {
    mItalic = !mItalic;
    mDelegate.setStyle(CSSProperty::fontStyle, mItalic ? u"italic" : u"normal", section());
}

void FontAttributesPanel::fontSizeValueChanged(float value) {
    mSlider = std::clamp(value, kMinimum, mMaximum);
    changeFontSize(value);
}

void FontAttributesPanel::letterSpacingValueChanged(float value) {
    if (mTarget != Target::text) return;
    // The fraction is dropped towards zero: 2.9 is sent as 2px.
    mDelegate.setStyle(CSSProperty::letterSpacing, common::String::number(static_cast<long long>(value)) + u"px",
                       TextSection::both);
}

void FontAttributesPanel::changeFontSize(float size) {
    // Page and line height share the same whole number: 17.8 is sent as 17pt, and the alignment
    // panel then makes the line height 27px.
    const auto points = static_cast<long long>(size);
    mDelegate.setStyle(CSSProperty::fontSize, common::String::number(points) + u"pt", section());
    if (mTarget == Target::text && mFontDelegate) mFontDelegate->setLineHeightFromFontSize(points);
}

void FontAttributesPanel::setFontSizeMaximum(float maximum) {
    mMaximum = maximum;
    mSlider = std::min(mSlider, mMaximum);
}

void FontAttributesPanel::setFontSize(float newSize) {
    mSlider = std::clamp(newSize, kMinimum, std::max(kMinimum, mMaximum));
    changeFontSize(newSize);
}

}  // namespace imprint
