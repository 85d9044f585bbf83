#pragma once

#include "common/config/font/Font.h"

namespace common {

/// The ordering of fonts: Font::compareTo.
class FontCompare {
public:
    int compare(const Font& first, const Font& second) const { return first.compareTo(second); }
    /// As a strict weak ordering for the standard sorts.
    bool operator()(const Font& first, const Font& second) const { return compare(first, second) < 0; }
};

} // namespace common
