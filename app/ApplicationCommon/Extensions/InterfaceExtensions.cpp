/*
 * Small helpers for building and measuring interface elements: a stretchable spacer, image
 * scaling, one-line text widths and button tinting. The label versions of textWidth end in the
 * font version, so rounding happens in one place.
 */
#include "ApplicationCommon/Extensions/InterfaceExtensions.h"

#include <algorithm>
#include <cmath>

namespace app {

std::shared_ptr<platform::View> flexibleSpaceView() {
    auto view = std::make_shared<platform::View>();
    view->frame = platform::Rect{0, 0, 50, 1};
    view->horizontalHuggingPriority = platform::LayoutPriorityDefaultLow;
    view->horizontalCompressionResistance = platform::LayoutPriorityDefaultLow;
    return view;
}

std::shared_ptr<platform::Image> scalePreservingAspectRatio(const platform::Image& image, double targetWidth,
                                                            double targetHeight) {
    // An empty picture would make the ratios below divide by zero, so it gives an empty 0 by 0
    // image.
    if (image.width() == 0 || image.height() == 0) return std::make_shared<platform::Image>(0, 0);
    // A 200 by 100 picture for a 50 by 50 target has ratios 0.25 and 0.5; the smaller gives 50 by
    // 25.
    double factor = std::min(targetWidth / image.width(), targetHeight / image.height());
    int width = static_cast<int>(std::lround(std::max(0.0, image.width() * factor)));
    int height = static_cast<int>(std::lround(std::max(0.0, image.height() * factor)));
    return image.scaled(width, height);
}

double textWidth(const platform::Font& font, const common::String& text) {
    return std::ceil(font.measureWidth(text));
}

double textWidth(const platform::Label& label, const common::String& text) {
    return textWidth(label.font ? *label.font : platform::Font::systemFont(17), text);
}

double textWidth(const platform::Label& label) { return textWidth(label, label.text); }

void setImageTintColor(platform::Button& button, const platform::Color& color) {
    if (button.image) button.image = button.image->asTemplate();
    button.tintColor = color;
}

}  // namespace app
