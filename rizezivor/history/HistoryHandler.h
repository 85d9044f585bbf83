#pragma once

#include "common/dates/DateUtils.h"
#include "common/xml/XmlHandler.h"

#include <memory>
#include <optional>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace rizezivor {

class History;

/// The content handler of the history file: every "history-item" element with a non-blank
/// date attribute becomes an item, in file order.
class HistoryHandler : public common::XmlHandler {
public:
    HistoryHandler();
    ~HistoryHandler() override;

    void setHistory(std::shared_ptr<History> history) { mHistory = std::move(history); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    std::optional<common::Date> readDate(const common::String& text);

    std::shared_ptr<History> mHistory;
    std::unique_ptr<icu::SimpleDateFormat> mDateFormat;
};

} // namespace rizezivor
