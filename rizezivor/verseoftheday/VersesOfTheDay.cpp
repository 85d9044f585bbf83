#include "rizezivor/verseoftheday/VersesOfTheDay.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// Years up to this one are yearly verses that keep their year.
constexpr int kLastYearlyYear = 2000;

const common::Regex& datedLinePattern() {
    static const common::Regex pattern =
        common::Regex::compile(u"(?:(\\d+)-)?(\\d+)-(\\d*) ([\\w\\d.-]+)([+ \\w]*)");
    return pattern;
}

} // namespace

void VersesOfTheDay::readFromStringList(const common::StringList* lines) {
    if (!lines) return;
    clear();
    for (const String& line : *lines) {
        if (StringUtils::isBlank(line)) continue;
        common::Matcher matcher = datedLinePattern().matcher(line);
        if (!matcher.find()) continue;
        const String yearText = matcher.group(1);
        const int year = StringUtils::isBlank(yearText) ? 0 : StringUtils::getIntFromString(yearText);
        const common::YearMonthDay date(year, StringUtils::getIntFromString(matcher.group(2)),
                                        StringUtils::getIntFromString(matcher.group(3)));
        auto verse = std::make_shared<Verse>(date, matcher.group(4), matcher.group(5));
        (year > kLastYearlyYear ? mSpecialDateVerses : mYearVerses).add(verse);
    }
}

common::StringList VersesOfTheDay::toStringList() const {
    common::StringList lines;
    addToStringList(lines, &mYearVerses);
    addToStringList(lines, &mSpecialDateVerses);
    return lines;
}

void VersesOfTheDay::addToStringList(common::StringList& lines, const Verses* verses) {
    if (!verses) return;
    for (const auto& verse : *verses) lines.push_back(verse->toLine());
}

} // namespace rizezivor
