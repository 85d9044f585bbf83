// Label, neighbour and header lookups of a timing list, and the filling in of blank labels.
#include "rizezivor/library/Timings.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/Elements.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rizezivor {

using common::String;
using common::StringUtils;

// Dropping the letters gives the phrases of one verse the same key, so that they form a run: 3a,
// 3b and 12a=b give 3, 3 and 12. A heading label that does not start with a digit keeps its full
// text.
String Timings::getNormalisedLabel(const Timing& timing) {
    String label = timing.getLabel();
    if (StringUtils::startsWithDigit(label)) return StringUtils::stripAllExceptDigitsAndHyphens(label);
    return label;
}

std::shared_ptr<Timing> Timings::getNextTimingAfterLabel(const String& label) const {
    bool inRun = false;
    for (const auto& timing : *this) {
        const bool matches = getNormalisedLabel(*timing) == label;
        // Tested before the flag is set, so timings ahead of the run are passed over. With keys 3,
        // 3, 4, 3 and the label 3, the result is the timing with key 4; the later 3 is never
        // reached.
        if (inRun && !matches) return timing;
        if (matches) inRun = true;
    }
    return nullptr;
}

std::shared_ptr<Timing> Timings::getTimingFromLabel(const String& label) const {
    if (label.isNull()) return nullptr;
    // Compares full labels, not normalised keys: 3 also finds 3a, and 12a also finds 12a=a.
    // Whichever of the two forms stands first in the list wins.
    const String firstPhrase = Timing::buildLabel(label, u"a");
    for (const auto& timing : *this) {
        const String own = timing->getLabel();
        if (own == label || own == firstPhrase) return timing;
    }
    return nullptr;
}

std::shared_ptr<Timing> Timings::getNextTiming(const Timing* timing) const {
    const int index = timing ? indexOf(timing) : -1;
    // Without the test for a negative index, an absent timing would give -1 + 1 = 0 and return the
    // first item.
    return index >= 0 && index + 1 < size() ? get(index + 1) : nullptr;
}

std::shared_ptr<Timing> Timings::getPreviousTiming(const Timing* timing) const {
    const int index = timing ? indexOf(timing) : -1;
    // One test covers both cases without a predecessor: -1 for absent and 0 for first.
    return index > 0 ? get(index - 1) : nullptr;
}

std::shared_ptr<Timing> Timings::getFirstTiming() const { return isEmpty() ? nullptr : get(0); }
std::shared_ptr<Timing> Timings::getLastTiming() const { return isEmpty() ? nullptr : get(size() - 1); }

std::shared_ptr<Timings> Timings::getMatchingTimings(const String& verse, const String& phraseIndex) const {
    auto matching = std::make_shared<Timings>();
    for (const auto& timing : *this) {
        // The same objects go into the new list, so a change made through the result shows in this
        // list as well.
        if (timing->getVerse() == verse && timing->getPhraseIndex() == phraseIndex) matching->add(timing);
    }
    return matching;
}

bool Timings::hasPhraseLevelTimings() const {
    return std::any_of(begin(), end(), [](const auto& t) { return t->getLevel() == TimingLevel::PHRASE_LEVEL; });
}

bool Timings::hasHeadingLevelTimings() const {
    return std::any_of(begin(), end(), [](const auto& t) { return t->getLevel() == TimingLevel::HEADING_LEVEL; });
}

// The returned timing is the one in the list, so a caller can go on to set its verse and level.
std::shared_ptr<Timing> Timings::add(const String& start, const String& end) {
    auto timing = std::make_shared<Timing>(start, end);
    add(timing);
    return timing;
}

std::shared_ptr<Timing> Timings::add(std::int32_t startMs, std::int32_t endMs) {
    auto timing = std::make_shared<Timing>();
    // The default constructor and the millisecond setters bypass the 10 ms rule, so short timings
    // keep their length.
    timing->setStart(startMs);
    timing->setEnd(endMs);
    add(timing);
    return timing;
}

void Timings::clear() {
    common::ObjectList<Timing>::clear();
    // The header object is emptied rather than released, so a reference obtained from getHeader
    // stays valid.
    if (mHeader) mHeader->clear();
}

void Timings::removeText() {
    for (const auto& timing : *this) timing->setText(String());
}

bool Timings::hasText() const {
    return std::any_of(begin(), end(), [](const auto& t) { return t->hasText(); });
}

Elements& Timings::getHeader() {
    if (!mHeader) mHeader = std::make_shared<Elements>();
    return *mHeader;
}

// Tests the pointer directly, because asking through getHeader would create the elements.
bool Timings::hasHeader() const { return mHeader && !mHeader->isEmpty(); }

