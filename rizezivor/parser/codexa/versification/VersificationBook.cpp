#include "rizezivor/parser/codexa/versification/VersificationBook.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

void VersificationBook::addChapterVersification(std::int32_t chapterNumber, std::int32_t maxVerseNumber) {
    mLookup[chapterNumber] = std::make_shared<VersificationChapter>(chapterNumber, maxVerseNumber);
}

void VersificationBook::addChapterVersification(const common::String& chapterNumber,
                                                const common::String& maxVerseNumber) {
    addChapterVersification(common::StringUtils::getIntFromString(chapterNumber),
                            common::StringUtils::getIntFromString(maxVerseNumber));
}

std::shared_ptr<VersificationChapter> VersificationBook::getVersificationForChapter(std::int32_t chapterNumber) const {
    auto it = mLookup.find(chapterNumber);
    return it == mLookup.end() ? nullptr : it->second;
}

std::shared_ptr<VersificationChapter> VersificationBook::getOrAddVersificationForChapter(std::int32_t chapterNumber) {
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
    mMappings->add(std::make_shared<VersificationMapping>(std::move(reference1), std::move(reference2)));
}

} // namespace rizezivor
