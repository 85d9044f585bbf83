// Feeds arbitrary text to the markdown link processing of the page writers and to the
// script and CSS string escapers, and checks that no input can open markup or leave a string.
#include "common/writer/BaseWriter.h"
#include "common/writer/PageEscapes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Makes the inherited link methods callable from the entry point. Each export type gets a writer
// of its own, whose plain-text link output is searched for script tags and script addresses; the
// other link calls need only return. The escapers are static, so they run once per input, after
// that loop.
class FuzzWriter : public common::BaseWriter {
public:
    using BaseWriter::BaseWriter;
    using BaseWriter::processMarkdownLinks;
    using BaseWriter::processMarkdownLinksInPlainText;
    using BaseWriter::removeMarkdownLinks;
    using BaseWriter::startHtml;
};

void check(bool condition) {
    if (!condition) std::abort();
}

bool containsAny(const common::String& text, std::u16string_view characters) {
    for (char16_t c : text) {
        if (characters.find(c) != std::u16string_view::npos) return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    const common::String input =
        common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    for (common::ExportType type : common::ExportType::values()) {
        FuzzWriter writer(type);
        writer.startHtml();
        const common::String html = writer.processMarkdownLinksInPlainText(input, u"text");
        // Lower case lets one search find mixed spellings too, such as JavaScript.
        const common::String lower = html.toLowerCase();
        check(!lower.contains(u"<script"));
        check(!lower.contains(u"href=\"javascript") && !lower.contains(u"src=\"javascript"));
        writer.processMarkdownLinks(input, u"");
        writer.removeMarkdownLinks(input);
    }
    // U+2028 and U+2029 are line terminators in JavaScript, and older engines end a string literal
    // at them just as at a line feed.
    check(!containsAny(common::PageEscapes::escapeJsString(input), u"<>\n\r\u2028\u2029"));
    check(!containsAny(common::PageEscapes::escapeCssString(input), u"'\"<>&;(){}\n"));
    common::PageEscapes::getUrlScheme(input);
    return 0;
}
