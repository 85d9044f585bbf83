#include "imprint/fitting/TextFitting.h"

#include "imprint/panels/QVFontFormatDelegate.h"

#include <algorithm>
#include <cmath>

namespace imprint {

namespace {

// The sizes after `steps` one-point steps down from the start, and their height.
struct Sizes {
    QVFontSizeDelegate& text;
    QVFontSizeDelegate* reference;
    float textStart;
    float referenceStart;
    const std::function<double()>& measure;
    int measurements = 0;

    void apply(int steps) {
        text.setFontSize(textStart - static_cast<float>(steps));
        if (reference) reference->setFontSize(referenceStart - static_cast<float>(steps));
    }
    double at(int steps) {
        apply(steps);
        ++measurements;
        return measure();
    }
};

}  // namespace

TextFitting::Outcome TextFitting::fit(double limit, QVFontSizeDelegate& text, QVFontSizeDelegate* reference,
                                      const std::function<double()>& measureHeight) {
    const float start = text.getFontSize();
    const float referenceStart = reference ? reference->getFontSize() : 0;
    // The one-point loop stops at the text's minimum, or when the reference is at 5 or less.
    int most = std::max(0, static_cast<int>(std::ceil(start - text.getFontSizeMinimum())));
    if (reference) most = std::min(most, std::max(0, static_cast<int>(std::ceil(referenceStart - kSmallestReference))));
    Sizes sizes{text, reference, start, referenceStart, measureHeight};
    const double first = measureHeight();
    sizes.measurements = 1;
    if (first <= limit || most == 0) return {start, sizes.measurements};
    // Estimate, then correct: the first steps that fit, found with a few measurements.
    const double ratio = limit > 0 ? std::sqrt(limit / first) : 0;
    int steps = std::clamp(static_cast<int>(std::ceil(start - start * ratio)), 1, most);
    if (sizes.at(steps) <= limit) {
        while (steps > 1 && sizes.at(steps - 1) <= limit) --steps;
        // The last one measured may be one step short (too tall): the fit is set again.
        sizes.apply(steps);
    } else {
        while (steps < most && sizes.at(steps + 1) > limit) ++steps;
        if (steps < most) ++steps;
    }
    return {text.getFontSize(), sizes.measurements};
}

}  // namespace imprint
