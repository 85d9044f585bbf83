#pragma once

#include "common/text/String.h"
#include "common/writer/XmlWriter.h"

namespace rizezivor {

class History;

/// Writes the history file: "<history>" with one "history-item" element (date and dotted
/// reference) per item, oldest first. Attribute values are escaped; an item without a date
/// gets the date text UndatedText, which the reader reads as an item without a date.
class HistoryWriter : public common::XmlWriter {
public:
    static constexpr const char16_t* UndatedText = u"none";

    HistoryWriter() = default;

    common::String getHistoryXml(const History& history);
};

} // namespace rizezivor
