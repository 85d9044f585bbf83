/*
 * Prepares text for highlighting in step with audio and writes the scripts that drive the exported
 * player. Verse text is handed to a PhraseCutter, which works with a timeline kept between calls
 * and calls back to open a text section for each label. The timing script lists the labels with
 * start and stop, and for a story book in a single audio file also records the span of the current
 * page. The script for audio start reads that span, so it has to be written after the timing
 * script.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include "common/writer/PageEscapes.h"
#include "common/xml/XmlUtils.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/writer/display/PhraseCutter.h"
#include "rizezivor/writer/display/PhraseTimeline.h"

#include <algorithm>

namespace rizezivor {

using common::String;

namespace {

/// The exported player stops this long before a timing's end (never before its start).
constexpr std::int64_t kStopBeforeEndMs = 250;
/// Stop given to a timing without length.
constexpr std::int64_t kStopWithoutEndMs = 10000;

} // namespace

String DisplayWriter::processContentForPhraseLevelAudioHighlighting(const String& content, const String& verse,
                                                                      const std::shared_ptr<Annotation>& annotation,
                                                                      DisplayWriterInfo& info) {
    const std::shared_ptr<Timings>& timings = info.getTimings();
    if (!timings) return content;
    // The timeline is rebuilt for another timings object, or when entries were added to or removed
    // from the same one. Holding the source pointer keeps that object alive, so a new one cannot
    // turn up at its address and pass for it.
    if (mPhraseTimelineSource != timings || mPhraseTimelineSize != static_cast<std::size_t>(timings->size())) {
        mPhraseTimeline = std::make_shared<PhraseTimeline>(PhraseTimeline::fromTimings(*timings));
        mPhraseTimelineSource = timings;
        mPhraseTimelineSize = static_cast<std::size_t>(timings->size());
    }
    if (!mXmlTagPattern.isValid()) mXmlTagPattern = common::XmlUtils::getValidXmlTagPattern();
    const PhraseChars chars{mPhraseEndChars,          mClosingSpeechChars,    mClosingSpeechCharsAfterSpace,
                            mClosingParenthesisChars, mWordMedialPunctuation, mNumberMedialPunctuation};
    // The callback captures by reference, which holds because the cutter does not outlive this
    // call.
    PhraseCutter cutter(chars, *mPhraseTimeline, mXmlTagPattern, [&](String& out, const String& label) {
        startTextSection(out, label, annotation, info);
    });
    return cutter.cut(content, verse, info.getExtraPhraseEndChars(), info);
}

// Fills in only the phrase end characters and leaves the decision to PhraseChars, so that the rule
// is the one used for cutting.
bool DisplayWriter::isPhraseEndChar(char16_t ch, const String& extraPhraseEndChars) const {
    PhraseChars chars;
    chars.phraseEnd = mPhraseEndChars;
    return chars.isPhraseEnd(ch, extraPhraseEndChars);
}

bool DisplayWriter::isClosingSpeechChar(char16_t ch) const { return mClosingSpeechChars.contains(ch); }

bool DisplayWriter::isClosingSpeechCharAfterSpace(char16_t ch) const {
    return mClosingSpeechCharsAfterSpace.contains(ch);
}

bool DisplayWriter::isClosingParenthesisChar(char16_t ch) const { return mClosingParenthesisChars.contains(ch); }

// Shares the pattern with the phrase cutting above, and whichever runs first creates it. Null text
// is not a tag.
bool DisplayWriter::isValidXmlTag(const String& text) {
    if (!mXmlTagPattern.isValid()) mXmlTagPattern = common::XmlUtils::getValidXmlTagPattern();
    return !text.isNull() && mXmlTagPattern.matches(text);
}

void DisplayWriter::writeJavaScriptForAudioHighlighting(String& sb, const BookPtr& book, const ChapterPtr& chapter) {
    const std::shared_ptr<Timings> timings = getTimings(book, chapter);
    if (!timings || timings->isEmpty()) return;
    for (const char16_t* line : {u"// Audio", u"$(window).load(function() {", u"", u"var pop = Popcorn(\"#audio\");", u"",
                                 u"var timings = ["}) {
        addLine(sb, line);
    }
    // A negative start means that no timing has been taken yet. For books other than single-file
    // story books it stays that way.
    mStartTime = -1;
    mStopTime = 0;
    const bool singleFileStory = Book::isSingleAudioFileStoryBook(book.get());
    const std::int32_t page = chapter ? chapter->getChapterNumber() : 0;
    // Built from all timings, before any page is left out, so that index i means the same entry in
    // both lists.
    const PhraseTimeline marks = PhraseTimeline::fromTimings(*timings);
    const std::int32_t count = timings->size();
    std::int32_t written = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const Timing& timing = *timings->get(i);
        // One audio file covers the whole story, so only the timings of this page are listed.
        if (singleFileStory && timing.getStoryBookPageNumber() != page) continue;
        const std::int64_t start = timing.getStart();
        const std::int64_t end = timing.getEnd();
        // A timing from 1000 to 3000 stops at 2750. One from 1000 to 1100 would stop at 850, ahead
        // of its start, and is raised to 1000. One with an end of 1000 or less stops at 11000.
        const std::int64_t stop = end > start ? std::max(end - kStopBeforeEndMs, start) : start + kStopWithoutEndMs;
        if (singleFileStory) {
            // The first listed timing gives the page its start and the last one its stop.
            if (mStartTime < 0) mStartTime = start;
            mStopTime = stop;
        }
        // The label is book data: it goes into the script as a JSON string.
        const String label = marks.getLabel(i).replace(u'=', u'-');
        String line(u"    { label: ");
        line += common::PageEscapes::jsonString(label);
        line += u", start: ";
        line += formatSeconds(start);
        line += u", end: ";
        line += formatSeconds(stop);
        line += u" }";
        // If other pages were skipped the total is not reached and the last entry keeps its comma,
        // which a JavaScript array literal ignores.
        if (++written < count) line += u",";
        addLine(sb, line);
    }
    for (const char16_t* line : {u"];", u"", u"initAudioTimings(pop, timings);", u"});", u""}) addLine(sb, line);
}

void DisplayWriter::writeJavaScriptForAudioStart(String& sb, const BookPtr& book) {
    if (!(mStartTime > 0 || Book::isSingleAudioFileStoryBook(book.get()))) return;
    addLine(sb, u"// Audio start and stop times");
    addLine(sb, u"var startTime = " + formatSeconds(mStartTime) + u";");
    addLine(sb, u"var stopTime  = " + formatSeconds(mStopTime) + u";");
    // The player jumps forward to the start once it can play; past the stop it pauses and goes
    // back to the start, ready to play the page again.
    for (const char16_t* line : {u"", u"var audio = document.getElementById(\"audio\");",
                                 u"audio.addEventListener('canplaythrough', function() {",
                                 u"   if (this.currentTime < startTime) {", u"      this.currentTime = startTime;",
                                 u"   }", u"});", u"", u"audio.addEventListener('timeupdate', function() {",
                                 u"   if (this.currentTime > stopTime) {", u"      this.pause();",
                                 u"      this.currentTime = startTime;", u"   }", u"});", u""}) {
        addLine(sb, line);
    }
}

String DisplayWriter::formatSeconds(std::int64_t milliseconds) const {
    // Exact decimal arithmetic: hundredths of a second, ties to the even hundredth.
    const bool negative = milliseconds < 0;
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, which has no
    // positive counterpart.
    const std::uint64_t ms = negative ? 0 - static_cast<std::uint64_t>(milliseconds) : static_cast<std::uint64_t>(milliseconds);
    std::uint64_t hundredths = ms / 10;
    const std::uint64_t rest = ms % 10;
    // Both 1235 and 1245 give "1.24": the first has 123 hundredths and goes up to the even 124,
    // the second is at 124 already.
    if (rest > 5 || (rest == 5 && hundredths % 2 == 1)) ++hundredths;
    String text(u"");
    // A value that rounds to nothing, such as -3, is written as "0" without a sign.
    if (negative && hundredths > 0) text += u"-";
    text.appendNumber(static_cast<long long>(hundredths / 100));
    const std::uint64_t fraction = hundredths % 100;
    if (fraction != 0) {
        text += u".";
        text += static_cast<char16_t>(u'0' + fraction / 10);
        // Trailing zeros are dropped, so 1500 gives "1.5" and 2000 gives "2", while 1050 keeps its
        // inner zero as "1.05".
        if (fraction % 10 != 0) text += static_cast<char16_t>(u'0' + fraction % 10);
    }
    return text;
}

} // namespace rizezivor
