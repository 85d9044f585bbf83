#pragma once

#include "common/media/LabeledPhrases.h"
#include "common/text/String.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/phrases/PhrasesInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rizezivor {

class AppLibrary;
class AudioInfo;
class Book;
class BookCollection;
class Chapter;
class TextWriter;
class Timing;

/// Cuts the text of a chapter into phrases at punctuation and labels each phrase the way a
/// timing file names it (3, 3a, 3b, s1, "." for invisible text); gives a chapter's timings the
/// text of their phrases; and writes phrase lists for synchronisation tools. The writer keeps
/// its settings (shared with the caller, who may change them) and marker table for its life;
/// one writer serves one caller at a time.
class PhraseListWriter {
public:
    PhraseListWriter(std::shared_ptr<PhrasesInfo> info, const Markers& markers);
    /// Settings for the chapter's audio: the phrase-end characters the book, collection or
    /// configuration gives, phrase letters on, and section headings when the chapter's timings
    /// have heading timings. The library must be given.
    PhraseListWriter(const std::shared_ptr<AppLibrary>& library, const std::shared_ptr<BookCollection>& collection,
                     const std::shared_ptr<Book>& book, const std::shared_ptr<Chapter>& chapter);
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
    common::LabeledPhrases getLabeledPhrases(const std::shared_ptr<Book>& book, const std::shared_ptr<Chapter>& chapter);
    /// Gives every timing of the chapter's audio the text of its phrase (verse timings the
    /// verse's phrases joined by blanks, word timings their word).
    void addPhraseTextToTimings(const std::shared_ptr<Book>& book, const std::shared_ptr<Chapter>& chapter);

    /// Phrase lists, one line per labelled phrase, no line ends. Each form keeps its readers
    /// able to parse it: line breaks inside a phrase become blanks, and each form treats its
    /// own separator (see the sources).
    common::StringList getPhraseListForTabDelimited(const std::shared_ptr<Book>& book,
                                                    const std::shared_ptr<Chapter>& chapter);
    common::StringList getPhraseListCsv(const std::shared_ptr<Book>& book, const std::shared_ptr<Chapter>& chapter);
    common::StringList getPhraseListForZudure(const std::shared_ptr<Book>& book, const std::shared_ptr<Chapter>& chapter);
    /// The document part of a DOCX file: the book's name and chapter in bold, its English
    /// name, and a two-column table of labels and phrases.
    common::StringList getPhraseListForDocx(const std::shared_ptr<Book>& book, const std::shared_ptr<Chapter>& chapter);

    /// Splits one element's text into phrases, appending each with the suffix.
    void processContentForPhrases(const common::String& text, std::vector<common::String>& pending,
                                  const common::String& suffix) const;

    const Markers& getMarkers() const noexcept { return mMarkers; }

private:
    void init();
    void getLabeledPhrasesForChapter(common::LabeledPhrases& phrases, Chapter& chapter);
    void getLabeledPhrasesForStoryBook(common::LabeledPhrases& phrases, Book& book);
    void addLabeledPhrasesForChapter(common::LabeledPhrases& phrases, Chapter& chapter, const common::String& prefix);
    void addPhrasesToWordList(common::LabeledPhrases& phrases, const common::String& verseLabel,
                              std::vector<common::String>& pending);
    static common::String getPhraseTimingChar(std::int32_t index);
    void applySyncChanges(common::LabeledPhrases& phrases) const;
    void getWordLevelTextForTimings(AudioInfo& audio, const Timing& timing, const common::String& phrase) const;

    bool isPhraseEndChar(char16_t c) const;
    bool isClosingSpeechChar(bool rtl, char16_t c) const;
    bool isClosingSpeechCharAfterSpace(bool rtl, char16_t c) const;
    bool isClosingParenthesisChar(char16_t c) const;

    std::shared_ptr<PhrasesInfo> mPhrasesInfo;
    Markers mMarkers;
    common::String mPhraseEndChars;
    std::int32_t mPhraseCharIndex = 0;
    /// Removes notes, references and inline markers from element text before splitting.
    std::unique_ptr<TextWriter> mTextWriter;
};

}  // namespace rizezivor
