#include "rizezivor/history/HistoryHandler.h"

#include "common/lang/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/annotations/ReaderDateFormat.h"
#include "rizezivor/annotations/ReaderXmlText.h"
#include "rizezivor/history/History.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::String;

HistoryHandler::HistoryHandler() = default;

HistoryHandler::~HistoryHandler() = default;

void HistoryHandler::onStartElement(const String& tag, const common::XmlAttributes& attributes) {
    if (tag != u"history-item") return;
    const String date = attributes.getValue(String(u"date"));
    if (common::StringUtils::isBlank(date)) return;
    // Without a history the reading fails here instead of crashing.
    if (!mHistory) throw common::NullPointerException("no history to read into");
    const String ref = ReaderXmlText::decodeAttribute(attributes.getValue(String(u"ref")));
    // One formatter for the whole file: making one costs far more than reading a date.
    if (!mDateFormat) mDateFormat = History::getDateFormat();
    mHistory->addItem(ReaderDateFormat::parse(*mDateFormat, date),
                      std::make_shared<Reference>(common::StringUtils::nullToEmpty(ref)));
}

void HistoryHandler::onEndElement(const String&, const String&) {}

} // namespace rizezivor
