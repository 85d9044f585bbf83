#include "rizezivor/history/History.h"

#include "rizezivor/annotations/ReaderDateFormat.h"

namespace rizezivor {

std::unique_ptr<icu::SimpleDateFormat> History::getDateFormat() {
    return ReaderDateFormat::create(HistoryItem::DATE_FORMAT);
}

std::optional<common::Date> History::getDateFromString(const common::String& text) {
    return ReaderDateFormat::parse(*getDateFormat(), text);
}

} // namespace rizezivor
