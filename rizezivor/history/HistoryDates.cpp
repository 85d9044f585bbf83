#include "rizezivor/history/History.h"

#include "rizezivor/annotations/ReaderDateFormat.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

void History::addItem(const std::optional<common::Date>& date, std::shared_ptr<Reference> reference) {
    auto item = std::make_shared<HistoryItem>();
    item->setDate(date);
    item->setReference(std::move(reference));
    add(std::move(item));
    removeOlderItems();
}

void History::addItem(std::shared_ptr<Reference> reference, common::Date now) {
    if (!reference) return;
    if (!isEmpty()) {
        const auto& last = get(size() - 1);
        if (last->hasReference() && *last->getReference() == *reference) return;
        // Whole seconds, as the dates in the file keep them.
        if (last->hasDate() &&
            std::chrono::duration_cast<std::chrono::seconds>(now - *last->getDate()) < PASSING_THROUGH) {
            removeAt(size() - 1);
        }
    }
    addItem(std::optional<common::Date>(now), std::move(reference));
}

void History::addItem(std::shared_ptr<Reference> reference) {
    addItem(std::move(reference), std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()));
}

void History::removeOlderItems() {
    // A negative maximum keeps nothing, like zero.
    while (size() > 0 && size() > mMaxItems) removeAt(0);
}

std::unique_ptr<icu::SimpleDateFormat> History::getDateFormat() {
    return ReaderDateFormat::create(HistoryItem::DATE_FORMAT);
}

std::optional<common::Date> History::getDateFromString(const common::String& text) {
    return ReaderDateFormat::parse(*getDateFormat(), text);
}

} // namespace rizezivor
