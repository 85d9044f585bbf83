#pragma once

#include "common/text/String.h"

namespace common {

class WritingSystem;

/// The order the system gives texts of one language: ordinal order of UTF-16 code units after
/// the writing system's ignore characters are removed. Capital letters sort before small ones
/// and letters outside ASCII after ASCII ones; the alphabet and sort method play no part.
///
/// Refers to the writing system without owning it. Serves as the ordering of any sort; each
/// comparison removes the ignore characters of both texts again, so callers that sort large
/// lists compute removeIgnoreChars once per text and compare those keys instead.
class StringCompare {
public:
    explicit StringCompare(const WritingSystem& writingSystem) : mWritingSystem(&writingSystem) {}

    /// Negative, zero or positive as a sorts before, with or after b.
    int compare(const String& a, const String& b) const;
    /// True when a sorts before b, for the standard sorts.
    bool operator()(const String& a, const String& b) const { return compare(a, b) < 0; }

private:
    const WritingSystem* mWritingSystem;
};

} // namespace common
