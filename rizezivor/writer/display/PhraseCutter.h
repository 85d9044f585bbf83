#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"
#include "rizezivor/writer/display/PhraseTimeline.h"

#include <cstdint>
#include <functional>

namespace rizezivor {

class DisplayWriterInfo;

/// The character sets that decide where a phrase ends and what stays with the phrase.
struct PhraseChars {
    /// Null while the writer was not prepared for a collection: then no phrase ends.
    common::String phraseEnd;
    common::String closingSpeech;
    common::String closingSpeechAfterSpace;
    common::String closingParenthesis;
    common::String wordMedial;
    common::String numberMedial;

    bool isPhraseEnd(char16_t ch, const common::String& extra) const;
};

/// Cuts the HTML of one element into timed text sections, character by character: at a
/// phrase end of the verse's next phrase timing, or after the counted word of its next word
/// timing. Tags, character entities and a short remainder are never cut; closing quotation
/// marks, parentheses, closing spans, note callers and punctuation spans stay with the
/// phrase they follow. A character style open at the cut is closed and opened again.
///
/// One cutter serves one call; the verse's phrase letters and the search position live in the
/// rendering state, so a verse that runs over several elements goes on where it stopped.
class PhraseCutter {
public:
    /// Appends the opening of the next text section, whose id is the label.
    using SectionStarter = std::function<void(common::String& out, const common::String& label)>;

    PhraseCutter(const PhraseChars& chars, const PhraseTimeline& timeline, const common::Regex& xmlTagPattern,
                 SectionStarter startSection);

    common::String cut(const common::String& content, const common::String& verse, const common::String& extraEnds,
                       DisplayWriterInfo& info);

    /// True when the character at the position belongs to a word: a letter, digit or combining
    /// mark, a word-medial character between two letters, or a number-medial one between two digits.
    static bool isCharInWord(const common::String& text, std::int32_t position, const common::String& wordMedial,
                             const common::String& numberMedial);

private:
    struct Pass;

    bool isValidTag(const common::String& tag) const;
    void readTag(Pass& pass) const;
    void testBreak(Pass& pass);
    bool isPhraseEndWithdrawn(const Pass& pass) const;
    void keepTrailingCharacters(Pass& pass) const;
    void keepCallers(Pass& pass) const;
    void writeBreak(Pass& pass, bool phraseEnd);

    const PhraseChars& mChars;
    const PhraseTimeline& mTimeline;
    const common::Regex& mXmlTagPattern;
    SectionStarter mStartSection;
};

} // namespace rizezivor
