#pragma once

#include "common/text/String.h"
#include "rizezivor/library/VerseRange.h"

#include <cstdint>

namespace rizezivor {

/// One stretch of a chapter's audio (start and end in milliseconds) tied to a verse, a verse
/// range or, in a story book, a page number.
class Timing {
public:
    /// Separates a verse that does not end with a digit from its phrase letters ("s=1").
    static const common::String SEGMENT_SEPARATOR;
    /// The label followed by the segment, joined directly when the label is blank or ends with
    /// a digit ("5" + "a" gives "5a"), else by SEGMENT_SEPARATOR ("s" + "1" gives "s=1").
    static common::String buildLabel(const common::String& label, const common::String& segment);

    Timing() = default;
    /// From start and end texts in seconds; a timing shorter than 10 ms gets zero length.
    Timing(const common::String& start, const common::String& end);

    std::int32_t getStart() const noexcept { return mStart; }
    void setStart(std::int32_t milliseconds) noexcept { mStart = milliseconds; }
    void setStart(const common::String& seconds);
    std::int32_t getEnd() const noexcept { return mEnd; }
    void setEnd(std::int32_t milliseconds) noexcept { mEnd = milliseconds; }
    void setEnd(const common::String& seconds);
    std::int32_t getDuration() const noexcept { return mEnd - mStart; }
    bool hasDuration() const noexcept { return getDuration() > 0; }

    const common::String& getVerse() const noexcept { return mVerse; }
    void setVerse(const common::String& verse) { mVerse = verse; }
    bool hasVerse() const noexcept;
    bool isVerseRange() const noexcept;
    VerseRange getVerseRange() const { return VerseRange(mVerse); }
    /// Every ASCII digit of the verse text read as one number (a story book keeps the page there).
    std::int32_t getStoryBookPageNumber() const;

private:
    std::int32_t mStart = 0;
    std::int32_t mEnd = 0;
    common::String mVerse{u""};
};

} // namespace rizezivor
