#include "rizezivor/parser/petal/PetalTag.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::Regex;
using common::String;

const Regex& PetalTag::pattern() {
    static const Regex tags =
        Regex::fromData(u"<(/?)(div|span|img)(?![A-Za-z0-9_:-])([^>]*)>", Regex::CaseInsensitive);
    return tags;
}

PetalTag PetalTag::fromMatch(const common::Matcher& matcher) {
    PetalTag tag;
    tag.start = matcher.start();
    tag.end = matcher.end();
    tag.closing = !matcher.group(1).isEmpty();
    tag.name = matcher.group(2).toLowerCase();
    tag.rest = matcher.group(3);
    return tag;
}

String PetalTag::attribute(std::u16string_view attributeName) const {
    static const Regex attributes =
        Regex::fromData(u"(?:^|\\s)([^\\s=\"'/>]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')");
    common::Matcher matcher = attributes.matcher(rest);
    while (matcher.find()) {
        if (!matcher.group(1).equalsIgnoreCase(String(attributeName))) continue;
        const String doubleQuoted = matcher.group(2);
        return doubleQuoted.isNull() ? common::StringUtils::nullToEmpty(matcher.group(3)) : doubleQuoted;
    }
    return String();
}

String PetalTag::classText() const { return common::StringUtils::nullToEmpty(attribute(u"class")); }

} // namespace rizezivor
