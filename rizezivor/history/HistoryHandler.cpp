#include "rizezivor/history/HistoryHandler.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/annotations/ReaderDateFormat.h"
#include "rizezivor/annotations/ReaderXmlText.h"
#include "rizezivor/history/History.h"
#include "rizezivor/history/HistoryDateText.h"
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
    mHistory->addItem(readDate(date), std::make_shared<Reference>(common::StringUtils::nullToEmpty(ref)));
}

std::optional<common::Date> HistoryHandler::readDate(const String& text) {
    if (const auto plain = HistoryDateText::read(text.view())) return plain;
    // One formatter for the rest of the file, made only for a text of another form: making one
    // costs far more than reading a date, and opens ICU's locale and time zone data.
    if (!mDateFormat) mDateFormat = History::getDateFormat();
    return ReaderDateFormat::parse(*mDateFormat, text);
}

void HistoryHandler::onEndElement(const String&, const String&) {}

} // namespace rizezivor
