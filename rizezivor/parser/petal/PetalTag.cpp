#include "rizezivor/parser/petal/PetalTag.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::Regex;
using common::String;

namespace {

bool isNameCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u':' || c == u'-';
}

/// The length of the tag name (div, span or img, any letter case) at the position; 0 for none.
int tagNameAt(std::u16string_view text, std::size_t at) {
    for (std::u16string_view name : {std::u16string_view(u"div"), std::u16string_view(u"span"), std::u16string_view(u"img")}) {
        if (at + name.size() > text.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            char16_t c = text[at + i];
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            same = c == name[i];
        }
        if (same && (at + name.size() == text.size() || !isNameCharacter(text[at + name.size()]))) {
            return static_cast<int>(name.size());
        }
    }
    return 0;
}

} // namespace

bool PetalTagScanner::next(PetalTag& tag) {
    const std::u16string_view text = mText.view();
    while (true) {
        const std::size_t open = text.find(u'<', static_cast<std::size_t>(mPosition));
        if (open == std::u16string_view::npos) return false;
        std::size_t at = open + 1;
        const bool closing = at < text.size() && text[at] == u'/';
        if (closing) ++at;
        const int length = tagNameAt(text, at);
        if (length == 0) {
            mPosition = static_cast<int>(open) + 1;
            continue;
        }
        const std::size_t restStart = at + static_cast<std::size_t>(length);
        const std::size_t close = text.find(u'>', restStart);
        if (close == std::u16string_view::npos) return false;
        tag.start = static_cast<int>(open);
        tag.end = static_cast<int>(close) + 1;
        tag.restStart = static_cast<int>(restStart);
        tag.closing = closing;
        tag.name = String(text.substr(at, static_cast<std::size_t>(length))).toLowerCase();
        tag.rest = String(text.substr(restStart, close - restStart));
        mPosition = tag.end;
        return true;
    }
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
