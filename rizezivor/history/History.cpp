/*
 * Keeps the items oldest first, so the latest is at the last index and trimming takes from index
 * 0. A place opened by the reader passes the merging overload and then the one that appends a date
 * and reference; the overload for three texts appends directly. Both appending overloads end by
 * trimming.
 */
#include "rizezivor/history/History.h"

#include "rizezivor/library/Reference.h"

namespace rizezivor {

void History::addItem(std::shared_ptr<Reference> reference) {
    addItem(std::move(reference), common::DateUtils::getCurrentDate());
}

void History::addItem(std::shared_ptr<Reference> reference, common::Date now) {
    if (!reference) return;
    if (const auto latest = getLatest()) {
        // This test comes before the one on age, so opening the latest place again keeps its first
        // date.
        if (latest->hasReference() && *latest->getReference() == *reference) return;
        // Whole seconds, as the dates in the file keep them; a latest item dated after now
        // counts as passed through.
        if (latest->hasDate() &&
            std::chrono::duration_cast<std::chrono::seconds>(now - *latest->getDate()) < PASSING_THROUGH) {
            // An age of 4.9 s is cut to 4 and replaces; 5.0 s does not. Only one item goes: with A
            // at 0 s, B at 10 s and A at 12 s, B is removed and the two A items stand side by
            // side.
            removeLatestItem();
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
