#include "rizezivor/library/SongItems.h"

#include "rizezivor/library/SongItemCompare.h"

#include "common/text/StringUtils.h"

#include <algorithm>
#include <optional>

namespace rizezivor {

using common::String;
using common::StringList;
using common::StringUtils;

namespace {

// The characters that end a line for the index pattern: none of its parts reaches across one.
bool isLineTerminator(char16_t c) noexcept {
    return (c >= u'\n' && c <= u'\r') || c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
}

struct LineParts {
    int numberEnd;       // end of the number part, which starts at the segment start
    int publishedStart;  // -1 when no "|" follows the number part
    int publishedEnd;
    int titleStart;
    int titleEnd;
};

// Splits one terminator-free stretch [start, end) of the line as the pattern
// "(.*?)(?:\|(.*))?\t(.*)" does: the number part runs to the first "|" or tab, whichever
// comes first; after a "|", the published character runs to the last tab and the title
// follows that tab; without one, the title is everything after the first tab.
std::optional<LineParts> splitStretch(const String& line, int start, int end) {
    int firstTab = -1;
    int lastTab = -1;
    int firstBar = -1;
    for (int i = start; i < end; ++i) {
        char16_t c = line[static_cast<std::size_t>(i)];
        if (c == u'\t') {
            if (firstTab < 0) firstTab = i;
            lastTab = i;
        } else if (c == u'|' && firstBar < 0) {
            firstBar = i;
        }
    }
    if (firstTab < 0) return std::nullopt;
    if (firstBar >= 0 && firstBar < firstTab) return LineParts{firstBar, firstBar + 1, lastTab, lastTab + 1, end};
    return LineParts{firstTab, -1, -1, firstTab + 1, end};
}

} // namespace

std::shared_ptr<SongItem> SongItems::parseLine(const String& line) {
    int length = line.length();
    int start = 0;
    while (start <= length) {
        int end = start;
        while (end < length && !isLineTerminator(line[static_cast<std::size_t>(end)])) ++end;
        if (auto parts = splitStretch(line, start, end)) {
            auto item = std::make_shared<SongItem>();
            item->setNumber(StringUtils::getIntFromString(line.substring(start, parts->numberEnd)));
            if (parts->publishedStart >= 0) {
                String published = line.substring(parts->publishedStart, parts->publishedEnd);
                if (StringUtils::isNotBlank(published)) item->setPublishedCharacter(published);
            }
            item->setTitle(line.substring(parts->titleStart, parts->titleEnd));
            return item;
        }
        start = end + 1;
    }
    return nullptr;
}

String SongItems::toLine(const SongItem& item) {
    String line = String::number(item.getNumber());
    if (item.hasPublishedCharacter()) line.append(u'|').append(item.getPublishedCharacter());
    line.append(u'\t').append(StringUtils::nullToEmpty(item.getTitle()));
    return line;
}

void SongItems::addFromStringList(const StringList& lines) {
    for (const String& line : lines) {
        if (auto item = parseLine(line)) add(std::move(item));
    }
}

StringList SongItems::toStringList() const {
    StringList lines;
    lines.reserve(mItems.size());
    for (const auto& item : mItems) lines.push_back(toLine(*item));
    return lines;
}

void SongItems::sort() {
    if (isEmpty()) return;
    sort(SongItemCompare(nullptr));
}

void SongItems::sort(const SongItemCompare& comparator) {
    if (isEmpty()) return;
    std::stable_sort(mItems.begin(), mItems.end(),
                     [&comparator](const Ptr& a, const Ptr& b) { return comparator.compare(*a, *b) < 0; });
}

} // namespace rizezivor
