#pragma once

#include "imprint/colour/ColorPicker.h"
#include "imprint/editor/CSSProperty.h"

#include "common/text/String.h"

#include <optional>

namespace imprint {

class IMRFormatDelegate;

/// The text-colour and word-colour panels' logic: white, black or a picked colour, and an
/// opacity, for the text and reference together or for the last tapped word (which can also be
/// upper- or lower-cased). A picked colour goes to the page as a CSS hex colour ("#RRGGBB").
/// The buttons' selection is set up once, so a later layout pass does not mark white again.
class ColourPanel : public ColorPickerDelegate {
public:
    enum class Target { text, word };
    enum class Choice { white, black, custom };

    ColourPanel(IMRFormatDelegate& delegate, Target target) : mDelegate(delegate), mTarget(target) {}

    void layoutPass();
    void handleWhiteButtonTap();
    void handleBlackButtonTap();
    void handleOpacitySliderValueChanged(float value);
    void pickedColor(const platform::Color& colour) override;
    void upperCasePressed();
    void lowerCasePressed();

    /// The selected button; none before the first layout pass.
    std::optional<Choice> selected() const { return mSelected; }

    /// A 32-bit value as the shortest decimal that reads back to it, always with a fraction.
    static common::String decimal(float value);

private:
    void send(CSSProperty property, const common::String& value);

    IMRFormatDelegate& mDelegate;
    Target mTarget;
    std::optional<Choice> mSelected;
};

/// The colour-filter panel's logic: brightness and contrast sent as they are, saturation mapped
/// so that the slider's left half covers 0 to 1 and its right half 1 to 10. The sliders take
/// their neutral values once, so they keep showing what the picture has.
class ColourFilterPanel {
public:
    explicit ColourFilterPanel(IMRFormatDelegate& delegate) : mDelegate(delegate) {}

    void layoutPass();
    void brightnessSliderValueChanged(float value);
    void contrastSliderValueChanged(float value);
    void saturationSliderValueChanged(float value);

    float brightnessSlider() const { return mBrightness; }
    float contrastSlider() const { return mContrast; }
    float saturationSlider() const { return mSaturation; }
    static float mappedSaturation(float slider) { return slider <= 1 ? slider : 1 + 9 * (slider - 1); }

private:
    IMRFormatDelegate& mDelegate;
    bool mInitialised = false;
    float mBrightness = 0, mContrast = 1, mSaturation = 1;
};

}  // namespace imprint
