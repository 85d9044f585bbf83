// Feeds arbitrary text to the HTML sanitiser, the entity decoder and the tag scanners. A
// fragment written by the sanitiser is bounded by a multiple of what it read (the bound of the
// reader of outside markup, HtmlParsedTree::writtenBound, however much the parser would build).
#include "common/utils/HtmlParsedTree.h"
#include "common/utils/HtmlUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void requireBounded(const common::String& written, std::size_t read) {
    if (written.toUtf8().size() > common::HtmlParsedTree::writtenBound(read)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    const common::String input =
        common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::size_t read = input.toUtf8().size();
    common::HtmlUtils::decodeHtmlEntities(input);
    common::HtmlUtils::escapePlainTextForHtml(input);
    const common::String once = common::HtmlUtils::sanitizeHtmlFragment(input);
    requireBounded(once, read);
    requireBounded(common::HtmlUtils::sanitizeHtmlFragment(once), once.toUtf8().size());
    requireBounded(common::HtmlUtils::sanitizeXhtmlFragment(input), read);
    common::HtmlUtils::removeImgByFilename(input, u"a.png");
    common::HtmlUtils::removeWidthHeightAttributes(input, u"img");
    common::HtmlUtils::extractOgImageFromHtml(input);
    return 0;
}
