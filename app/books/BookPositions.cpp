// Where the verses and section headings of the page shown lie, and the scroll position worked
// out from them.

#include "books/Book.h"

#include "interfaces/PageLoading.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/misc/ElementPositions.h"
#include "rizezivor/misc/ScrollPosition.h"
#include "books/BookPageScripts.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace app {

using common::String;
using common::StringUtils;

namespace {

const char16_t* flagText(bool flag) { return flag ? u"true" : u"false"; }

std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::u16string indexKey(const String& id) { return id.isNull() ? std::u16string() : id.toLowerCase().str(); }

}  // namespace

String Book::updateVersePositions_isPageLoaded(bool isPageLoaded) {
    if (!isPageLoaded || mUpdatingVersePositions) {
        NSLogWithTime(String(u"Already updating verse positions or page not loaded. ") +
                      String(flagText(mUpdatingVersePositions)) + String(u" ") + String(flagText(isPageLoaded)));
        return String(u"");
    }
    NSLogWithTime(String(u"Updating verse positions."));
    mVersePositions = std::make_shared<rizezivor::ElementPositions>();
    mVersePositionIdsList = nullptr;  // a new list may reuse the old one's address
    setUpdatingVersePositions(true);
    return BookPageScripts::versePositions();
}

String Book::updateSectionHeadingPositions() {
    mSectionHeadingsPositions = std::make_shared<rizezivor::ElementPositions>();
    return BookPageScripts::sectionHeadingPositions();
}

void Book::setUpdatingVersePositions(bool updating) {
    mUpdatingVersePositions = updating;
    if (updating) {
        startVersePositionsTimeout();
    } else {
        cancelVersePositionsTimeout();
    }
}

void Book::finishedUpdatingVersePositions() {
    setUpdatingVersePositions(false);
    mNeedToUpdateVersePositions = false;
    runAfterVersePositions();
}

void Book::whenVersePositionsMeasured(std::function<void()> task) {
    if (!task) return;
    if (!mUpdatingVersePositions) {
        task();
        return;
    }
    mAfterVersePositions.push_back(std::move(task));
}

void Book::runAfterVersePositions() {
    // A task may start another measurement and wait again: those wait for that one.
    auto tasks = std::move(mAfterVersePositions);
    mAfterVersePositions.clear();
    for (const auto& task : tasks) task();
}

void Book::startVersePositionsTimeout() {
    cancelVersePositionsTimeout();
    const std::uint64_t generation = ++mVersePositionsGeneration;
    std::weak_ptr<char> alive = mAliveToken.alive;
    Book* self = this;
    // A page whose script fails, or a pane released before the end message arrives, must not
    // leave the book measuring for ever: scroll positions are refused while it measures.
    mVersePositionsTimeoutTask = platform::mainQueue().postDelayed(kVersePositionsTimeout, [alive, self, generation] {
        if (alive.expired() || self->mVersePositionsGeneration != generation) return;
        self->mVersePositionsTimeoutTask = 0;
        if (!self->mUpdatingVersePositions) return;
        KAV_LOG_WARNING("verse positions: no end reported by the page in time; measurement ended");
        self->mUpdatingVersePositions = false;
        self->mNeedToUpdateVersePositions = false;
        self->runAfterVersePositions();
    });
}

void Book::cancelVersePositionsTimeout() {
    if (mVersePositionsTimeoutTask == 0) return;
    platform::mainQueue().cancel(mVersePositionsTimeoutTask);
    mVersePositionsTimeoutTask = 0;
}

void Book::syncVersePositionIndex() const {
    const rizezivor::ElementPositions* list = mVersePositions.get();
    const int size = list ? list->size() : 0;
    if (list == mVersePositionIdsList && size == mVersePositionIdsCount) return;
    mVersePositionIds.clear();
    mVersePositionsSorted = true;
    std::int32_t last = std::numeric_limits<std::int32_t>::min();
    if (list) {
        for (const auto& element : *list) {
            mVersePositionIds.insert(indexKey(element->getId()));
            if (element->getPos() < last) mVersePositionsSorted = false;
            last = std::max(last, element->getPos());
        }
    }
    mVersePositionIdsList = list;
    mVersePositionIdsCount = size;
}

void Book::addVersePosition_id_yTop(const String& id, std::int32_t yTop) {
    if (!mVersePositions || id.isNull()) return;
    if (mVersePositions->size() >= kMaxElementPositions) {
        KAV_LOG_WARNING("verse positions: list full, position of an element dropped");
        return;
    }
    syncVersePositionIndex();
    String key = id;
    if (StringUtils::startsWithDigit(id)) {
        // Each verse once, at its first element: "12a" and "12" both file under "12".
        key = StringUtils::getFirstDigits(id);
        if (mVersePositionIds.count(indexKey(key)) != 0) return;
    }
    const bool sortedAfter =
        mVersePositions->isEmpty() || mVersePositions->get(mVersePositions->size() - 1)->getPos() <= yTop;
    mVersePositions->add(key, yTop);
    mVersePositionIds.insert(indexKey(key));
    mVersePositionsSorted = mVersePositionsSorted && sortedAfter;
    mVersePositionIdsCount = mVersePositions->size();
}

void Book::addSectionHeadingPosition_id_yTop(const String& id, std::int32_t yTop) {
    if (!mSectionHeadingsPositions) return;
    if (mSectionHeadingsPositions->size() >= kMaxElementPositions) {
        KAV_LOG_WARNING("section heading positions: list full, position of an element dropped");
        return;
    }
    mSectionHeadingsPositions->add(id, yTop);
}

std::shared_ptr<rizezivor::ScrollPosition> Book::getCurrentScrollPosition_yPosition(std::int32_t yPosition) const {
    if (mUpdatingVersePositions || !mVersePositions) return nullptr;
    auto position = std::make_shared<rizezivor::ScrollPosition>();
    if (yPosition <= 0) {
        position->setIsAtTop(true);
        return position;
    }
    position->setIsAtTop(false);

    const auto& elements = mVersePositions->items();
    // An element counts when it starts less than 10 pixels above the view or anywhere below
    // it, and is a verse. Positions grow along the list as the page posted them, so the first
    // element low enough is found by halves; a list out of order is walked from the start.
    const std::int64_t threshold = static_cast<std::int64_t>(yPosition) - 10;
    const auto lowEnough = [threshold](const auto& element) { return element->getPos() > threshold; };
    syncVersePositionIndex();
    auto it = mVersePositionsSorted
                  ? std::partition_point(elements.begin(), elements.end(),
                                         [&](const auto& element) { return !lowEnough(element); })
                  : elements.begin();
    for (; it != elements.end(); ++it) {
        if (lowEnough(*it) && StringUtils::startsWithDigit((*it)->getId())) break;
    }
    if (it == elements.end()) return position;

    const auto& first = *it;
    position->setFirstVisibleElementId(first->getId());
    if (it == elements.begin()) return position;
    // Every element before the first that counts was passed over, so the one just before it
    // is the previous element, whether a verse or not.
    const auto& previous = *(it - 1);
    position->setPrevElementId(previous->getId());
    const std::int64_t gap = static_cast<std::int64_t>(first->getPos()) - previous->getPos();
    std::int32_t percent = 0;
    if (gap >= 1) percent = clampToInt32(((static_cast<std::int64_t>(first->getPos()) - yPosition) * 100) / gap);
    position->setPrevShowingPercent(percent);
    return position;
}

}  // namespace app
