/*
 * Answers how long a chapter is and moves references between this versification and the original
 * one. The chapter table and the mapping list are independent: converting a reference never
 * consults the last verse numbers. Both directions share one walk over the mappings, in which the
 * order they were added decides which one wins.
 */
#include "rizezivor/parser/codexa/versification/VersificationBook.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

void VersificationBook::addChapterVersification(std::int32_t chapterNumber, std::int32_t maxVerseNumber) {
    mLookup[chapterNumber] = std::make_shared<VersificationChapter>(chapterNumber, maxVerseNumber);
}

void VersificationBook::addChapterVersification(const common::String& chapterNumber,
                                                const common::String& maxVerseNumber) {
    // For example "1" and "31" record chapter 1 with last verse 31.
    addChapterVersification(common::StringUtils::getIntFromString(chapterNumber),
                            common::StringUtils::getIntFromString(maxVerseNumber));
}

std::shared_ptr<VersificationChapter> VersificationBook::getVersificationForChapter(std::int32_t chapterNumber) const {
    auto it = mLookup.find(chapterNumber);
    return it == mLookup.end() ? nullptr : it->second;
}

std::shared_ptr<VersificationChapter> VersificationBook::getOrAddVersificationForChapter(std::int32_t chapterNumber) {
    // Indexing inserts an empty pointer for an unknown number, which the next line fills at once;
    // without that, later lookups would find a null record. A chapter made here has last verse 0
    // until it is set.
    auto& chapter = mLookup[chapterNumber];
    if (!chapter) chapter = std::make_shared<VersificationChapter>(chapterNumber);
    return chapter;
}

std::int32_t VersificationBook::getMaxVerseNumber(std::int32_t chapterNumber) const {
    auto chapter = getVersificationForChapter(chapterNumber);
    return chapter ? chapter->getMaxVerseNumber() : 0;
}

void VersificationBook::addMapping(std::shared_ptr<Reference> reference1, std::shared_ptr<Reference> reference2) {
    if (!mMappings) mMappings = std::make_shared<VersificationMappings>();
    mMappings->add(std::move(reference1), std::move(reference2));
}

void VersificationBook::addMapping(const common::String& reference1, const common::String& reference2) {
    addMapping(std::make_shared<Reference>(reference1), std::make_shared<Reference>(reference2));
}

std::shared_ptr<Reference> VersificationBook::getReferenceInOriginalVersification(const Reference& reference) const {
    return mapReference(reference, true);
}

std::shared_ptr<Reference> VersificationBook::getReferenceInThisVersification(const Reference& reference) const {
    return mapReference(reference, false);
}

// Takes the distance between the two from-verses of the mapping and adds it to the reference's own
// verses. With GEN 32:1-32 = GEN 32:2-33 the shift towards the original is 2 - 1 = 1, so 32:5-7
// becomes 32:6-8; the other way it is -1.
std::shared_ptr<Reference> VersificationBook::mapReference(const Reference& reference, bool toOriginal) const {
    if (!mMappings) return nullptr;
    const std::int32_t from = reference.getFromVerse();
    const bool hasTo = reference.hasVerseRange();
    const std::int32_t to = hasTo ? reference.getToVerse() : 0;
    for (const auto& mapping : *mMappings) {
        const Reference& source = toOriginal ? *mapping->getReference1() : *mapping->getReference2();
        const Reference& target = toOriginal ? *mapping->getReference2() : *mapping->getReference1();
        // Book ids are not compared, so the caller must ask the record of the book that the
        // reference belongs to.
        if (reference.getChapterNumber() != source.getChapterNumber() || !source.containsVerse(from)) continue;
        // 64 bits: verse numbers read from a file may be near the 32-bit limit.
        const std::int64_t shift = std::int64_t{target.getFromVerse()} - source.getFromVerse();
        common::String verses = common::String::number(from + shift);
        if (hasTo) verses += u"-" + common::String::number(to + shift);
        // Book and chapter come from the target side, which lets a mapping cross a chapter border:
        // GEN 31:55 = GEN 32:1 has shift -54 and turns 31:55 into 32:1.
        return std::make_shared<Reference>(target.getBookId(), target.getChapterNumber(), verses);
    }
    return nullptr;
}

} // namespace rizezivor
