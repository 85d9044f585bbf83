#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace rizezivor {

/// One verse or run of verses read from verse-number text ("3", "3a", "3-5", "10b-12a",
/// "5,7"). A verse without a segment letter stands for the whole verse.
class VerseRange {
public:
    VerseRange() = default;
    /// Trims the text and parses it; text without any digit leaves the range empty.
    explicit VerseRange(const common::String& text);

    /// True when the text is set and contains "-".
    static bool isVerseRange(const common::String& text) noexcept;

    const common::String& getFrom() const noexcept { return mFrom; }
    std::int32_t getFromAsInt() const noexcept { return mFromInt; }
    void setFrom(const common::String& from);
    const common::String& getFromSegment() const noexcept { return mFromSegment; }
    bool hasFromSegment() const noexcept;

    /// The end verse, or the start verse for a single verse.
    const common::String& getTo() const noexcept;
    std::int32_t getToAsInt() const noexcept;
    void setTo(const common::String& to);
    /// The end segment, with no fallback to the start.
    const common::String& getToSegment() const noexcept { return mToSegment; }
    bool hasToSegment() const noexcept;

    const common::String& getSeparator() const noexcept { return mSeparator; }
    bool isRange() const noexcept;

    bool isInsideOfRange(const VerseRange& other) const;
    bool isOverlappingWithRange(const VerseRange& other) const;
    bool containsVerseNumber(std::int32_t verseNumber) const;

    /// From, and "-" with the end for a range; the separator is always written as "-".
    common::String getAsString() const;

private:
    void parseVerseRangeString(const common::String& text);
    bool isOnOrAfterFromVerseOfRange(const VerseRange& other) const;
    bool isOnOrBeforeToVerseOfRange(const VerseRange& other) const;
    /// Whether the range that parsing `verse` (one of this range's ends) gives is inside `other`.
    bool isSingleVerseInside(const common::String& verse, std::int32_t number, const common::String& segment,
                             const VerseRange& other) const;

    common::String mFrom;
    std::int32_t mFromInt = 0;
    common::String mFromSegment;
    common::String mTo;
    std::int32_t mToInt = 0;
    common::String mToSegment;
    common::String mSeparator;
    /// True while the ends hold what parsing found (not changed through setFrom/setTo).
    bool mEndsAsParsed = false;
};

} // namespace rizezivor
