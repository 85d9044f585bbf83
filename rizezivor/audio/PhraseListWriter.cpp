/*
 * Splits chapter text into labelled phrases and matches them to audio timings by label. Elements
 * are walked in order: their plain text is cut into pending phrases, and these are labelled when a
 * verse number, an included heading or the end of the chapter closes the run. The letter counter
 * is a member shared by the chapter walk and the labelling step, so it carries over between runs
 * of one verse. For timings, the labelled list is built first, then each timing looks up its text
 * by level, and word timings divide their phrase among them.
 */
#include "rizezivor/audio/PhraseListWriter.h"

#include "common/text/StringUtils.h"
#include "common/xml/XmlUtils.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/parser/sfm/Marker.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/writer/TextWriter.h"

#include <unicode/uchar.h>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// Appended to phrases of invisible elements while splitting; such phrases get the label ".".
constexpr std::u16string_view kInvisibleSuffix = u"#.#";

const String kClosingSpeech = u"\u2019\u201D\u00BB\u203A\"";
// The straight quote is missing here because after a blank it may as well open the next speech: in
// 'He left. "Come back' the cut falls before the quote.
const String kClosingSpeechAfterSpace = u"\u2019\u201D\u00BB\u203A";
// In right-to-left text the closing marks are the ones that open speech in left-to-right text,
// hence the mirrored sets.
const String kClosingSpeechRtl = u"\u2018\u201C\u00AB\u2039\"";
const String kClosingSpeechAfterSpaceRtl = u"\u2018\u201C\u00AB\u2039";
const String kClosingParenthesis = u")]";
const String kWordMedial = u".-'\u2019";
const String kNumberMedial = u".,:-;";

// Character tests on single UTF-16 code units: a surrogate is never a letter or digit.
bool isLetter(char16_t c) {
    switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
        return true;
    default:
        return false;
    }
}
bool isDigit(char16_t c) { return u_charType(c) == U_DECIMAL_DIGIT_NUMBER; }
bool isAlphabetic(char16_t c) { return u_hasBinaryProperty(c, UCHAR_ALPHABETIC); }
bool isIn(const String& set, char16_t c) { return set.contains(c); }

bool endsWithSuffix(const String& phrase) { return phrase.endsWith(kInvisibleSuffix); }
String withoutSuffix(const String& phrase) {
    return endsWithSuffix(phrase) ? phrase.substring(0, phrase.length() - static_cast<int>(kInvisibleSuffix.size()))
                                  : phrase;
}

// A stored phrase is trimmed and loses leading blanks and no-break spaces.
String storedPhrase(const String& phrase) {
    String text = StringUtils::nullToEmpty(phrase).trim();
    int start = 0;
    while (start < text.length() && (text[start] == u' ' || text[start] == u'\u00A0')) ++start;
    return start == 0 ? text : text.substring(start);
}

// The first entry wins when a label occurs twice. The result points into the list, so it is valid
// only until the list changes.
const PhraseListWriter::LabeledPhrase* findLabel(const PhraseListWriter::LabeledPhrases& phrases, const String& label) {
    for (const auto& entry : phrases) {
        if (entry.label == label) return &entry;
    }
    return nullptr;
}

String phraseOrEmpty(const PhraseListWriter::LabeledPhrases& phrases, const String& label) {
    const auto* entry = findLabel(phrases, label);
    return entry ? entry->phrase : String(u"");
}

} // namespace

// The settings and markers are copied and the end characters prepared once, so later changes to
// the caller's objects have no effect on this writer.
PhraseListWriter::PhraseListWriter(const PhrasesInfo& info, const Markers& markers)
    : mPhrasesInfo(info),
      mMarkers(markers),
      mPhraseEndChars(prepareAudioPhraseEndChars(info.getPhraseEndingChars())),
      mTextWriter(std::make_unique<TextWriter>()) {}

// Defined here because the header only declares TextWriter, and unique_ptr needs the complete type
// to delete it.
PhraseListWriter::~PhraseListWriter() = default;

String PhraseListWriter::prepareAudioPhraseEndChars(const String& configured) {
    if (configured.isNull()) return String(u"");
    // The order matters: ". \s" first loses its blank and then becomes ". ", a full stop and a
    // blank. The other way round, the blank meant by "\s" would be removed as well.
    String chars = configured.replace(u" ", u"").replace(u"\\s", u" ");
    return StringUtils::convertCharCodesToString(chars);
}

