#pragma once

namespace imprint {

class IMRFormatDelegate;

/// The extras panel's logic: a blur of the background picture. The slider's range and start
/// value come from the layout file; the panel only passes each value on. A value that is no
/// blur at all (negative, or not a number) is sent as 0, never as a strength the filters would
/// have to refuse.
class ExtrasPanel {
public:
    explicit ExtrasPanel(IMRFormatDelegate& delegate);

    /// Sets no value: the layout file's start value stays, and so does what the reader set.
    void layoutPass() {}
    void handleBlurSliderValueChanged(double value);
    /// The last blur sent (0 before any).
    double blurSliderValue() const { return mBlur; }

private:
    IMRFormatDelegate& mDelegate;
    double mBlur = 0;
};

}  // namespace imprint
