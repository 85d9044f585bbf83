#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <vector>

namespace reelwright::helper {

/// The numbers of a text split at every single space (empty parts skipped), each read as a
/// 64-bit float; a part that is not a number stops the run as a checked error.
std::vector<double> convertStringToFloat(const common::String& text);

/// A template's millisecond text (slide or transition length), trimmed: only a non-negative
/// whole number in decimal digits is accepted, so that nothing else ever reaches a filter.
/// Anything else stops the run as a checked error naming what the text was for.
std::int64_t parseMilliseconds(const common::String& text, const char* what);

/// The seconds that ffprobe prints for a duration ("5.000000\n"), trimmed; a text that is not a
/// finite, non-negative number stops the run with a log line.
double parseSeconds(const common::String& text);

} // namespace reelwright::helper