namespace {

// Only lowercase ASCII counts, so an uppercase or accented letter in a label is treated as an
// extra character.
bool isLowerAsciiLetter(char16_t c) { return c >= u'a' && c <= u'z'; }
bool isLabelCore(char16_t c) { return isLowerAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-'; }

// Phrase letters of a 0-based index in bijective base 26 (a..z, aa..zz, aaa...), for every
// index a file's letters can name, not only the 32-bit ones.
String alphaStringOfWideIndex(std::int64_t index) {
    if (index < 0) return String(u"");
    // Bijective base 26 has no zero digit, so the work is done on index + 1. The unsigned type
    // leaves room for that even at the largest signed index.
    std::uint64_t rest = static_cast<std::uint64_t>(index) + 1;
    std::u16string reversed;
    while (rest > 0) {
        // The decrement maps the digits 1 to 26 onto a to z. Index 27 starts as 28: 27 % 26 = 1
        // gives b and leaves 1, then 0 gives a, so the reversed letters read ab.
        --rest;
        reversed.push_back(static_cast<char16_t>(Timings::LOWERCASE_A + rest % 26));
        rest /= 26;
    }
    return String(std::u16string(reversed.rbegin(), reversed.rend()));
}

// The index of phrase letters in 64 bits (exact up to 13 letters), held at the 64-bit limits
// beyond. Characters other than a-z count by their distance from a, as the 32-bit form does.
std::int64_t alphaWideIndexOfString(const String& letters) {
    if (letters.isNull()) return 0;
    const String lower = letters.trim().toLowerCase();
    const std::u16string_view text = lower.view();
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max();
    std::int64_t sum = 0;
    std::int64_t weight = 1;
    bool weightOverflowed = false;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        // Here a counts as 1 and z as 26, the weight growing by 26 per letter from the right: ab
        // gives 2 + 1 * 26 = 28, and the final step down makes it 27.
        const std::int64_t digit = static_cast<std::int64_t>(*it) - (Timings::LOWERCASE_A - 1);
        std::int64_t term = 0;
        // A zero digit adds nothing whatever the weight, so it must not trigger the limit. For
        // other digits, the sign decides which limit is returned.
        if (digit != 0 && (weightOverflowed || __builtin_mul_overflow(digit, weight, &term))) {
            return digit > 0 ? kLimit : -kLimit;
        }
        if (__builtin_add_overflow(sum, term, &sum)) return term > 0 ? kLimit : -kLimit;
        // The overflow is only noted here, because the weight may not be needed again: fourteen
        // letters a still fit, and the next weight matters only if a fifteenth character follows.
        if (!weightOverflowed && __builtin_mul_overflow(weight, std::int64_t{26}, &weight)) weightOverflowed = true;
    }
    // Empty letters leave the sum at 0, which must not drop to -1; so empty text and a share the
    // index 0.
    return sum > 0 ? sum - 1 : sum;
}

} // namespace

String Timings::getAlphaStringForIndex(std::int32_t index) { return alphaStringOfWideIndex(index); }

std::int32_t Timings::getAlphaIndexFromString(const String& letters) {
    // Long letter runs from a file are held at the 32-bit limits instead of overflowing.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // The clamp has to come before the cast, which would otherwise cut off the upper bits.
    return static_cast<std::int32_t>(std::clamp(alphaWideIndexOfString(letters), -kMax, kMax));
}

String Timings::getExtraPhraseEndCharsFromLabel(const String& label) {
    std::u16string extra;
    char16_t lastCore = 0;
    for (char16_t c : label.view()) {
        if (isLabelCore(c)) {
            // Remembers the latest letter, digit or hyphen across any punctuation after it. This
            // separates the hyphen inside a range such as 3-5, where 5 comes last, from one that
            // closes the label.
            lastCore = c;
        } else {
            extra.push_back(c);
        }
    }
    if (lastCore == u'-') extra.push_back(u'-');
    return String(extra);
}

String Timings::getAlphaStringFromLabel(const String& label) {
    std::u16string letters;
    for (char16_t c : label.view()) {
        if (isLowerAsciiLetter(c)) letters.push_back(c);
    }
    return String(letters);
}

std::int32_t Timings::getAlphaIndexFromLabel(const String& label) {
    const String letters = getAlphaStringFromLabel(label);
    // The result 0 stands for both no letters and the single letter a. For 12a=c the letters join
    // to ac, giving 26 + 3 - 1 = 28.
    return StringUtils::isBlank(letters) ? 0 : getAlphaIndexFromString(letters);
}

bool Timings::hasExtraPhraseEndChars() const {
    return std::any_of(begin(), end(),
                       [](const auto& t) { return !getExtraPhraseEndCharsFromLabel(t->getLabel()).isEmpty(); });
}

// Works in list order and edits the timings in place, carrying the last labelled verse and its
// letter index forward. For 3, blank, blank, the first blank turns 3 into 3a and becomes 3b; the
// index is then 1, so the second becomes 3c.
void Timings::fillInBlankLabels() {
    String lastVerse(u"");
    String lastExtra(u"");
    // Wide, so that the phrase after a long letter run a file gives (3hstortw, then a blank)
    // gets the next letters instead of overflowing the index.
    std::int64_t letterIndex = 0;
    for (int i = 0; i < size(); ++i) {
        Timing& timing = *get(i);
        // The label depends on the level, so a timing with a verse but no level counts as blank
        // here, unless it has a word index.
        if (StringUtils::isNotBlank(timing.getLabel())) {
            lastVerse = timing.getVerse();
            lastExtra = timing.getExtraPhraseEndChars();
            letterIndex = alphaWideIndexOfString(timing.getPhraseIndex());
            continue;
        }
        // Blanks before the first verse, or after a heading timing that has no verse, have nothing
        // to continue and stay as they are.
        if (StringUtils::isBlank(lastVerse)) continue;
        // Index 0 means the verse had no letters or was already phrase a. The increment below ends
        // that state, so later blanks of the same run skip this step.
        if (letterIndex == 0) {
            // The verse's earlier timings become its first phrase now that it has more than one.
            for (int j = i - 1; j >= 0 && get(j)->getVerse() == lastVerse; --j) {
                Timing& earlier = *get(j);
                earlier.setVerse(lastVerse);
                earlier.setPhraseIndex(u"a");
                earlier.setExtraPhraseEndChars(lastExtra);
                earlier.setLevel(TimingLevel::PHRASE_LEVEL);
            }
        }
        // Stops at the 64-bit limit, since a signed increment past it would be undefined
        // behaviour.
        if (letterIndex < std::numeric_limits<std::int64_t>::max()) ++letterIndex;
        timing.setVerse(lastVerse);
        timing.setPhraseIndex(alphaStringOfWideIndex(letterIndex));
        timing.setLevel(TimingLevel::PHRASE_LEVEL);
    }
}

} // namespace rizezivor
