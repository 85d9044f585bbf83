// Reads arbitrary bytes as an Aquifer metadata document. Checks that no text of the records
// is null and that every article is filed under its own content id, once.
#include "rizezivor/parser/aquifer/AquiferMetadataParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using common::String;
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    auto metadata = rizezivor::AquiferMetadataParser().parse(text);
    require(metadata != nullptr);
    auto& info = metadata->getResourceMetadata();
    require(!info.getTitle().isNull() && !info.getOrder().isNull());
    for (const String& language : info.getLocalizations()) require(!language.isNull());
    std::set<std::u16string> ids;
    for (const auto& [id, article] : metadata->getArticleMetadata()) {
        require(id == article->getContentId());
        require(ids.insert(std::u16string(id.view())).second);
    }
    return 0;
}
