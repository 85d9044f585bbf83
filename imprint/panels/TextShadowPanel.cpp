/*
 * Turns button presses and slider moves into text shadow values, which send passes to the delegate
 * for both text sections. The selected tag and the slider value are the shared state: a press
 * records its tag before sending, and a slider move is sent again only while the glow or shadow
 * tag is selected.
 */
#include "imprint/panels/TextShadowPanel.h"

#include "imprint/panels/IMRFormatDelegate.h"

namespace imprint {

TextShadowPanel::TextShadowPanel(IMRFormatDelegate& delegate) : mDelegate(delegate) {}

void TextShadowPanel::layoutPass() {
    if (mInitialised) return;
    mInitialised = true;
    mSlider = 2;
    mButtons.select(kShadowTag);
}

common::String TextShadowPanel::shadowText(std::int64_t v) {
    const common::String px = common::String::number(v) + u"px";
    return px + u" " + px + u" " + px + u" #111111";
}

common::String TextShadowPanel::glowText(std::int64_t v) { return u"0px 0px " + common::String::number(v) + u"px #111111"; }

void TextShadowPanel::send(const common::String& shadow) { mDelegate.setStyle(CSSProperty::textShadow, shadow, TextSection::both); }

void TextShadowPanel::noShadowButtonPressed(int tag) {
    mButtons.select(tag);
    send(noShadowText());
}

void TextShadowPanel::shadowButtonPressed() {
    mButtons.select(kShadowTag);
    // The cast drops the fraction: a slider at 7.9 gives "7px 7px 7px #111111".
    send(shadowText(static_cast<std::int64_t>(mSlider)));
}

void TextShadowPanel::glowButtonPressed() {
    mButtons.select(kGlowTag);
    send(glowText(static_cast<std::int64_t>(mSlider)));
}

void TextShadowPanel::resizeSliderValueChanged(double value) {
    // Kept even when nothing is sent, so that a later press starts from it.
    mSlider = value;
    if (mButtons.isSelected(kGlowTag)) {
        send(glowText(static_cast<std::int64_t>(value)));
    } else if (mButtons.isSelected(kShadowTag)) {
        send(shadowText(static_cast<std::int64_t>(value)));
    }
}

}  // namespace imprint
