#include "imprint/fitting/TextFitting.h"
#include "imprint/panels/QVFontFormatDelegate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>

namespace {

using imprint::TextFitting;

struct SizeControl : imprint::QVFontSizeDelegate {
    float getFontSize() const override { return size; }
    float getFontSizeMaximum() const override { return 200; }
    void setFontSizeMaximum(float) override {}
    float getFontSizeMinimum() const override { return minimum; }
    void setFontSize(float newSize) override { size = newSize; }
    float size = 0;
    float minimum = 8;
};

// The one-point-at-a-time loop, as the reference answer.
float stepwise(double limit, SizeControl text, SizeControl* reference, const std::function<double(float, float)>& height) {
    float referenceSize = reference ? reference->size : 0;
    while (height(text.size, referenceSize) > limit) {
        if (text.size <= text.minimum) break;
        if (reference && referenceSize <= TextFitting::kSmallestReference) break;
        text.size -= 1;
        if (reference) referenceSize -= 1;
    }
    return text.size;
}

TEST(TextFittingTest, FindsWhatTheOnePointLoopFindsWithFewMeasurements) {
    // A block of wrapped text: lines of about width / (0.5 size) characters, 1.2 size high.
    auto block = [](int characters, double width) {
        return [characters, width](float size, float referenceSize) {
            const double perLine = std::max(1.0, std::floor(width / (0.5 * size)));
            const double text = std::ceil(characters / perLine) * 1.2 * size;
            return text + (referenceSize > 0 ? 1.2 * referenceSize + 0.4 * size : 0);
        };
    };
    struct Case {
        const char* what;
        int characters;
        float start, referenceStart, minimum;
        double limit;
        int mostMeasurements;
    };
    const Case cases[] = {
        {"fits at once", 11, 20, 13, 8, 288, 1},
        {"a long verse", 450, 40, 26, 8, 288, 6},
        {"a very long verse down to the minimum", 4000, 40, 26, 8, 288, 4},
        {"the reference reaches 5 first", 4000, 40, 12, 2, 288, 4},
        {"no reference", 900, 60, 0, 8, 288, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto height = block(c.characters, 320);
        SizeControl text, reference;
        text.size = c.start;
        text.minimum = c.minimum;
        reference.size = c.referenceStart;
        SizeControl* ref = c.referenceStart > 0 ? &reference : nullptr;
        const float expected = stepwise(c.limit, text, ref, height);
        const auto outcome = TextFitting::fit(c.limit, text, ref, [&] { return height(text.size, ref ? reference.size : 0); });
        EXPECT_EQ(outcome.textSize, expected);
        EXPECT_EQ(text.size, expected) << "the fitted size is the one left set";
        if (ref) {
            EXPECT_EQ(reference.size, c.referenceStart - (c.start - expected))
                << "the reference follows point for point";
        }
        EXPECT_LE(outcome.measurements, c.mostMeasurements) << "the one-point loop takes " << (c.start - expected + 1);
        std::cout << "[ figures  ] " << c.what << ": " << outcome.measurements << " measurements, the one-point loop "
                  << (c.start - expected + 1) << std::endl;
    }
}

}  // namespace
