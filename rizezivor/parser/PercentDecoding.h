#pragma once

#include "common/text/String.h"

#include <optional>

namespace rizezivor {

/// Decoding of percent-encoded UTF-8 names ("%2E" is "."), as in addresses and form data.
class PercentDecoding {
public:
    /// The decoded text; "+" is a space when plusIsSpace. None for a "%" without two
    /// hexadecimal digits or bytes that are no UTF-8.
    static std::optional<common::String> decode(const common::String& text, bool plusIsSpace);
};

} // namespace rizezivor
