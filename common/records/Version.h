#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// A dotted version text split into three numbers. Versions are compared as texts elsewhere;
/// this record only holds the parts.
class Version {
public:
    /// Reads up to three runs of ASCII digits at the start of the text, each optionally
    /// followed by one point: 1.2.3 gives 1, 2, 3; 10.4 gives 10, 4, 0; anything after the
    /// third run is ignored, and a text that starts otherwise gives 0, 0, 0. A run too long
    /// for 32 bits counts 0. A null text is a null-reference error.
    explicit Version(const String& text);

    int32_t majorVersion = 0;
    int32_t minorVersion = 0;
    int32_t releaseVersion = 0;
};

} // namespace common