bool PhraseListWriter::isCharInWord(const String& text, std::int32_t position, const String& wordMedial,
                                    const String& numberMedial) {
    const std::int32_t n = text.length();
    if (position < 0 || position >= n) return false;
    const char16_t c = text[position];
    if (isLetter(c) || isDigit(c) || StringUtils::isCombiningMark(c)) return true;
    // A medial character needs a neighbour on both sides, so one at either end of the text is
    // never part of a word.
    const bool inside = position > 0 && position < n - 1;
    // The answer is final even when it is false. With the sets used in this class "." is in both,
    // so "3.5" is two words while "1,000" is one.
    if (isIn(wordMedial, c)) return inside && isLetter(text[position - 1]) && isLetter(text[position + 1]);
    if (isIn(numberMedial, c)) return inside && isDigit(text[position - 1]) && isDigit(text[position + 1]);
    return false;
}

bool PhraseListWriter::isPhraseEndChar(char16_t c) const { return isIn(mPhraseEndChars, c); }
bool PhraseListWriter::isClosingSpeechChar(bool rtl, char16_t c) const {
    return isIn(rtl ? kClosingSpeechRtl : kClosingSpeech, c);
}
bool PhraseListWriter::isClosingSpeechCharAfterSpace(bool rtl, char16_t c) const {
    return isIn(rtl ? kClosingSpeechAfterSpaceRtl : kClosingSpeechAfterSpace, c);
}
bool PhraseListWriter::isClosingParenthesisChar(char16_t c) const { return isIn(kClosingParenthesis, c); }

// Walks the text once, collecting characters in a builder and pushing it to pending at each phrase
// end. Text of five characters or fewer is never cut. The direction is decided once for the whole
// text and selects the set of closing quotes.
void PhraseListWriter::processContentForPhrases(const String& text, std::vector<String>& pending,
                                                const String& suffix) const {
    const int n = text.length();
    const bool rtl = StringUtils::isRtl(text);
    std::u16string builder;
    bool inTag = false;
    auto flush = [&] {
        if (builder.empty()) return;
        pending.push_back(String(builder) + suffix);
        builder.clear();
    };
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[i];
        builder.push_back(c);
        if (c == u'<' && !inTag) {
            // Only "<" followed by a letter and a valid tag opens a tag, so the sign in "a < b"
            // stays ordinary text and phrase ends after it still count.
            if (i < n - 1 && isLetter(text[i + 1])) {
                inTag = common::XmlUtils::isValidXmlTag(common::XmlUtils::readXmlTag(text, i));
            }
            continue;
        }
        if (c == u'>' && inTag) {
            inTag = false;
            continue;
        }
        // The first character and the last four never end a phrase.
        if (inTag || i <= 0 || i >= n - 4) continue;
        // The bounds just checked also keep the character before and the two after inside the text
        // for the tests below.
        bool end = isPhraseEndChar(c);
        if (end && (c == u',' || c == u':' || c == u';' || c == u'.') && isDigit(text[i - 1])) {
            // 3:16, 1,000 and "16, 17" stay whole.
            if (isDigit(text[i + 1]) || (text[i + 1] == u' ' && isDigit(text[i + 2]))) end = false;
        }
        // A mark directly followed by a letter is taken as part of a word, so "what?ever" is not
        // cut.
        if (end && (c == u'!' || c == u'?') && isLetter(text[i + 1])) end = false;
        if (!end) continue;
        // A blank that ends a phrase is taken back, so that the steps below see it as the next
        // character: they either keep it before a closing mark or skip it. The skip moves past it,
        // so the walk still advances.
        if (c == u' ') {
            builder.pop_back();
            // U+0591 is a Hebrew accent written inside a word. The test for alphabetic characters,
            // unlike the one for letters, also accepts vowel points.
            --i;
        } else if (c == u'\u0591') {
            // The rest of the word stays in the phrase.
            while (i < n - 1 && isAlphabetic(text[i + 1])) builder.push_back(text[++i]);
        }
        // Closing quotation marks, brackets and further punctuation stay with the phrase.
        while (i < n - 1) {
            const char16_t next = text[i + 1];
            const bool hasAfter = i < n - 2;
            const char16_t after = hasAfter ? text[i + 2] : u'\0';
            const bool closer = isClosingSpeechChar(rtl, next) || isClosingParenthesisChar(next) ||
                                (isPhraseEndChar(next) && next != u' ') || next == u'>';
            // In "Go! ” He said" the blank and the quote after "!" join the first phrase, giving
            // "Go! ”" and then "He said".
            const bool blankThenCloser = next == u' ' && hasAfter &&
                                         (isClosingSpeechCharAfterSpace(rtl, after) ||
                                          isClosingParenthesisChar(after) || after == u'>');
            if (!closer && !blankThenCloser) break;
            // A blank gets here only when a closing mark follows it, since the closer test
            // excludes blanks; so there is a real character to append and the step of two stays
            // inside the text.
            if (next == u' ') {
                builder.push_back(next);
                builder.push_back(after);
                i += 2;
            } else {
                builder.push_back(next);
                i += 1;
            }
        }
        while (i < n - 1 && text[i + 1] == u' ') ++i;
        flush();
    }
    // What is left without an end character becomes a phrase too, so a phrase never runs from one
    // element into the next.
    flush();
}

