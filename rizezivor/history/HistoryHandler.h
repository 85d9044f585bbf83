#pragma once

#include "common/xml/XmlHandler.h"

#include <memory>

namespace rizezivor {

class History;

/// The content handler of the history file: every "history-item" element with a non-blank
/// date attribute becomes an item, in file order.
class HistoryHandler : public common::XmlHandler {
public:
    HistoryHandler() = default;

    void setHistory(std::shared_ptr<History> history) { mHistory = std::move(history); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    std::shared_ptr<History> mHistory;
};

} // namespace rizezivor
