// Reads arbitrary bytes as verse-of-the-day lines: reading never crashes, and from the second
// writing on the lines stay the same (a first writing may turn letters that are no category
// into a trailing space, which reads back as any day).
#include "rizezivor/verseoftheday/VersesOfTheDay.h"

#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String text = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const common::StringList lines = common::StringUtils::splitByNewLine(text);
    rizezivor::VersesOfTheDay verses;
    verses.readFromStringList(&lines);
    const common::StringList written = verses.toStringList();
    rizezivor::VersesOfTheDay again;
    again.readFromStringList(&written);
    const common::StringList second = again.toStringList();
    rizezivor::VersesOfTheDay third;
    third.readFromStringList(&second);
    if (third.toStringList() != second) std::abort();
    const rizezivor::Verses references(&lines);
    common::StringList referenceLines;
    rizezivor::VersesOfTheDay::addToStringList(referenceLines, &references);
    return 0;
}