void PhraseListWriter::addPhrasesToWordList(LabeledPhrases& phrases, const String& verseLabel,
                                            std::vector<String>& pending) {
    if (pending.empty()) return;
    // A lone phrase carries no letter even when letters are switched on: verse 3 with one phrase
    // is "3", not "3a".
    if (pending.size() == 1) {
        const String& p = pending.front();
        phrases.push_back({endsWithSuffix(p) ? String(u".") : verseLabel, storedPhrase(withoutSuffix(p))});
        return;
    }
    if (mPhrasesInfo.getTimingLevel() == TimingLevel::VERSE_LEVEL) {
        // The suffix has to come off each part, or it would end up in the middle of the joined
        // text. Invisible phrases are joined in like the others.
        String joined(u"");
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (i > 0) joined.append(u" ");
            joined.append(withoutSuffix(pending[i]).trim());
        }
        phrases.push_back({verseLabel, storedPhrase(joined)});
        return;
    }
    for (const String& p : pending) {
        String label;
        if (endsWithSuffix(p)) {
            label = u".";
        } else if (mPhrasesInfo.isIncludeAbcInPhraseMarkers() || StringUtils::isBlank(verseLabel)) {
            // Three phrases of verse 3 become 3a, 3b and 3c. Text before the first verse has no
            // number to name it, so it is lettered whatever the setting. Invisible phrases use up
            // no letter.
            label = Timing::buildLabel(verseLabel, Timings::getAlphaStringForIndex(mPhraseCharIndex++));
        } else {
            // Without letters only the first phrase bears the verse number; those after it get an
            // empty label.
            label = mPhraseCharIndex++ == 0 ? verseLabel : String(u"");
        }
        phrases.push_back({label, storedPhrase(withoutSuffix(p))});
    }
}

void PhraseListWriter::addLabeledPhrasesForChapter(LabeledPhrases& phrases, Chapter& chapter, const String& prefix) {
    String verseLabel = prefix;
    std::vector<String> pending;
    int headingCounter = 1;
    mPhraseCharIndex = 0;
    for (const auto& element : *chapter.getElements()) {
        const SfmMarkerTypeSet kinds = mMarkers.getMarkerTypes(element->getMarker());
        const String suffix = kinds.contains(SfmMarkerType::INVISIBLE) ? String(kInvisibleSuffix) : String(u"");
        if (kinds.contains(SfmMarkerType::VERSE_NUMBER)) {
            // The pending phrases belong to the previous verse, so they must be stored before the
            // label changes. The element's own content is read further down and counts for the new
            // verse.
            addPhrasesToWordList(phrases, verseLabel, pending);
            verseLabel = element->getIndex();
            pending.clear();
            mPhraseCharIndex = 0;
        } else if (kinds.contains(SfmMarkerType::SECTION_HEADING)) {
            // Digits are dropped so that s, s1 and s2 are treated alike. The number in the label
            // is a running count shared by both names, not the heading's level: is, s, s2 give
            // is1, s2, s3.
            const String name = StringUtils::removeDigits(element->getMarker());
            if (mPhrasesInfo.isIncludeSectionHeadings() && (name == u"s" || name == u"is")) {
                addPhrasesToWordList(phrases, verseLabel, pending);
                // The letter counter is not reset here, so a verse interrupted by a heading goes
                // on: 3a, 3b, s1, 3c, 3d.
                pending.clear();
                phrases.push_back({prefix + name + String::fromUtf8(std::to_string(headingCounter++)),
                                   storedPhrase(element->getContent())});
            }
            continue;  // heading text is never split
        }
        const String& content = element->getContent();
        if (StringUtils::isBlank(content)) continue;
        // Markup goes first, so that punctuation inside notes cannot cut a phrase. Pending keeps
        // growing over the elements of a verse, which lets the letters run on from paragraph to
        // paragraph.
        const String plain = mTextWriter->removeAllInlineMarkup(content).trim();
        processContentForPhrases(plain, pending, suffix);
    }
    // The last verse has no verse number after it to close it.
    addPhrasesToWordList(phrases, verseLabel, pending);
}

