// Reads arbitrary bytes as the lines of a song index: the reader must never crash, it must
// split each line as the index pattern does, what it writes must read back the same, and
// sorting must hold up.
#include "rizezivor/library/SongItem.h"
#include "rizezivor/library/SongItems.h"

#include "common/text/Regex.h"
#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using common::String;
using common::StringUtils;
using rizezivor::SongItem;
using rizezivor::SongItems;

bool sameItem(const SongItem& a, const SongItem& b) {
    return a.getNumber() == b.getNumber() && a.getTitle() == b.getTitle() &&
           a.getPublishedCharacter() == b.getPublishedCharacter();
}

// The reader against the pattern it stands for.
void checkAgainstPattern(const String& line, const std::shared_ptr<SongItem>& item) {
    static const common::Regex pattern = common::Regex::compile(u"(.*?)(?:\\|(.*))?\\t(.*)");
    common::Matcher matcher = pattern.matcher(line);
    if (!matcher.find()) {
        if (item) std::abort();
        return;
    }
    if (!item) std::abort();
    SongItem expected;
    expected.setNumber(StringUtils::getIntFromString(matcher.group(1)));
    String published = matcher.group(2);
    if (StringUtils::isNotBlank(published)) expected.setPublishedCharacter(published);
    expected.setTitle(matcher.group(3));
    if (!sameItem(*item, expected)) std::abort();
}

// An item written back reads back as itself (its texts hold no line end: they come from one line).
void checkRoundTrip(const SongItem& item) {
    auto again = SongItems::parseLine(SongItems::toLine(item));
    if (!again || !sameItem(*again, item)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    common::StringList lines = StringUtils::splitByNewLine(text);
    SongItems items;
    items.addFromStringList(lines);
    for (const String& line : lines) {
        auto item = SongItems::parseLine(line);
        checkAgainstPattern(line, item);
        if (item) checkRoundTrip(*item);
    }
    items.sort();
    return 0;
}
