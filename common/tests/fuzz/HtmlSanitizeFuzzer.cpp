// Feeds arbitrary text to the HTML sanitiser, the entity decoder and the tag scanners.
#include "common/utils/HtmlUtils.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    const common::String input =
        common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    common::HtmlUtils::decodeHtmlEntities(input);
    common::HtmlUtils::escapePlainTextForHtml(input);
    common::HtmlUtils::sanitizeHtmlFragment(common::HtmlUtils::sanitizeHtmlFragment(input));
    common::HtmlUtils::sanitizeXhtmlFragment(input);
    common::HtmlUtils::removeImgByFilename(input, u"a.png");
    common::HtmlUtils::removeWidthHeightAttributes(input, u"img");
    common::HtmlUtils::extractOgImageFromHtml(input);
    return 0;
}
