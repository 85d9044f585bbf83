/*
 * Turns date texts into moments for History, trying the plain reader first and building an ICU
 * formatter only when that gives none.
 */
#include "rizezivor/history/History.h"

#include "rizezivor/annotations/ReaderDateFormat.h"
#include "rizezivor/history/HistoryDateText.h"

namespace rizezivor {

std::unique_ptr<icu::SimpleDateFormat> History::getDateFormat() {
    return ReaderDateFormat::create(HistoryItem::DATE_FORMAT);
}

std::optional<common::Date> History::getDateFromString(const common::String& text) {
    if (const auto plain = HistoryDateText::read(text.view())) return plain;
    // Each call that gets here builds its own formatter; HistoryHandler keeps one instead.
    return ReaderDateFormat::parse(*getDateFormat(), text);
}

} // namespace rizezivor
