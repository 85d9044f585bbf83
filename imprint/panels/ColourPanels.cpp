/*
 * Translates button taps, picked colours and slider moves into calls on the editor. The colour
 * panel's target, fixed at construction, decides whether a style goes to the text and reference or
 * to the last tapped word. The filter panel stores each slider position before passing the value
 * on.
 */
#include "imprint/panels/ColourPanels.h"

#include "imprint/colour/HexColor.h"
#include "imprint/panels/IMRFormatDelegate.h"

#include <charconv>

namespace imprint {

// to_chars gives the shortest form without depending on the locale. A whole number such as 1 comes
// out bare and becomes "1.0"; 0.5 stays as it is, and so does a form with an exponent.
common::String ColourPanel::decimal(float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, written.ptr);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return common::String::fromAscii(text);
}

void ColourPanel::send(CSSProperty property, const common::String& value) {
    if (mTarget == Target::text) {
        mDelegate.setStyle(property, value, TextSection::both);
    } else {
        mDelegate.setWordStyle(property, value);
    }
}

void ColourPanel::layoutPass() {
    // A colour chosen before the first layout pass keeps its mark, and no style is sent here.
    if (!mSelected) mSelected = Choice::white;
}

void ColourPanel::handleWhiteButtonTap() {
    send(CSSProperty::color, u"white");
    mSelected = Choice::white;
}

void ColourPanel::handleBlackButtonTap() {
    send(CSSProperty::color, u"black");
    mSelected = Choice::black;
}

void ColourPanel::handleOpacitySliderValueChanged(float value) { send(CSSProperty::opacity, decimal(value)); }

void ColourPanel::pickedColor(const platform::Color& colour) {
    send(CSSProperty::color, u"#" + HexColor::toHex(colour));
    mSelected = Choice::custom;
}

void ColourPanel::upperCasePressed() {
    // Case changes apply to a tapped word only; for the text target the press does nothing.
    if (mTarget == Target::word) mDelegate.setLastTappedWordCase(true);
}

void ColourPanel::lowerCasePressed() {
    if (mTarget == Target::word) mDelegate.setLastTappedWordCase(false);
}

void ColourFilterPanel::layoutPass() {
    if (mInitialised) return;
    mInitialised = true;
    mBrightness = 0;
    mContrast = 1;
    mSaturation = 1;
}

void ColourFilterPanel::brightnessSliderValueChanged(float value) {
    mBrightness = value;
    mDelegate.setImageBrightness(value);
}

void ColourFilterPanel::contrastSliderValueChanged(float value) {
    mContrast = value;
    mDelegate.setImageContrast(value);
}

void ColourFilterPanel::saturationSliderValueChanged(float value) {
    mSaturation = value;
    // The stored value stays the slider's position, while the editor gets the mapped one: 1.5 is
    // kept and 5.5 is sent.
    mDelegate.setImageSaturation(mappedSaturation(value));
}

}  // namespace imprint
