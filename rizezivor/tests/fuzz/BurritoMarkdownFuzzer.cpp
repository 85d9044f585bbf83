// Reads arbitrary bytes as a Markdown ingredient: the SFM lines and the plain text are made in
// bounded time without a crash, every SFM line starts with a marker, and no "\img" line names a
// file outside the bundle's folder.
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String text = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const common::StringList lines = common::StringUtils::splitByNewLine(text);
    try {
        for (const char16_t* id : {u"B001", u"FRT", u"GEN"}) {
            for (const common::String& line : rizezivor::BurritoMdToSfmConverter::toSfmLines(lines, common::String(id))) {
                if (!line.startsWith(u"\\")) std::abort();
                if (line.startsWith(u"\\img ") && !common::ContainedPath::isInside(line.substring(5))) std::abort();
            }
        }
        rizezivor::BurritoMarkdownUtils::toPlainText(text);
    } catch (const common::RegexTimeoutException&) {
        // Bounded: a pattern that runs past its limit stops with this error.
    }
    return 0;
}
