// Reads arbitrary bytes as lines of pairs of eight-digit Aquifer references. Checks that a
// range is made exactly when the start names a book, that it starts with that book and its
// chapter, and that a USFM start written from the decoded parts gives the same start again.
#include "rizezivor/parser/aquifer/AquiferPassageRef.h"

#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using common::String;
    using rizezivor::AquiferPassageRef;
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const String& line : common::StringUtils::splitByNewLine(text)) {
        common::StringList refs = common::StringUtils::split(line, u' ');
        String start = refs.empty() ? String(u"") : refs[0];
        String end = refs.size() > 1 ? refs[1] : String(u"");
        String range = AquiferPassageRef::formatUsfmRangeFromRawRefs(start, end);
        AquiferPassageRef::Parts parts = AquiferPassageRef::decodeRawRef(start);
        require(range.isEmpty() == common::StringUtils::isBlank(parts[0]));
        if (range.isEmpty()) continue;
        require(range.startsWith(parts[0] + u" " + parts[1].view()));
        AquiferPassageRef ref;
        ref.setStartRefUsfm(parts[0] + u" " + parts[1].view() + u":" + parts[2].view());
        require(ref.getStartBookCode() == parts[0]);
        require(ref.getStartChapter() == common::StringUtils::parseToInt(parts[1], 0));
    }
    return 0;
}