PhraseListWriter::LabeledPhrases PhraseListWriter::getLabeledPhrases(const std::shared_ptr<Book>& book,
                                                                     const std::shared_ptr<Chapter>& chapter) {
    LabeledPhrases phrases;
    // In such a book the chapter argument is not used: one recording covers all pages, and the
    // page number as prefix tells their labels apart, as in 1s1 and 2s1.
    if (book && book->isSingleAudioFileStoryBook()) {
        for (const auto& page : book->getChapters()) {
            addLabeledPhrasesForChapter(phrases, *page, page->getChapterNumberAsString());
        }
    } else if (chapter) {
        addLabeledPhrasesForChapter(phrases, *chapter, String(u""));
    }
    return phrases;
}

void PhraseListWriter::addPhraseTextToTimings(const std::shared_ptr<Book>& book,
                                              const std::shared_ptr<Chapter>& chapter) {
    if (!book) return;
    const std::shared_ptr<AudioInfo> audio = book->getAudioInfo(chapter.get());
    if (!audio || !audio->hasTimings()) return;
    const LabeledPhrases phrases = getLabeledPhrases(book, chapter);
    Timings& timings = *audio->getTimings();
    // Old text must go first, because the word branch below takes a timing that has text as
    // already done.
    timings.removeText();
    for (const auto& timing : timings) {
        const std::optional<TimingLevel>& level = timing->getLevel();
        if (level == TimingLevel::VERSE_LEVEL) {
            String text(u"");
            for (const auto& entry : phrases) {
                if (!StringUtils::startsWithDigit(entry.label)) continue;
                // "3a" and "3b" both reduce to "3", and "12-14b" to "12-14", which is how a verse
                // timing gathers its lettered phrases.
                if (StringUtils::stripAllExceptDigitsAndHyphens(entry.label) != timing->getVerse()) continue;
                if (!text.isEmpty()) text.append(u" ");
                text.append(entry.phrase);
            }
            timing->setText(text);
        } else if (level == TimingLevel::PHRASE_LEVEL && !timing->hasWordIndex()) {
            // The label must match exactly; a timing with no such phrase gets "".
            timing->setText(phraseOrEmpty(phrases, timing->getLabel()));
        } else if (level == TimingLevel::PHRASE_LEVEL) {
            // One call fills a whole group of word timings, so the later words of the group are
            // normally done by the time the loop reaches them.
            if (timing->hasText()) continue;
            // The word number is left out of the key: "3b_2" looks up phrase "3b".
            if (const auto* entry = findLabel(phrases, timing->getVerse() + timing->getPhraseIndex())) {
                getWordLevelTextForTimings(*audio, *timing, entry->phrase);
            }
        } else if (level == TimingLevel::HEADING_LEVEL) {
            timing->setText(phraseOrEmpty(phrases, timing->getLabel()));
        }
    }
}

// Walks the phrase counting words and hands the collected text to the current timing when the next
// one's word begins. For "Go home now" and words 1, 2 and 3, the timings get "Go", "home" and
// "now". The group has to be in word order.
void PhraseListWriter::getWordLevelTextForTimings(AudioInfo& audio, const Timing& timing, const String& phrase) const {
    const std::shared_ptr<Timings> group =
        audio.getTimings()->getMatchingTimings(timing.getVerse(), timing.getPhraseIndex());
    if (group->isEmpty()) return;
    int nextIndex = 1;
    std::shared_ptr<Timing> current = group->get(0);
    std::shared_ptr<Timing> next = group->size() > 1 ? group->get(1) : nullptr;
    int wordNumber = 0;
    bool inWord = false;
    std::u16string builder;
    const int n = phrase.length();
    for (int i = 0; i < n; ++i) {
        builder.push_back(phrase[i]);
        if (!next || i + 1 >= n) continue;
        bool wordEnded = false;
        if (isCharInWord(phrase, i + 1, kWordMedial, kNumberMedial)) {
            if (!inWord) {
                ++wordNumber;
                inWord = true;
            }
        } else if (inWord) {
            inWord = false;
            wordEnded = true;
        }
        // Word indexes may have gaps: if the next timing is word 4, the current one receives
        // everything up to the end of word 3.
        if (wordEnded && wordNumber == next->getWordIndex() - 1) {
            current->setText(String(builder).trim());
            builder.clear();
            current = next;
            ++nextIndex;
            next = nextIndex < group->size() ? group->get(nextIndex) : nullptr;
        }
    }
    // The last timing reached takes the rest of the phrase. If the phrase has fewer words than the
    // group has timings, those beyond it are not touched.
    current->setText(String(builder).trim());
}

} // namespace rizezivor
