#pragma once

#include "common/xml/XmlHandler.h"
#include "rizezivor/parser/usx/UsxChapter.h"

#include <memory>
#include <vector>

namespace rizezivor {

/// Content handler that reads the HTML of one online chapter (well-formed, read as XML) into
/// a USX chapter: every `div` whose class names a paragraph marker becomes a paragraph of that
/// style, and `span`s become verse milestones, notes and character spans written as USX tags
/// in the paragraph text. Character data and attribute values are escaped as the USX model
/// stores them, so text that looks like markup stays text.
///
/// A class becomes a marker only when it names one marker of the standard table (letters and
/// digits only, "yv-" tokens aside) of the right kind: a paragraph or blank-line marker for a
/// div, an inline marker for a span (note parts only inside a note). Verses come only from the
/// verse spans, with a number of the converter's form, and notes only from the note spans; a
/// span of any other class keeps its text without a marker, a div of any other class is read
/// as one without class.
///
/// Nothing written in the page is dropped silently: text in front of a `div`, or between
/// paragraphs, goes to the open paragraph or to a paragraph of its own; text in front of and
/// after elements other than `div` and `span` stays in the paragraph. Only the text of
/// ignored spans (verse labels, spans without class) is dropped.
class YouVersionHtmlHandler : public common::XmlHandler {
public:
    static const common::String SPAN_TYPE_IGNORE;
    static const common::String SPAN_TYPE_NOTE;
    static const common::String SPAN_TYPE_CHAR;
    /// A span whose class is no marker: its text stays, without tags.
    static const common::String SPAN_TYPE_TEXT;

    explicit YouVersionHtmlHandler(int chapterNumber);

    /// The chapter as far as it was read; see isComplete.
    const std::shared_ptr<UsxChapter>& getChapter() const noexcept { return mChapter; }
    /// True once the whole document was read; false while reading and after a parse error.
    bool isComplete() const noexcept { return mComplete; }

    void startDocument() override;
    void endDocument() override;
    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

    /// The class without its "yv-" tokens, the rest joined by single blanks; null for null.
    static common::String removeYvStyles(const common::String& classText);
    /// The text when it is not blank, one blank when it is blank but not empty, else "".
    static common::String getSpanLeadingText(const common::String& text);
    /// The paragraph marker a div's class names; null when it names none.
    static common::String getParagraphStyle(const common::String& classText);
    /// The inline marker a span's class names (a note's part only inside a note); null when none.
    static common::String getCharacterStyle(const common::String& classText, bool inNote);
    /// True for a verse number the converter writes as a verse: "3", "3a", "3-5", "2,4".
    static bool isVerseNumber(const common::String& number);

private:
    void startDiv(const common::XmlAttributes& attributes);
    void endDiv(const common::String& text);
    void startSpan(const common::XmlAttributes& attributes);
    void endSpan(const common::String& text);
    void keepTextAroundOtherElement();
    /// Ends the open paragraph with the pending text, or files text met outside any paragraph
    /// as a paragraph of its own; afterwards no paragraph is open.
    void storePendingText(const common::String& text);
    /// The style of the innermost enclosing `div` with a class, "p" when there is none.
    common::String getEnclosingStyle() const;
    bool isInIgnoredSpan() const;
    bool isInNote() const;

    std::shared_ptr<UsxChapter> mChapter;
    std::shared_ptr<UsxPara> mCurrentPara;
    common::String mParaContents = u"";
    std::vector<common::String> mSpanTagStack;
    /// Per open `div`: its style, or for one without class the style of the `div` around it
    /// ("p" at the outside), so that the enclosing style is found without a walk.
    std::vector<common::String> mDivStyleStack;
    bool mComplete = false;
};

} // namespace rizezivor
