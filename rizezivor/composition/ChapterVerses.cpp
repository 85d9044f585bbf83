// Verse and section lookups of a chapter.
#include "rizezivor/library/Chapter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/parser/sfm/Marker.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"

namespace rizezivor {

using common::String;
using common::StringList;
using common::StringUtils;

bool Chapter::isVerseElement(const Element& element) noexcept {
    // A "v" without an index is not a verse for the lookups that use this test.
    return element.getMarker() == u"v" && element.hasIndex();
}

// Frees the cache, so references obtained from getVerseNumbers() end here.
void Chapter::invalidateVerseCache() noexcept { mVerseNumbers.reset(); }

// The cache remembers which list it was built from, its size and its last element, so a
// change made straight through getElements() is noticed as well as addElement/clear.
const Chapter::VerseCache& Chapter::verseCache() const {
    const Elements* list = mElements.get();
    const Element* last = list->isEmpty() ? nullptr : list->items().back().get();
    // Three cheap comparisons decide whether the cache still fits; the elements are not compared
    // one by one.
    if (mVerseNumbers && mVerseNumbers->list == list && mVerseNumbers->size == list->size() &&
        mVerseNumbers->last == last) {
        return *mVerseNumbers;
    }
    auto cache = std::make_unique<VerseCache>();
    for (const auto& element : *list) {
        if (!isVerseElement(*element)) continue;
        // Both lists grow together, so the same position in numbers and ranges means the same
        // verse element. getVerseNumberOrVerseRange() depends on that.
        cache->numbers.push_back(element->getIndex());
        cache->ranges.emplace_back(element->getIndex());
    }
    cache->list = list;
    cache->size = list->size();
    cache->last = last;
    // Replaced only when complete, so an exception during the build leaves the earlier cache in
    // place.
    mVerseNumbers = std::move(cache);
    return *mVerseNumbers;
}

// The reference points into the cache and lasts until the next rebuild or invalidation; copy the
// list before changing elements.
const StringList& Chapter::getVerseNumbers() const { return verseCache().numbers; }

String Chapter::getFirstVerse() const {
    const auto& numbers = getVerseNumbers();
    // No verses gives an empty string; hasVerseNumbers() tests for that.
    return numbers.empty() ? String(u"") : numbers.front();
}

String Chapter::getLastVerse() const {
    const auto& numbers = getVerseNumbers();
    return numbers.empty() ? String(u"") : numbers.back();
}

// Verses are compared as exact text: with "1", "2-3" and "4", the verse before "4" is "2-3", while
// "3" is not found. The first verse gives an empty string, as an unknown one does.
String Chapter::getPreviousVerse(const String& verse) const {
    String previous(u"");
    for (const auto& number : getVerseNumbers()) {
        if (number == verse) return previous;
        previous = number;
    }
    // A verse the chapter does not hold has no previous verse.
    return String(u"");
}

String Chapter::getNextVerse(const String& verse) const {
    const auto& numbers = getVerseNumbers();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // The last verse has no successor and gives an empty string, the same answer as a verse
        // that is not in the list.
        if (numbers[i] == verse) return i + 1 < numbers.size() ? numbers[i + 1] : String(u"");
    }
    return String(u"");
}

bool Chapter::isLastVerse(const String& verse) const {
    const auto& numbers = getVerseNumbers();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // The first entry with this text decides, even if the same number occurs again later.
        if (numbers[i] == verse) return i + 1 == numbers.size();
    }
    return false;
}

std::int32_t Chapter::getFirstVerseNumber() const {
    String first = getFirstVerse();
    // Verses in the text take precedence: a first verse of "2-3" gives 2. Only a chapter without
    // them falls back to the audio timings, where hasAudioTimings() guarantees that mAudioInfo is
    // set. With neither, the answer is 0.
    if (StringUtils::isNotBlank(first)) return StringUtils::getFirstDigitsAsInt(first);
    if (hasAudioTimings()) return mAudioInfo->getTimings()->getFirstVerseNumber();
    return 0;
}

std::int32_t Chapter::getLastVerseNumber() const {
    String last = getLastVerse();
    if (StringUtils::isNotBlank(last)) return StringUtils::getFirstDigitsAsInt(last);
    if (hasAudioTimings()) return mAudioInfo->getTimings()->getLastVerseNumber();
    return 0;
}

bool Chapter::hasVerseNumbers() const { return StringUtils::isNotBlank(getFirstVerse()); }

bool Chapter::hasVerse(const String& verse) const {
    // Blank input is answered before a range is made from it.
    if (StringUtils::isBlank(verse)) return false;
    VerseRange wanted(verse);
    for (const auto& range : verseCache().ranges) {
        // Overlap is enough: "3-5" is found in a chapter whose only verse entry is "5-6". For an
        // exact entry compare with getVerseNumbers().
        if (wanted.isOverlappingWithRange(range)) return true;
    }
    return false;
}

