#pragma once

#include "common/xml/XmlParser.h"

#include <memory>

namespace rizezivor {

class History;

/// Reads a history file into a history: set the history, then the input, then parse.
class HistoryParser : public common::XmlParser {
public:
    HistoryParser() = default;

    const std::shared_ptr<History>& getHistory() const noexcept { return mHistory; }
    void setHistory(std::shared_ptr<History> history) { mHistory = std::move(history); }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<History> mHistory;
};

} // namespace rizezivor
