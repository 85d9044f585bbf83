// Reads arbitrary bytes as the HTML of an online chapter: the reader must never crash, must
// give a chapter exactly when it read the whole page, must say why when it fails, and every
// "<" in a paragraph's text must open one of the tags it writes itself (text from the page
// never turns into markup).
#include "rizezivor/parser/youversion/YouVersionHtmlParser.h"

#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool startsOwnTag(std::u16string_view rest) {
    static constexpr std::array<std::u16string_view, 5> TAGS = {
        u"<verse number=\"", u"<note caller=\"+\" style=\"", u"</note>", u"<char style=\"", u"</char>"};
    for (std::u16string_view tag : TAGS) {
        if (rest.substr(0, tag.size()) == tag) return true;
    }
    return false;
}

void checkParaText(const common::String& text) {
    if (text.isNull()) std::abort();
    std::u16string_view view = text.view();
    for (std::size_t i = view.find(u'<'); i != std::u16string_view::npos; i = view.find(u'<', i + 1)) {
        if (!startsOwnTag(view.substr(i))) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rizezivor::YouVersionHtmlParser parser;
    parser.setChapterNumber(7);
    const bool ok = parser.parseString(
        common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
    const auto chapter = parser.getChapter();
    if (!ok) {
        if (chapter || common::StringUtils::isBlank(parser.getErrorMessage())) std::abort();
        return 0;
    }
    if (!chapter || chapter->getChapterNumber() != 7) std::abort();
    for (const auto& para : chapter->getParas()) checkParaText(para->getText());
    return 0;
}
