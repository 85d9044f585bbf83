/*
 * Stores each blur before sending it; the finite test also turns positive infinity into 0, which
 * the sign test alone would let through.
 */
#include "imprint/panels/ExtrasPanel.h"

#include "imprint/panels/IMRFormatDelegate.h"

#include <cmath>

namespace imprint {

ExtrasPanel::ExtrasPanel(IMRFormatDelegate& delegate) : mDelegate(delegate) {}

void ExtrasPanel::handleBlurSliderValueChanged(double value) {
    mBlur = std::isfinite(value) && value > 0 ? value : 0;
    mDelegate.setImageBlur(static_cast<float>(mBlur));
}

}  // namespace imprint
