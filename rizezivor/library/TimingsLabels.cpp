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

String Timings::getNormalisedLabel(const Timing& timing) {
    String label = timing.getLabel();
    if (StringUtils::startsWithDigit(label)) return StringUtils::stripAllExceptDigitsAndHyphens(label);
    return label;
}

std::shared_ptr<Timing> Timings::getNextTimingAfterLabel(const String& label) const {
    bool inRun = false;
    for (const auto& timing : *this) {
        const bool matches = getNormalisedLabel(*timing) == label;
        if (inRun && !matches) return timing;
        if (matches) inRun = true;
    }
    return nullptr;
}

std::shared_ptr<Timing> Timings::getTimingFromLabel(const String& label) const {
    if (label.isNull()) return nullptr;
    const String firstPhrase = Timing::buildLabel(label, u"a");
    for (const auto& timing : *this) {
        const String own = timing->getLabel();
        if (own == label || own == firstPhrase) return timing;
    }
    return nullptr;
}

std::shared_ptr<Timing> Timings::getNextTiming(const Timing* timing) const {
    const int index = timing ? indexOf(timing) : -1;
    return index >= 0 && index + 1 < size() ? get(index + 1) : nullptr;
}

std::shared_ptr<Timing> Timings::getPreviousTiming(const Timing* timing) const {
    const int index = timing ? indexOf(timing) : -1;
    return index > 0 ? get(index - 1) : nullptr;
}

std::shared_ptr<Timing> Timings::getFirstTiming() const { return isEmpty() ? nullptr : get(0); }
std::shared_ptr<Timing> Timings::getLastTiming() const { return isEmpty() ? nullptr : get(size() - 1); }

std::shared_ptr<Timings> Timings::getMatchingTimings(const String& verse, const String& phraseIndex) const {
    auto matching = std::make_shared<Timings>();
    for (const auto& timing : *this) {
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

std::shared_ptr<Timing> Timings::add(const String& start, const String& end) {
    auto timing = std::make_shared<Timing>(start, end);
    add(timing);
    return timing;
}

std::shared_ptr<Timing> Timings::add(std::int32_t startMs, std::int32_t endMs) {
    auto timing = std::make_shared<Timing>();
    timing->setStart(startMs);
    timing->setEnd(endMs);
    add(timing);
    return timing;
}

void Timings::clear() {
    common::ObjectList<Timing>::clear();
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

bool Timings::hasHeader() const { return mHeader && !mHeader->isEmpty(); }

String Timings::getAlphaStringForIndex(std::int32_t index) {
    String letters(u"");
    if (index < 0) return letters;
    // Bijective base 26: a..z, then aa..zz, then aaa...
    std::int64_t rest = static_cast<std::int64_t>(index) + 1;
    std::u16string reversed;
    while (rest > 0) {
        --rest;
        reversed.push_back(static_cast<char16_t>(LOWERCASE_A + rest % 26));
        rest /= 26;
    }
    return String(std::u16string(reversed.rbegin(), reversed.rend()));
}

std::int32_t Timings::getAlphaIndexFromString(const String& letters) {
    if (letters.isNull()) return 0;
    const String lower = letters.trim().toLowerCase();
    const std::u16string_view text = lower.view();
    // Saturates instead of overflowing on long letter runs from a file.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t sum = 0;
    std::int64_t weight = 1;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        sum += (static_cast<std::int64_t>(*it) - (LOWERCASE_A - 1)) * weight;
        if (sum > kMax || sum < -kMax) return static_cast<std::int32_t>(sum > 0 ? kMax : -kMax);
        if (std::next(it) != text.rend()) {
            weight *= 26;
            if (weight > kMax) return static_cast<std::int32_t>(kMax);
        }
    }
    if (sum > 0) --sum;
    return static_cast<std::int32_t>(sum);
}

void Timings::fillInBlankLabels() {
    String lastVerse(u"");
    String lastExtra(u"");
    std::int32_t letterIndex = 0;
    for (int i = 0; i < size(); ++i) {
        Timing& timing = *get(i);
        if (StringUtils::isNotBlank(timing.getLabel())) {
            lastVerse = timing.getVerse();
            lastExtra = timing.getExtraPhraseEndChars();
            letterIndex = getAlphaIndexFromString(timing.getPhraseIndex());
            continue;
        }
        if (StringUtils::isBlank(lastVerse)) continue;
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
        ++letterIndex;
        timing.setVerse(lastVerse);
        timing.setPhraseIndex(getAlphaStringForIndex(letterIndex));
        timing.setLevel(TimingLevel::PHRASE_LEVEL);
    }
}

} // namespace rizezivor
