/*
 * Sets up a phrase splitter and cuts one text into phrases in a single forward walk. Both
 * constructors end in init, which turns the configured phrase-end characters into the set that the
 * walk tests against. At an end character that passes the number and word checks, the walk takes
 * in the closing marks behind it, drops the blanks that follow and appends the phrase to the
 * caller's list. That list is added to and never cleared here, so the phrases of several texts can
 * gather in it.
 */
#include "rizezivor/phrases/PhraseListWriter.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/xml/XmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/writer/TextWriter.h"

#include <unicode/uchar.h>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

const String kPhraseClosers = u"\u2019\u201D\u00BB\u203A\"";
// Lacks the straight quotation mark, which after a blank may just as well open the next phrase: in
// `He said, "Go."` a cut at the comma must leave the mark to the second phrase.
const String kPhraseClosersAfterBlank = u"\u2019\u201D\u00BB\u203A";
// In right-to-left text the marks that open a quotation in left-to-right text count as the closing
// ones.
const String kPhraseClosersRtl = u"\u2018\u201C\u00AB\u2039\"";
const String kPhraseClosersAfterBlankRtl = u"\u2018\u201C\u00AB\u2039";
const String kPhraseClosingBrackets = u")]";

// Character tests on single UTF-16 code units: a surrogate is never a letter or digit.
bool phraseIsLetter(char16_t c) {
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
bool phraseIsDigit(char16_t c) { return u_charType(c) == U_DECIMAL_DIGIT_NUMBER; }
// Wider than phraseIsLetter: the Alphabetic property also covers many vowel signs, such as Hebrew
// points, so a walk to the end of a word does not stop at them.
bool phraseIsAlphabetic(char16_t c) { return u_hasBinaryProperty(c, UCHAR_ALPHABETIC); }
// Inlined: every character of a chapter passes these tests.
bool phraseSetHas(const String& set, char16_t c) { return set.view().find(c) != std::u16string_view::npos; }

} // namespace

PhraseListWriter::PhraseListWriter(std::shared_ptr<PhrasesInfo> info, const Markers& markers)
    : mPhrasesInfo(info ? std::move(info) : std::make_shared<PhrasesInfo>()),
      mMarkers(markers),
      mTextWriter(std::make_unique<TextWriter>()) {
    init();
}

PhraseListWriter::PhraseListWriter(const std::shared_ptr<AppLibrary>& library,
                                   const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book,
                                   const std::shared_ptr<Chapter>& chapter)
    : mPhrasesInfo(std::make_shared<PhrasesInfo>()), mTextWriter(std::make_unique<TextWriter>()) {
    if (!library) throw common::InvalidArgumentException("the phrase splitter needs a library");
    const std::shared_ptr<AudioInfo> audio = book ? book->getAudioInfo(chapter.get()) : nullptr;
    mPhrasesInfo->setPhraseEndingChars(
        library->getFeatureValue(collection, book, RizezivorFeatureName::AUDIO_PHRASE_END_CHARS));
    mPhrasesInfo->setBook(book);
    mPhrasesInfo->setLibrary(library);
    mPhrasesInfo->setIncludeAbcInPhraseMarkers(true);
    // Without timings the setting keeps the default of PhrasesInfo.
    if (audio && audio->hasTimings()) mPhrasesInfo->setIncludeSectionHeadings(audio->getTimings()->hasHeadingLevelTimings());
    mMarkers = library->getConfig().getMarkers();
    init();
}

// Runs once, at the end of each constructor, so the phrase-end characters must be in the settings
// by then; a later change to them does not reach mPhraseEndChars.
void PhraseListWriter::init() { mPhraseEndChars = prepareAudioPhraseEndChars(mPhrasesInfo->getPhraseEndingChars()); }

PhraseListWriter::~PhraseListWriter() = default;

String PhraseListWriter::prepareAudioPhraseEndChars(const String& configured) {
    if (configured.isNull()) return String(u"");
    // Real blanks go first, then "\s" becomes one; the other way round the wanted blank would be
    // lost. ". , \s" turns into ".,\s" and then into a full stop, a comma and a blank.
    String chars = configured.replace(u" ", u"").replace(u"\\s", u" ");
    return StringUtils::convertCharCodesToString(chars);
}