String Chapter::getVerseNumberOrVerseRange(const String& verse) const {
    const auto& cache = verseCache();
    // An exact entry wins over any range that also covers the verse.
    for (const auto& number : cache.numbers) {
        if (number == verse) return verse;
    }
    VerseRange wanted(verse);
    if (wanted.isRange()) {
        // A range ("2-4", "5,7") is one run of verses, not the digits read together: the
        // answer is the chapter's verse range that holds all of it.
        for (std::size_t i = 0; i < cache.numbers.size(); ++i) {
            // With "1-5" in the chapter, "2-4" gives "1-5". Entries without a hyphen are passed
            // over, since the answer has to be one of the chapter's ranges.
            if (cache.numbers[i].contains(u'-') && wanted.isInsideOfRange(cache.ranges[i])) return cache.numbers[i];
        }
        return verse;
    }
    // A single verse is looked up by number: "3" gives "2-4" when the chapter holds that range. If
    // no range contains it, the text comes back unchanged, so getting the input back does not
    // prove that the chapter has the verse.
    std::int32_t verseNumber = StringUtils::getIntFromString(verse);
    for (std::size_t i = 0; i < cache.numbers.size(); ++i) {
        if (cache.numbers[i].contains(u'-') && cache.ranges[i].containsVerseNumber(verseNumber)) {
            return cache.numbers[i];
        }
    }
    return verse;
}

String Chapter::getVerseAtStartOfSection(const String& verse, Markers& markers) const {
    if (StringUtils::isBlank(verse)) return String(u"");
    String candidate(u"");
    for (const auto& element : *mElements) {
        if (isVerseElement(*element)) {
            // The candidate is the first verse since the last section heading, and each heading
            // clears it. With verses 1 and 2, a heading, then 3 and 4, asking for "4" sets 1,
            // clears it at the heading, sets 3 and returns "3". Before the first heading the
            // chapter's first verse serves as the start.
            if (StringUtils::isBlank(candidate)) candidate = element->getIndex();
            if (element->getIndex() == verse) return candidate;
        }
        if (markers.isMarkerType(element->getMarker(), SfmMarkerType::SECTION_HEADING)) candidate = String(u"");
    }
    return candidate;
}

String Chapter::getVerseAtStartOfLastSection(Markers& markers) const {
    String last = getLastVerse();
    return StringUtils::isNotBlank(last) ? getVerseAtStartOfSection(last, markers) : String(u"");
}

String Chapter::getVerseAtEndOfSection(const String& verse, Markers& markers) const {
    if (StringUtils::isBlank(verse)) return String(u"");
    String result(u"");
    bool found = false;
    for (const auto& element : *mElements) {
        // Elements without a marker can be neither a verse nor a heading, so they are passed over.
        if (!element->hasMarker()) continue;
        if (isVerseElement(*element)) {
            if (element->getIndex() == verse) found = true;
            // From the wanted verse on, each verse becomes the result until a section heading ends
            // the loop. With verses 1 and 2, a heading, then 3, asking for "1" gives "2". Headings
            // before the wanted verse do not stop the search, because the result is still blank
            // there.
            if (found) result = element->getIndex();
        }
        if (StringUtils::isNotBlank(result) &&
            markers.isMarkerType(element->getMarker(), SfmMarkerType::SECTION_HEADING)) {
            break;
        }
    }
    return found ? result : String(u"");
}

namespace {

/// Headings, and empty paragraph, poetry and list markers, wait for the verse they introduce.
bool isHeldElement(const Element& element, const Markers& markers) {
    SfmMarkerTypeSet types = Marker::getMarkerTypes(markers.get(element.getMarker()));
    if (types.contains(SfmMarkerType::SECTION_HEADING)) return true;
    // Only markers without content wait. A paragraph marker with text of its own belongs to the
    // verse being read and is handled like other text.
    return !element.hasContent() && (types.contains(SfmMarkerType::PARAGRAPH) ||
                                     types.contains(SfmMarkerType::POETRY) || types.contains(SfmMarkerType::LIST));
}

} // namespace

void Chapter::addElementsForVerseRange(Elements& target, Markers& markers, std::int32_t fromVerse,
                                       std::int32_t toVerse) const {
    // With neither bound set, the whole chapter is taken except its "c" element. The elements are
    // shared with the target, not copied.
    if (fromVerse <= 0 && toVerse <= 0) {
        for (const auto& element : *mElements) {
            if (element->getMarker() != u"c") target.add(element);
        }
        return;
    }
    // Without an end verse the range is the single start verse: 5 and 0 mean verse 5 alone.
    const std::int32_t lastVerse = toVerse >= 1 ? toVerse : fromVerse;
    // Elements before the first verse count as verse 0, so they are included only when fromVerse
    // is 0 or less.
    std::int32_t currentVerse = 0;
    std::vector<std::shared_ptr<Element>> held;
    for (const auto& element : *mElements) {
        if (element->getMarker() == u"v") {
            // The number comes from the first digits of the index, so "2-3" counts as verse 2; an
            // index without digits counts as 0.
            currentVerse = StringUtils::parseToInt(StringUtils::nextDigits(element->getIndex(), 0), 0);
        }
        // A heading between verses 3 and 4 is read while currentVerse is still 3, so its place is
        // open until the next element that is not held. For the range 4 to 4, verse 4 then takes
        // the heading with it; for 3 to 3, verse 4 is outside and the heading is dropped. Elements
        // still held at the end of the chapter are dropped as well.
        if (isHeldElement(*element, markers)) {
            held.push_back(element);
        } else if (currentVerse < fromVerse || currentVerse > lastVerse) {
            held.clear();
        } else {
            // Held elements go in first, which keeps the chapter's order. They are moved out, so
            // the list has to be cleared right after, or the next pass would add null pointers.
            for (auto& heldElement : held) target.add(std::move(heldElement));
            held.clear();
            if (element->getMarker() != u"c") target.add(element);
        }
    }
}

} // namespace rizezivor
