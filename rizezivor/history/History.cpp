#include "rizezivor/history/History.h"

#include "rizezivor/library/Reference.h"

namespace rizezivor {

void History::addItem(std::shared_ptr<Reference> reference) {
    addItemAt(std::move(reference), common::DateUtils::getCurrentDate());
}

void History::addItemAt(std::shared_ptr<Reference> reference, common::Date now) {
    if (const auto latest = getLatest()) {
        const auto& latestReference = latest->getReference();
        const bool samePlace = latestReference && reference ? *latestReference == *reference
                                                            : latestReference == reference;
        if (samePlace) return;
        if (latest->hasDate()) {
            const std::int64_t seconds = common::DateUtils::getDateDifference(*latest->getDate(), now,
                                                                              common::TimeUnit::SECONDS);
            if (seconds < MERGE_SECONDS) removeLatestItem();
        }
    }
    addItem(std::optional<common::Date>(now), std::move(reference));
}

void History::addItem(const std::optional<common::Date>& date, std::shared_ptr<Reference> reference) {
    auto item = std::make_shared<HistoryItem>();
    item->setDate(date);
    item->setReference(std::move(reference));
    add(std::move(item));
    removeOlderItems();
}

void History::addItem(const common::String& id, const common::String& date, const common::String& reference) {
    auto item = std::make_shared<HistoryItem>();
    item->setId(id);
    item->setDate(getDateFromString(date));
    item->setReference(std::make_shared<Reference>(reference));
    add(std::move(item));
    removeOlderItems();
}

std::shared_ptr<HistoryItem> History::getLatest() const { return isEmpty() ? nullptr : get(size() - 1); }

std::optional<common::Date> History::getLatestDate() const {
    const auto latest = getLatest();
    return latest ? latest->getDate() : std::nullopt;
}

void History::removeLatestItem() {
    if (!isEmpty()) removeAt(size() - 1);
}

void History::removeOlderItems() {
    while (size() > 0 && size() > mMaxItems) removeAt(0);
}

} // namespace rizezivor
