// Reads arbitrary bytes as a history file, writes what was read and reads that again: the
// writer's document always reads whole, with the same places and dates in the same order
// (items without a date too), and never more than the most items.
#include "rizezivor/history/History.h"
#include "rizezivor/history/HistoryParser.h"
#include "rizezivor/history/HistoryWriter.h"
#include "rizezivor/library/Reference.h"

#include "common/text/String.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

using rizezivor::History;

void require(bool condition) {
    if (!condition) std::abort();
}

std::shared_ptr<History> readHistory(const std::string& bytes, bool& whole) {
    auto history = std::make_shared<History>();
    rizezivor::HistoryParser parser;
    parser.setHistory(history);
    std::istringstream stream(bytes);
    parser.setInputStream(stream);
    whole = parser.parse();
    return history;
}

common::String dateText(const std::optional<common::Date>& date) {
    if (!date) return common::String();
    auto format = History::getDateFormat();
    icu::UnicodeString text;
    format->format(static_cast<UDate>(date->time_since_epoch().count()), text);
    return common::String(std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The plain dates go through the C library's zone, the others through ICU's: both in UTC.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bool whole = false;
    auto read = readHistory(std::string(reinterpret_cast<const char*>(data), size), whole);
    require(read->size() <= History::DEFAULT_MAX_ITEMS);
    rizezivor::HistoryWriter writer;
    auto again = readHistory(writer.getHistoryXml(*read).toUtf8(), whole);
    require(whole);
    require(again->size() == read->size());
    for (int next = 0; next < read->size(); ++next) {
        const auto& item = read->get(next);
        const auto& reread = again->get(next);
        require(reread->hasDate() == item->hasDate());
        require(dateText(reread->getDate()) == dateText(item->getDate()));
        require(reread->getReference()->getUsfmReferenceString() == item->getReference()->getUsfmReferenceString());
    }
    return 0;
}
