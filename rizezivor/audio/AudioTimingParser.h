#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"

#include <memory>
#include <optional>

namespace rizezivor {

class AudioInfo;
class Timing;

/// Reads the lines of an audio timing file into the timings of an audio info. A timing line
/// is "start TAB end TAB label" (seconds; a comma may stand for the point); a line starting
/// with "\" is a header line "\name value"; anything else is passed over. A label names a
/// verse (3, 12-14, or one of the chapter's lettered verse numbers such as 12a), phrase
/// letters (3b, 12a=b), a word (3b_2) and trailing phrase-end punctuation, or a heading
/// (s1, 2s1). The reader never stops at a bad line.
class AudioTimingParser {
public:
    AudioTimingParser() = default;

    /// Appends the timings of the lines to the audio info's timing list, then fills in the
    /// labels the file left blank. `verseNumbers` are the chapter's verse texts (may be null).
    void loadTimingsFromStringList(const common::StringList& lines, AudioInfo& audioInfo,
                                   const common::StringList* verseNumbers);
    /// The first timing the lines give, read without verse numbers; null when none.
    std::shared_ptr<Timing> getFirstTiming(const common::StringList* lines);

    /// True when the verse text holds a character other than a decimal digit or "-".
    static bool containsVerseSegments(const common::String& verse);

private:
    void buildLabelPattern(const common::StringList* verseNumbers);
    void parseLabelForTiming(const common::String& label, Timing& timing);
    const common::Regex& getHeadingPattern();

    std::optional<common::Regex> mLabelPattern;
    std::optional<common::Regex> mHeadingPattern;
};

}  // namespace rizezivor
