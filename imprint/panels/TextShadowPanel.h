#pragma once

#include "imprint/panels/SelectableGroup.h"

#include "common/text/String.h"

namespace imprint {

class IMRFormatDelegate;

/// The shadow panel's logic: no shadow, a drop shadow or a glow behind the text, of the
/// strength the slider gives. Start values are set on the first layout pass only.
class TextShadowPanel {
public:
    static constexpr int kShadowTag = 101, kGlowTag = 102;

    explicit TextShadowPanel(IMRFormatDelegate& delegate);

    void layoutPass();
    void noShadowButtonPressed(int tag);
    void shadowButtonPressed();
    void glowButtonPressed();
    void resizeSliderValueChanged(double value);

    double sliderValue() const { return mSlider; }
    const SelectableGroup& buttons() const { return mButtons; }

    /// "v px v px v px #111111", and the glow "0px 0px v px #111111".
    static common::String shadowText(std::int64_t strength);
    static common::String glowText(std::int64_t strength);
    static common::String noShadowText() { return u"0px 0px 0px #333333"; }

private:
    void send(const common::String& shadow);

    IMRFormatDelegate& mDelegate;
    SelectableGroup mButtons;
    bool mInitialised = false;
    double mSlider = 2;
};

}  // namespace imprint
