#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"

#include <memory>
#include <vector>

namespace rizezivor {

class SfmAttributes;
class UsxBook;
class UsxChapter;
class UsxPara;
class UsxTable;

/// Turns the USX model into USFM lines for the SFM reader: one line per chapter, paragraph,
/// table row and cell, plus a line per verse inside paragraphs. The inline tags of a
/// paragraph's text are rewritten by regular expressions in a fixed order (character spans,
/// references, notes, figures, optional breaks, unmatched markers, verses); the entities of
/// the paragraph-text form are turned back into characters last, so that text which only
/// looked like a tag stays text. Tags that no expression matches stay in the line as text.
///
/// The patterns are compiled once per converter; every call works on its own state, so one
/// converter converts any number of chapters and books (one thread at a time).
class UsxToUsfmConverter {
public:
    UsxToUsfmConverter();

    common::StringList getUsfmFromUsxChapter(const UsxChapter& chapter);
    common::StringList getUsfmFromUsxBook(const UsxBook& book);

    void addPara(const UsxPara& para, common::StringList& lines);
    void addTable(const UsxTable& table, common::StringList& lines);
    /// The first piece of the text after the marker, each later piece on its own line.
    void addLines(const common::String& text, const common::String& marker, common::StringList& lines);
    common::String getUsfmParaStyle(const common::String& style) const { return style; }

    common::String convertInlineTags(const common::String& text, bool verseOnNewLine);
    common::String convertCharTags(const common::String& text);
    bool isStyleAlreadyOpen(const std::vector<std::shared_ptr<SfmAttributes>>& openAttributes,
                            const common::String& style) const;
    common::String convertRefTags(const common::String& text);
    common::String convertNoteTags(const common::String& text);
    common::String convertFigureTags(const common::String& text);
    common::String convertOptbreakTags(const common::String& text);
    common::String removeUnmatchedTags(const common::String& text);
    common::String convertVerseTags(const common::String& text, bool verseOnNewLine);

private:
    common::String convertVerseTagsInAnyOrder(const common::String& text, bool verseOnNewLine);

    // Notes, references and figures match across line feeds of their content, so that such
    // an element is converted rather than left as raw tags.
    common::Regex mCharPattern;
    common::Regex mNotePattern;
    common::Regex mRefPattern;
    common::Regex mVerseStartPattern;
    common::Regex mVerseEndPattern;
    common::Regex mFigurePattern;
    common::Regex mUnmatchedPattern;
    common::Regex mOptbreakPattern;
    // A verse tag whatever the order of its attributes, and the verse number form of
    // mVerseStartPattern, for the tags that the fixed-order pattern leaves.
    common::Regex mVerseAnyPattern;
    common::Regex mVerseNumberPattern;
};

} // namespace rizezivor
