#include "rizezivor/verseoftheday/Verses.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

Verses::Verses(const common::StringList* lines) {
    if (!lines) return;
    for (const String& line : *lines) {
        if (StringUtils::isBlank(line) || line.startsWith(u"#")) continue;
        const int space = line.indexOf(u' ');
        if (space <= 0) {
            add(std::make_shared<Verse>(std::nullopt, line, String(u"")));
        } else {
            add(std::make_shared<Verse>(std::nullopt, line.substring(0, space),
                                        StringUtils::trim(line.substring(space + 1))));
        }
    }
}

} // namespace rizezivor
