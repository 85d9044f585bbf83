/*
 * Turns a fraction into what the progress panels print: both texts pass it through the same check
 * and then the same rounding, so they cannot disagree.
 */
#include "Downloads/DownloadPercentage.h"

#include <algorithm>
#include <cmath>

namespace app {

std::optional<double> DownloadPercentage::known(std::optional<double> fraction) {
    // Infinity counts as unknown too, whereas a finite 1.7 is held at 1.
    if (!fraction || !std::isfinite(*fraction) || *fraction < 0) return std::nullopt;
    return std::clamp(*fraction, 0.0, 1.0);
}

// Not for NaN, which the clamp lets through and the cast to int cannot represent.
int DownloadPercentage::whole(double fraction) {
    // Fractions arrive as floats: 0.29f is 0.2899999916…, whose hundredfold must still give 29.
    return static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100 + 1e-5));
}

common::String DownloadPercentage::percentText(std::optional<double> fraction) {
    const auto value = known(fraction);
    return value ? common::String::number(whole(*value)) + u"%" : common::String(u"");
}

common::String DownloadPercentage::partOfTotalText(std::optional<double> fraction) {
    const auto value = known(fraction);
    return value ? common::String::number(whole(*value)) + u"/100" : common::String(u"");
}

}  // namespace app
