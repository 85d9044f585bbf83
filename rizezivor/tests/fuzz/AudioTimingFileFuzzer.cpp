// Reads arbitrary bytes as a timing file: lines starting with "@" name the chapter's verse
// numbers, the others are the file's lines. Checks that every timing the file gives is found
// again at its own start, and that the labels written back read as the same labels.
#include "rizezivor/audio/AudioTimingParser.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using common::String;
using common::StringList;
using common::StringUtils;

void require(bool condition) {
    if (!condition) std::abort();
}

// The timing found at a position with audio always plays at that position.
void checkPositions(rizezivor::Timings& timings) {
    for (int i = 0; i < timings.size(); ++i) {
        const std::int32_t start = timings.get(i)->getStart();
        if (!timings.get(i)->hasDuration()) continue;
        const auto found = timings.getCurrentTiming(start);
        require(found && found->getStart() <= start && start < found->getEnd());
    }
}

// A label such as 3ab (verse 3, letters ab) reads as verse 3a when the chapter has a lettered
// verse 3a: the format itself cannot tell them apart, so such labels are not compared.
bool isAmbiguousWithALetteredVerse(const rizezivor::Timing& timing, const StringList& verses) {
    for (const String& verse : verses) {
        if (rizezivor::AudioTimingParser::containsVerseSegments(verse) && verse != timing.getVerse() &&
            verse.startsWith(timing.getVerse())) {
            return true;
        }
    }
    return false;
}

// Any other label the reader built reads back, on its own, as the same label.
void checkLabels(const rizezivor::Timings& timings, const StringList& verses) {
    rizezivor::AudioTimingParser parser;
    for (const auto& timing : timings) {
        const String label = timing->getLabel();
        if (StringUtils::isBlank(label) || isAmbiguousWithALetteredVerse(*timing, verses)) continue;
        rizezivor::AudioInfo again;
        parser.loadTimingsFromStringList({String(u"0\t1\t") + label}, again, &verses);
        require(again.getTimings()->size() == 1);
        require(again.getTimings()->get(0)->getLabel() == label);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    StringList verses;
    StringList lines;
    for (const String& line : StringUtils::splitByNewLine(text)) {
        if (line.startsWith(u"@")) {
            verses.push_back(line.substring(1));
        } else {
            lines.push_back(line);
        }
    }
    rizezivor::AudioInfo info;
    rizezivor::AudioTimingParser().loadTimingsFromStringList(lines, info, &verses);
    rizezivor::Timings& timings = *info.getTimings();
    checkPositions(timings);
    checkLabels(timings, verses);
    (void)timings.getLinesForTimingFile();
    (void)timings.hasExtraPhraseEndChars();
    (void)rizezivor::AudioTimingParser().getFirstTiming(&lines);
    return 0;
}
