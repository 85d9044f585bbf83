// Feeds arbitrary bytes to the EPUB package-document reader as a text.
#include "common/writer/epub/EpubContentParser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// Parses the bytes into a shared content object, then traps unless each spine item, looked up by
// its pointer, is among the content items, even when the text was malformed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto content = std::make_shared<common::EpubContent>();
    common::EpubContentParser parser(content);
    parser.parseString(common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
    for (const auto& item : content->getSpineItems()) {
        if (!content->getContentItems().contains(item.get())) __builtin_trap();
    }
    return 0;
}
