// Reads arbitrary bytes as a Markdown ingredient: the SFM lines and the plain text are made in
// bounded time without a crash, every SFM line starts with a marker, no "\img" line names a
// file outside the bundle's folder, and past a line's own marker every backslash is either
// one of the formatting's markers or a typed one with a word joiner after it.
#include "rizezivor/parser/burrito/BurritoMarkdownUtils.h"
#include "rizezivor/parser/burrito/BurritoMdToSfmConverter.h"

#include "common/io/ContainedPath.h"
#include "common/text/Exceptions.h"
#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void requireTypedBackslashesJoined(const common::String& line) {
    const std::u16string_view view = line.view();
    const std::size_t text = view.find(u' ');
    if (text == std::u16string_view::npos || line.startsWith(u"\\img ")) return;
    for (std::size_t i = view.find(u'\\', text); i != std::u16string_view::npos; i = view.find(u'\\', i + 1)) {
        const std::u16string_view rest = view.substr(i + 1);
        bool made = false;
        // The formatting writes only these names (the bold pass may take the star of a closing
        // "\bdit*" for Markdown, as its pattern reads).
        for (std::u16string_view marker : {u"bdit", u"bd", u"it"}) {
            made = made || rest.substr(0, marker.size()) == marker;
        }
        if (!made && (rest.empty() || rest[0] != u'\u2060')) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String text = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const common::StringList lines = common::StringUtils::splitByNewLine(text);
    try {
        for (const char16_t* id : {u"B001", u"FRT", u"GEN"}) {
            for (const common::String& line : rizezivor::BurritoMdToSfmConverter::toSfmLines(lines, common::String(id))) {
                if (!line.startsWith(u"\\")) std::abort();
                requireTypedBackslashesJoined(line);
                if (line.startsWith(u"\\img ") && !common::ContainedPath::isInside(line.substring(5))) std::abort();
            }
        }
        rizezivor::BurritoMarkdownUtils::toPlainText(text);
    } catch (const common::RegexTimeoutException&) {
        // Bounded: a pattern that runs past its limit stops with this error.
    }
    return 0;
}
