#pragma once

#include "common/text/String.h"
#include "rizezivor/library/TimingLevel.h"
#include "rizezivor/library/VerseRange.h"

#include <cstdint>
#include <optional>

namespace rizezivor {

/// One stretch of a chapter's audio (start and end in milliseconds) tied to a verse, a verse
/// range or, in a story book, a page number.
class Timing {
public:
    /// Separates a verse that ends with a letter from its phrase letters (12a=b).
    static const common::String SEGMENT_SEPARATOR;
    /// The label followed by the segment, joined directly when the label is blank or ends with
    /// a digit (3 and b give 3b), else by SEGMENT_SEPARATOR (12a and b give 12a=b).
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
    /// End minus start, held at the 32-bit limits: a file may give any two times.
    std::int32_t getDuration() const noexcept;
    bool hasDuration() const noexcept { return getDuration() > 0; }

    const common::String& getVerse() const noexcept { return mVerse; }
    void setVerse(const common::String& verse) { mVerse = verse; }
    bool hasVerse() const noexcept;
    bool isVerseRange() const noexcept;
    VerseRange getVerseRange() const { return VerseRange(mVerse); }
    /// Every ASCII digit of the verse text read as one number (a story book keeps the page there).
    std::int32_t getStoryBookPageNumber() const;

    /// Copies start, end, verse, level, phrase letters, word index, extra phrase-end
    /// characters, heading and text.
    void copyFrom(const Timing& other);
    /// The label naming the timing's text: the verse, the verse and phrase letters, or the
    /// heading, by level ("" for no level), then "_" and the word index when it is above 0.
    common::String getLabel() const;
    /// Whether the given verse (or range) falls in this timing's verse (or range): an exact
    /// text match when this timing is no range, else either end of the given range inside.
    bool isVerseNumberInVerseRange(const common::String& verse) const;
    /// Moves start and end by the offset, each held at the 32-bit limits.
    void shiftByOffset(std::int32_t offsetMs) noexcept;

    /// Unset until the reader or a caller sets it; unset reads as NONE.
    const std::optional<TimingLevel>& getLevel() const noexcept { return mLevel; }
    void setLevel(const std::optional<TimingLevel>& level) noexcept { mLevel = level; }
    const common::String& getHeading() const noexcept { return mHeading; }
    void setHeading(const common::String& heading) { mHeading = heading; }
    /// Phrase-end punctuation written after the label in the timing file.
    const common::String& getExtraPhraseEndChars() const noexcept { return mExtraPhraseEndChars; }
    void setExtraPhraseEndChars(const common::String& chars) { mExtraPhraseEndChars = chars; }
    /// Number of the word within the phrase; 0 for none.
    std::int32_t getWordIndex() const noexcept { return mWordIndex; }
    void setWordIndex(std::int32_t index) noexcept { mWordIndex = index; }
    bool hasWordIndex() const noexcept { return mWordIndex > 0; }
    /// The phrase letters (a, b, ... z, aa, ...).
    const common::String& getPhraseIndex() const noexcept { return mPhraseIndex; }
    void setPhraseIndex(const common::String& index) { mPhraseIndex = index; }
    bool hasPhraseIndex() const noexcept;
    /// The phrase's text; null until the phrase splitter fills it.
    const common::String& getText() const noexcept { return mText; }
    void setText(const common::String& text) { mText = text; }
    bool hasText() const noexcept;

private:
    std::int32_t mStart = 0;
    std::int32_t mEnd = 0;
    common::String mVerse{u""};
    common::String mHeading{u""};
    std::optional<TimingLevel> mLevel;
    common::String mExtraPhraseEndChars{u""};
    std::int32_t mWordIndex = 0;
    common::String mPhraseIndex{u""};
    common::String mText;
};

} // namespace rizezivor