bool PhraseListWriter::isCharInWord(const String& text, std::int32_t position, const String& wordMedial,
                                    const String& numberMedial) {
    const std::int32_t n = text.length();
    if (position < 0 || position >= n) return false;
    const char16_t c = text[position];
    if (phraseIsLetter(c) || phraseIsDigit(c) || StringUtils::isCombiningMark(c)) return true;
    // A medial character at either edge of the text has only one neighbour and is no part of a
    // word; this also keeps both neighbour reads in range. With the apostrophe as word-medial,
    // position 3 of "don't" passes and position 4 of "dogs'" does not.
    const bool inside = position > 0 && position < n - 1;
    if (phraseSetHas(wordMedial, c)) return inside && phraseIsLetter(text[position - 1]) && phraseIsLetter(text[position + 1]);
    if (phraseSetHas(numberMedial, c)) return inside && phraseIsDigit(text[position - 1]) && phraseIsDigit(text[position + 1]);
    return false;
}

bool PhraseListWriter::isPhraseEndChar(char16_t c) const { return phraseSetHas(mPhraseEndChars, c); }
bool PhraseListWriter::isClosingSpeechChar(bool rtl, char16_t c) const {
    return phraseSetHas(rtl ? kPhraseClosersRtl : kPhraseClosers, c);
}
bool PhraseListWriter::isClosingSpeechCharAfterSpace(bool rtl, char16_t c) const {
    return phraseSetHas(rtl ? kPhraseClosersAfterBlankRtl : kPhraseClosersAfterBlank, c);
}
bool PhraseListWriter::isClosingParenthesisChar(char16_t c) const { return phraseSetHas(kPhraseClosingBrackets, c); }

void PhraseListWriter::processContentForPhrases(const String& text, std::vector<String>& pending,
                                                const String& suffix) const {
    const int n = text.length();
    const bool rtl = StringUtils::isRtl(text);
    std::u16string builder;
    bool inTag = false;
    // The suffix goes on each phrase, so that every piece of an invisible element can still be
    // told apart after the split. An empty builder adds nothing.
    auto flush = [&] {
        if (builder.empty()) return;
        pending.push_back(String(builder) + suffix);
        builder.clear();
    };
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[i];
        builder.push_back(c);
        // Only a letter after the "<" and a valid tag read from there switch to tag mode, in which
        // punctuation is copied without ending a phrase. Any other "<" is plain text.
        if (c == u'<' && !inTag) {
            if (i < n - 1 && phraseIsLetter(text[i + 1])) {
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
        // From here i is at least 1 and at most n - 5, so the reads of text[i - 1], text[i + 1]
        // and text[i + 2] below need no checks of their own.
        bool end = isPhraseEndChar(c);
        if (end && (c == u',' || c == u':' || c == u';' || c == u'.') && phraseIsDigit(text[i - 1])) {
            // 3:16, 1,000 and "16, 17" stay whole.
            if (phraseIsDigit(text[i + 1]) || (text[i + 1] == u' ' && phraseIsDigit(text[i + 2]))) end = false;
        }
        // A letter directly behind the mark means that it stands inside a word.
        if (end && (c == u'!' || c == u'?') && phraseIsLetter(text[i + 1])) end = false;
        if (!end) continue;
        // A blank that ends a phrase is taken back and read again as the next character: it is
        // kept if a closing mark follows it, else skipped with the other blanks. Either way i
        // moves past it, so the walk cannot stall.
        if (c == u' ') {
            builder.pop_back();
            --i;
        } else if (c == u'\u0591') {
            // The rest of the word stays in the phrase.
            while (i < n - 1 && phraseIsAlphabetic(text[i + 1])) builder.push_back(text[++i]);
        }
        // Closing quotation marks, brackets and further punctuation stay with the phrase.
        while (i < n - 1) {
            const char16_t next = text[i + 1];
            // This loop may run into the last four characters, so the look-ahead has to be checked
            // here.
            const bool hasAfter = i < n - 2;
            const char16_t after = hasAfter ? text[i + 2] : u'\0';
            // Further end characters are taken in as well, so "Wait... then" is cut after the
            // third full stop and not after each one. A blank is left out, as it stays only in
            // front of a closing mark.
            const bool closer = isClosingSpeechChar(rtl, next) || isClosingParenthesisChar(next) ||
                                (isPhraseEndChar(next) && next != u' ') || next == u'>';
            const bool blankThenCloser = next == u' ' && hasAfter &&
                                         (isClosingSpeechCharAfterSpace(rtl, after) ||
                                          isClosingParenthesisChar(after) || after == u'>');
            if (!closer && !blankThenCloser) break;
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
    // Stores the rest, with whatever punctuation the last four characters hold. A text of one to
    // five characters thus always gives exactly one phrase, an empty one none.
    flush();
}

} // namespace rizezivor
