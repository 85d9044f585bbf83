/*
 * Appends slides and derives the passage a slideshow covers from the references on its slides,
 * keeping that passage for later calls.
 */
#include "rizezivor/parser/slideshow/Slideshow.h"

namespace rizezivor {

std::shared_ptr<Slide> Slideshow::addSlide() {
    auto slide = std::make_shared<Slide>();
    mSlides.add(slide);
    return slide;
}

const std::optional<Reference>& Slideshow::getReferenceRange() {
    if (mReferenceRange) return mReferenceRange;
    std::optional<Reference> range;
    for (const auto& slide : mSlides) {
        if (!range && slide->hasRefStart()) {
            const Reference& start = *slide->getRefStart();
            range.emplace(start.getBookId(), start.getChapterNumber(), start.getVerseRange());
        }
        if (range && slide->hasRefEnd()) {
            range->setToChapter(slide->getRefEnd()->getChapterNumber());
            range->setToVerse(slide->getRefEnd()->getFromVerse());
        }
    }
    // Only a found range is kept: while no slide has a start, each call searches again, so
    // references filled in later still count.
    if (range) mReferenceRange = std::move(range);
    return mReferenceRange;
}

} // namespace rizezivor
