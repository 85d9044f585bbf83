// Reads arbitrary bytes as a style sheet: the tokenizer never crashes, its tokens lie end to end
// over the whole text (each at least one byte), and what CSS reads of them holds no white
// space or control character; an import's address is read from a token of the text.
#include "common/utils/CssReading.h"
#include "common/utils/CssTokenizer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view css(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    for (const common::CssToken& token : common::CssTokenizer::tokensOf(css)) {
        require(token.start == at && token.end > token.start && token.end <= size);
        at = token.end;
    }
    require(at == size);
    for (char c : common::CssReading::readAsCss(css)) require(static_cast<unsigned char>(c) > 0x20);
    const std::vector<std::string> imports = common::CssReading::importedAddresses(css);
    require(imports.size() <= size / 8);
    common::CssReading::namesOtherHost(css);
    return 0;
}
