// Reads arbitrary bytes as the HTML of an online chapter: the reader must never crash, must
// give a chapter exactly when it read the whole page, must say why when it fails, and every
// "<" in a paragraph's text must open one of the tags it writes itself (text from the page
// never turns into markup). Its USFM lines, made as the app makes them, hold only markers of
// the standard table: the chapter's own "\c" first, verses only with a verse number.
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/usx/UsxToUsfmConverter.h"
#include "rizezivor/parser/youversion/YouVersionHtmlHandler.h"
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

const rizezivor::Markers& standardMarkers() {
    static const rizezivor::Markers markers = [] {
        rizezivor::Markers table;
        table.addDefaultUsfmMarkers();
        return table;
    }();
    return markers;
}

/// Every backslash opens a marker of the table ("+" for nesting, "*" for the end); "\c" only
/// on the first line, "\v" only before a verse number.
void checkUsfmLine(const common::String& line, bool first) {
    const std::u16string_view view = line.view();
    for (std::size_t i = view.find(u'\\'); i != std::u16string_view::npos; i = view.find(u'\\', i + 1)) {
        std::size_t start = i + 1 < view.size() && view[i + 1] == u'+' ? i + 2 : i + 1;
        std::size_t end = start;
        while (end < view.size() && view[end] != u' ' && view[end] != u'*' && view[end] != u'\\') ++end;
        const common::String name(view.substr(start, end - start));
        if (name.isEmpty() || !standardMarkers().getFromName(name)) std::abort();
        if (name == u"c" && !(first && i == 0)) std::abort();
        if (name == u"v" && end < view.size() && view[end] == u' ') {
            std::size_t numberEnd = view.find(u' ', end + 1);
            const common::String number(view.substr(end + 1, numberEnd == std::u16string_view::npos
                                                                    ? std::u16string_view::npos
                                                                    : numberEnd - end - 1));
            if (!rizezivor::YouVersionHtmlHandler::isVerseNumber(number)) std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rizezivor::YouVersionHtmlParser parser;
    parser.setChapterNumber(7);
    // As the app reads a chapter: the page's backslashes are text.
    const bool ok = parser.parseString(
        common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)).replace(u'\\', u'\u29F5'));
    const auto chapter = parser.getChapter();
    if (!ok) {
        if (chapter || common::StringUtils::isBlank(parser.getErrorMessage())) std::abort();
        return 0;
    }
    if (!chapter || chapter->getChapterNumber() != 7) std::abort();
    for (const auto& para : chapter->getParas()) checkParaText(para->getText());
    const common::StringList lines = rizezivor::UsxToUsfmConverter().getUsfmFromUsxChapter(*chapter);
    for (std::size_t i = 0; i < lines.size(); ++i) checkUsfmLine(lines[i], i == 0);
    return 0;
}
