// Reads arbitrary bytes as an illustrated book: the reader must never crash, every chapter it
// makes is a whole story page, and read back by an HTML5 parser as a browser reads it, no page
// holds a script, frame or plug-in element, an event attribute or a script address, whatever
// the book held (also in its head, and in a tag cut short at its end).
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/petal/PetalBookParser.h"

#include "common/text/String.h"

#include <gumbo.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

std::string lowered(std::string_view text) {
    std::string result;
    for (char c : text) result.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return result;
}

bool isScriptAddress(std::string_view value) {
    std::string address;
    for (char c : value) {
        if (c == '\t' || c == '\n' || c == '\r' || (address.empty() && static_cast<unsigned char>(c) <= 0x20)) continue;
        address.push_back(c);
    }
    address = lowered(address);
    return address.rfind("javascript:", 0) == 0 || address.rfind("vbscript:", 0) == 0 ||
           address.rfind("data:text/html", 0) == 0;
}

void requireNothingActive(const GumboNode& node) {
    if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE) return;
    const GumboElement& element = node.v.element;
    for (GumboTag active : {GUMBO_TAG_SCRIPT, GUMBO_TAG_NOSCRIPT, GUMBO_TAG_IFRAME, GUMBO_TAG_FRAME, GUMBO_TAG_FRAMESET,
                            GUMBO_TAG_OBJECT, GUMBO_TAG_EMBED, GUMBO_TAG_APPLET}) {
        require(element.tag != active);
    }
    for (unsigned int i = 0; i < element.attributes.length; ++i) {
        const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[i]);
        require(lowered(attribute.name).rfind("on", 0) != 0);
        require(!isScriptAddress(attribute.value));
    }
    for (unsigned int i = 0; i < element.children.length; ++i) {
        requireNothingActive(*static_cast<const GumboNode*>(element.children.data[i]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String html = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    auto book = std::make_shared<rizezivor::Book>();
    rizezivor::PetalBookParser(book).addChaptersFromPetalBook(html, nullptr);
    for (const auto& chapter : book->getChapters()) {
        const common::String& page = chapter->getContentHtml();
        require(page.startsWith(u"<html>\n<head><meta http-equiv=\"Content-Security-Policy\""));
        require(page.endsWith(u"\n</body>\n</html>"));
        const std::string text = page.toUtf8();
        GumboOptions options = kGumboDefaultOptions;
        options.max_errors = 0;
        GumboOutput* output = gumbo_parse_with_options(&options, text.data(), text.size());
        requireNothingActive(*output->root);
        gumbo_destroy_output(&options, output);
    }
    return 0;
}
