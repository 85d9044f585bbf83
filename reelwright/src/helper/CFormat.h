#pragma once

#include "common/text/String.h"

namespace reelwright::helper {

/// printf-style formatting in the C locale (the program never changes its locale), for the
/// exact number texts that ffmpeg's filters and the progress lines use ("%f", "%.10f").
/// Text arguments are given as UTF-8 (toUtf8) and come back decoded.
common::String cformat(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace reelwright::helper
