// Reads arbitrary bytes as an Aquifer content document. Checks that no text of an article or
// of its associations is null, that a passage range is made only when its start names a book,
// and converts each article's HTML.
#include "rizezivor/parser/aquifer/AquiferContentParser.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using common::String;
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& item : rizezivor::AquiferContentParser().parse(text)) {
        require(!item->getContentId().isNull() && !item->getTitle().isNull() && !item->getContent().isNull());
        for (const auto& ref : item->getPassageRefs()) {
            require(!ref->getStartRef().isNull() && !ref->getEndRefUsfm().isNull());
            String range = ref->getUsfmReferenceString();
            require(range.isEmpty() || common::StringUtils::isNotBlank(ref->getStartBookCode()));
        }
        for (const auto& tag : item->getAcaiTags()) require(!tag->getPreferredLabel().isNull());
        (void)rizezivor::AquiferHtmlContentConverter().convert(item->getContent());
    }
    return 0;
}
