#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/library/Timing.h"

#include <cstdint>
#include <memory>

namespace common {
class EpubSmil;
}

namespace rizezivor {

class Elements;

/// The timings of one audio file, in list order. Timings are shared when handed out.
class Timings : public common::ObjectList<Timing> {
public:
    Timings() = default;

    /// The first timing whose story-book page number equals `pageNumber`, or empty.
    std::shared_ptr<Timing> getFirstTimingForPageNumber(std::int32_t pageNumber) const;
    /// The end of the page's last timing minus the start of its first, wherever they lie in
    /// the list; 0 when the page has none.
    std::int64_t getDurationForStoryBookPage(std::int32_t pageNumber) const;
    /// First digit run of the verse of the first timing that has a verse; 0 when none has.
    std::int32_t getFirstVerseNumber() const;
    /// First digit run of the verse of the last timing that has a verse; 0 when none has.
    std::int32_t getLastVerseNumber() const;

    /// Character code of the letter a, the base of the phrase letters.
    static constexpr char16_t LOWERCASE_A = 97;

    /// The key the label-run lookups compare: a label that starts with a digit keeps only its
    /// digits and hyphens (3b gives 3, 3-5a gives 3-5); any other label is used unchanged.
    static common::String getNormalisedLabel(const Timing& timing);
    /// After the first run of timings whose key equals the label, the first timing whose key
    /// differs; null when no key matches or nothing follows the run.
    std::shared_ptr<Timing> getNextTimingAfterLabel(const common::String& label) const;
    /// How many timings the first run of timings whose key equals the label holds; 0 when none.
    std::int32_t getNumberOfPhraseLevelTimingsForLabel(const common::String& label) const;
    /// The first timing labelled with the label, or with the label's first phrase ("a").
    std::shared_ptr<Timing> getTimingFromLabel(const common::String& label) const;
    /// The timing at position + 1; null for a negative position or at the end.
    std::shared_ptr<Timing> getNextTiming(std::int32_t position) const;
    /// The timing after the same object; null when it is absent or last.
    std::shared_ptr<Timing> getNextTiming(const Timing* timing) const;
    /// The timing before the same object; null when it is absent or first.
    std::shared_ptr<Timing> getPreviousTiming(const Timing* timing) const;
    std::shared_ptr<Timing> getFirstTiming() const;
    std::shared_ptr<Timing> getLastTiming() const;
    /// The timing with start <= position < end, or null. Tries the timing found last and the
    /// one after it before scanning from the first, and remembers where it found one, so
    /// playing forward costs a fixed amount of work. Allocation-free.
    std::shared_ptr<Timing> getCurrentTiming(std::int32_t positionMs);
    /// A new list sharing the timings whose verse and phrase letters equal the given ones.
    std::shared_ptr<Timings> getMatchingTimings(const common::String& verse, const common::String& phraseIndex) const;
    /// A new list sharing the timings of the verse: a range timing holds it when the verse
    /// falls in its range, any other timing when its verse is the same text.
    std::shared_ptr<Timings> getTimingsForVerse(const common::String& verse) const;
    std::shared_ptr<Timing> getFirstTimingForVerse(const common::String& verse) const;
    std::shared_ptr<Timing> getLastTimingForVerse(const common::String& verse) const;
    /// Some timing of the verse and phrase letters has a word index.
    bool hasWordLevelTimings(const common::String& verse, const common::String& phraseIndex) const;
    /// Position of the first timing whose verse is the text, searched from `from` (a negative
    /// start counts as 0); -1 when none.
    std::int32_t getTimingIndex(const common::String& verse, std::int32_t from = 0) const;
    /// The same for a verse and phrase letters.
    std::int32_t getTimingIndex(const common::String& verse, const common::String& phraseIndex,
                                std::int32_t from = 0) const;
    bool hasPhraseLevelTimings() const;
    bool hasHeadingLevelTimings() const;

    /// Appends a timing made from start and end texts in seconds (the 10 ms rule applies).
    std::shared_ptr<Timing> add(const common::String& start, const common::String& end);
    /// Appends a timing with the start and end in milliseconds, unchanged.
    std::shared_ptr<Timing> add(std::int32_t startMs, std::int32_t endMs);
    using common::ObjectList<Timing>::add;
    /// Empties the list and the header's elements.
    void clear() override;
    /// Sets every timing's text to null.
    void removeText();
    /// Some timing has a text that is not blank.
    bool hasText() const;

    /// The header elements of the timing file (marker = name, content = value), made on first use.
    Elements& getHeader();
    bool hasHeader() const;

    /// Some timing's label holds characters other than letters, digits and hyphens.
    bool hasExtraPhraseEndChars() const;
    /// The label without 0-9, a-z and "-", then a "-" when the label's last letter, digit or
    /// hyphen is one (3a, gives ",", 3a- gives "-", 3a,- gives ",-", 3-5 gives "").
    static common::String getExtraPhraseEndCharsFromLabel(const common::String& label);
    /// The label's letters a-z (12a=c gives ac).
    static common::String getAlphaStringFromLabel(const common::String& label);
    /// The phrase index of the label's letters; 0 when it has none.
    static std::int32_t getAlphaIndexFromLabel(const common::String& label);

    /// One timing-file line per timing: start TAB end TAB label, times in seconds.
    common::StringList getLinesForTimingFile() const;
    /// Milliseconds as seconds: 2000 gives 2, 1500 gives 1.5, 1001 gives 1.001.
    static common::String formatAsSeconds(std::int32_t milliseconds);
    /// A media overlay of the text file with one clip per timing (text file "#" label).
    common::EpubSmil getEpubSmil(const common::String& textFilename, const common::String& audioFilename) const;

    /// Phrase letters of a 0-based index: 0 gives a, 25 z, 26 aa, 702 aaa; "" when negative.
    static common::String getAlphaStringForIndex(std::int32_t index);
    /// The inverse of getAlphaStringForIndex ("" and a give 0, b 1, aa 26; case ignored).
    static std::int32_t getAlphaIndexFromString(const common::String& letters);
    /// Gives the timings that the file left without a label the next phrase letters of the
    /// verse before them (3, blank, blank gives 3a, 3b, 3c).
    void fillInBlankLabels();

private:
    std::shared_ptr<Elements> mHeader;
    /// Position of the timing getCurrentTiming found last; -1 before any.
    std::int32_t mPreviousTimingIndex = -1;
};

} // namespace rizezivor
