#pragma once

#include "common/text/String.h"
#include "common/writer/XmlWriter.h"

namespace rizezivor {

class History;

/// Writes the history file: "<history>" with one "history-item" element (date and dotted
/// reference) per item, oldest first. Attribute values are escaped; an item without a date
/// is written without the date attribute (the reader then skips it).
class HistoryWriter : public common::XmlWriter {
public:
    HistoryWriter() = default;

    common::String getHistoryXml(const History& history);
};

} // namespace rizezivor
