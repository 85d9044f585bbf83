#include "rizezivor/history/HistoryHandler.h"

#include "common/lang/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/history/History.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::String;

void HistoryHandler::onStartElement(const String& tag, const common::XmlAttributes& attributes) {
    if (tag != u"history-item") return;
    const String date = attributes.getValue(String(u"date"));
    if (common::StringUtils::isBlank(date)) return;
    if (!mHistory) throw common::NullPointerException("no history to read into");
    const String ref = attributes.getValue(String(u"ref"));
    mHistory->addItem(History::getDateFromString(date),
                      std::make_shared<Reference>(common::StringUtils::nullToEmpty(ref)));
}

void HistoryHandler::onEndElement(const String&, const String&) {}

} // namespace rizezivor
