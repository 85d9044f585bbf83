#pragma once

#include <functional>

namespace imprint {

class QVFontSizeDelegate;

/// Shrinks the text (and the reference with it, point for point) until the block's height is
/// at most the limit, as a one-point-at-a-time loop would, but with few measurements of the
/// page: an estimate from the first measurement (the height of wrapped text grows about with
/// the square of its size), then one-point corrections up or down. The text never goes below
/// its minimum, the reference never below 5 points. Main thread only.
class TextFitting {
public:
    struct Outcome {
        float textSize = 0;
        int measurements = 0;
    };

    /// measureHeight: the block's height with the sizes now set (a page measurement).
    static Outcome fit(double limit, QVFontSizeDelegate& text, QVFontSizeDelegate* reference,
                       const std::function<double()>& measureHeight);

    static constexpr float kSmallestReference = 5;
};

}  // namespace imprint
