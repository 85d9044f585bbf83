#pragma once

#include "common/text/String.h"

#include <optional>

namespace app {

/// The figures both download progress panels show for a fraction done.
class DownloadPercentage {
public:
    /// The fraction clamped to 0..1; none for a value that is not a number or below 0 (the
    /// transfer's sign of an unknown length).
    static std::optional<double> known(std::optional<double> fraction);
    /// The whole percentage, the fraction's 100th parts cut toward zero (0.999 gives 99).
    static int whole(double fraction);
    /// "n%" and "n/100"; empty when the fraction is unknown.
    static common::String percentText(std::optional<double> fraction);
    static common::String partOfTotalText(std::optional<double> fraction);
};

}  // namespace app
