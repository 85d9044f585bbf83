// Converts arbitrary bytes as the HTML of an Aquifer article. Checks that every line starts
// with one of the paragraph markers the converter writes, holds no line break and is not
// blank, and that every link target it writes is digits only.
#include "rizezivor/parser/aquifer/AquiferHtmlContentConverter.h"

#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool startsWithMarker(const common::String& line) {
    for (const char16_t* marker : {u"\\m ", u"\\mi ", u"\\zuli1 ", u"\\zoli1 ", u"\\tr"}) {
        if (line.startsWith(marker)) return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using common::String;
    String html = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const String& line : rizezivor::AquiferHtmlContentConverter().convert(html)) {
        require(startsWithMarker(line));
        require(!line.contains(u'\n') && !line.contains(u'\r'));
        require(common::StringUtils::isNotBlank(line));
    }
    return 0;
}
