#pragma once

#include "common/text/String.h"
#include "rizezivor/audio/PhrasesInfo.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace rizezivor {

class AudioInfo;
class Book;
class Chapter;
class TextWriter;
class Timing;

/// Cuts the text of a chapter into phrases at punctuation and labels each phrase the way a
/// timing file names it (3, 3a, 3b, s1, "." for invisible text), then gives a chapter's
/// timings the text of their phrases. One writer serves one caller at a time.
class PhraseListWriter {
public:
    /// One labelled phrase, in chapter order.
    struct LabeledPhrase {
        common::String label;
        common::String phrase;
    };
    using LabeledPhrases = std::vector<LabeledPhrase>;

    PhraseListWriter(const PhrasesInfo& info, const Markers& markers);
    ~PhraseListWriter();
    PhraseListWriter(const PhraseListWriter&) = delete;
    PhraseListWriter& operator=(const PhraseListWriter&) = delete;

    /// Blanks removed, "\s" read as a blank, \uXXXX and U+XXXX codes decoded.
    static common::String prepareAudioPhraseEndChars(const common::String& configured);
    /// Whether the character at the position belongs to a word: a letter, digit or combining
    /// mark; a word-medial character between two letters; a number-medial one between two
    /// digits (a word-medial character never counts as number-medial).
    static bool isCharInWord(const common::String& text, std::int32_t position, const common::String& wordMedial,
                             const common::String& numberMedial);

    /// The labelled phrases of the chapter (of every page of a single-audio-file story book).
    LabeledPhrases getLabeledPhrases(const std::shared_ptr<Book>& book, const std::shared_ptr<Chapter>& chapter);
    /// Gives every timing of the chapter's audio the text of its phrase (verse timings the
    /// verse's phrases joined by blanks, word timings their word).
    void addPhraseTextToTimings(const std::shared_ptr<Book>& book, const std::shared_ptr<Chapter>& chapter);

    /// Splits one element's text into phrases, appending each with the suffix.
    void processContentForPhrases(const common::String& text, std::vector<common::String>& pending,
                                  const common::String& suffix) const;

private:
    void addLabeledPhrasesForChapter(LabeledPhrases& phrases, Chapter& chapter, const common::String& prefix);
    void addPhrasesToWordList(LabeledPhrases& phrases, const common::String& verseLabel,
                              std::vector<common::String>& pending);
    void getWordLevelTextForTimings(AudioInfo& audio, const Timing& timing, const common::String& phrase) const;

    bool isPhraseEndChar(char16_t c) const;
    bool isClosingSpeechChar(bool rtl, char16_t c) const;
    bool isClosingSpeechCharAfterSpace(bool rtl, char16_t c) const;
    bool isClosingParenthesisChar(char16_t c) const;

    PhrasesInfo mPhrasesInfo;
    Markers mMarkers;
    common::String mPhraseEndChars;
    std::int32_t mPhraseCharIndex = 0;
    /// Removes notes, references and inline markers from element text before splitting.
    std::unique_ptr<TextWriter> mTextWriter;
};

}  // namespace rizezivor
