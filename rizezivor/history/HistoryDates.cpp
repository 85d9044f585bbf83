#include "rizezivor/history/History.h"

#include "rizezivor/annotations/ReaderDateFormat.h"

namespace rizezivor {

void History::addItem(const std::optional<common::Date>& date, std::shared_ptr<Reference> reference) {
    auto item = std::make_shared<HistoryItem>();
    item->setDate(date);
    item->setReference(std::move(reference));
    add(std::move(item));
    removeOlderItems();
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
