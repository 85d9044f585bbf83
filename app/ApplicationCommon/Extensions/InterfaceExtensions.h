#pragma once

#include "common/text/String.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>

namespace app {

/// A plain view of 50 by 1 whose width stretches and shrinks between bar items (hugging and
/// compression resistance both at the low priority 250).
std::shared_ptr<platform::View> flexibleSpaceView();

/// The picture scaled by the smaller of the two ratios target/size, so that it fits the
/// target and keeps its shape; a larger target scales it up. Sizes round to whole pixels.
std::shared_ptr<platform::Image> scalePreservingAspectRatio(const platform::Image& image, double targetWidth,
                                                            double targetHeight);

/// The width of the text on one line in the font, rounded up to whole points. Callers add
/// their own margin.
double textWidth(const platform::Font& font, const common::String& text);
/// The same with the label's font (the system font at 17 points when it has none).
double textWidth(const platform::Label& label, const common::String& text);
/// The same with the label's own text.
double textWidth(const platform::Label& label);

/// The button's picture becomes a template (drawn in the tint), then the tint is set. A
/// button without a picture keeps none.
void setImageTintColor(platform::Button& button, const platform::Color& color);

}  // namespace app
